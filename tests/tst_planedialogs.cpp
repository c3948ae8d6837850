#include <QtTest>

// Placeholder until the dialog's tests are written.
class TestPlaneDialogs : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_MAIN(TestPlaneDialogs)
#include "tst_planedialogs.moc"
