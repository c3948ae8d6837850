#include <QtTest>

// Placeholder until the dialog's tests are written.
class TestSkinDialog : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_MAIN(TestSkinDialog)
#include "tst_skindialog.moc"
