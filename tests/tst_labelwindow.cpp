#include <QtTest>

// Placeholder until the dialog's tests are written.
class TestLabelWindow : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_MAIN(TestLabelWindow)
#include "tst_labelwindow.moc"
