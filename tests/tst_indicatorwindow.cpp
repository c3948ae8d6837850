#include <QtTest>

// Placeholder until the dialog's tests are written.
class TestIndicatorWindow : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_MAIN(TestIndicatorWindow)
#include "tst_indicatorwindow.moc"
