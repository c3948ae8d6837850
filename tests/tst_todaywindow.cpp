#include <QtTest>

// Placeholder until the dialog's tests are written.
class TestTodayWindow : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_MAIN(TestTodayWindow)
#include "tst_todaywindow.moc"
