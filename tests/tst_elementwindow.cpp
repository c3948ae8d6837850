#include <QtTest>

// Placeholder until the dialog's tests are written.
class TestElementWindow : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_MAIN(TestElementWindow)
#include "tst_elementwindow.moc"
