#include <QtTest>

// Placeholder until the import's tests are written.
class TestPictureImport : public QObject
{
    Q_OBJECT

private slots:
    void placeholder() {}
};

QTEST_MAIN(TestPictureImport)
#include "tst_pictureimport.moc"
