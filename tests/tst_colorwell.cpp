#include <QtTest>

// Placeholder until the colour well's tests are written.
class TestColorWell : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_MAIN(TestColorWell)
#include "tst_colorwell.moc"
