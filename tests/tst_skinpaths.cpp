/*
 * Tests how skin model paths become host file names and which of them may be written. A temporary
 * tree is built once: a skin folder, a sibling whose name starts the same way, an outside folder,
 * and links that lead out, back in, nowhere or to themselves. Two of the names are made of bytes
 * that are not UTF-8. The rows then check HostFile's byte-to-name round trip, SkinPaths::hostPath,
 * the refusals of SkinPaths::checkWritableFile, and SkinPaths::staysInside.
 */
#include "document/hostfile.h"
#include "document/skinpaths.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// A skin folder beside an "outside" folder, with links that lead out of the skin and
// back into it.
class TestSkinPaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nameBytes_data();
    void nameBytes();
    void hostPath_data();
    void hostPath();
    void checkWritableFile_data();
    void checkWritableFile();
    void staysInside_data();
    void staysInside();

private:
    // Not QTemporaryDir::filePath(), which would clean away the ".." of a row.
    QString path(const QString &relative) const { return m_root.path() + QLatin1Char('/') + relative; }

    // Removed with everything in it when the test object is destroyed.
    QTemporaryDir m_root;
};

void TestSkinPaths::initTestCase()
{
    QVERIFY(m_root.isValid());
    QDir root(m_root.path());
    QVERIFY(root.mkpath(QStringLiteral("skin/Bitmaps")));
    // skinX starts with the skin folder's name, for the prefix row of staysInside.
    QVERIFY(root.mkpath(QStringLiteral("skinX")));
    QVERIFY(root.mkpath(QStringLiteral("outside")));
    QFile page(path(QStringLiteral("skin/page")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    // linkout points at the outside folder by absolute path.
    QVERIFY(QFile::link(path(QStringLiteral("outside")), path(QStringLiteral("skin/linkout"))));
    // dangling points at a file in outside that is never created.
    QVERIFY(QFile::link(path(QStringLiteral("outside/not_yet")), path(QStringLiteral("skin/dangling"))));
    // A relative target is resolved from skin/, so linkin leads into skin/Bitmaps.
    QVERIFY(QFile::link(QStringLiteral("Bitmaps"), path(QStringLiteral("skin/linkin"))));
    // A link to itself, so following it never ends.
    QVERIFY(QFile::link(path(QStringLiteral("skin/loop")), path(QStringLiteral("skin/loop"))));
    // skinlink sits outside skin and names the skin folder itself.
    QVERIFY(QFile::link(path(QStringLiteral("skin")), path(QStringLiteral("skinlink"))));
    // Names that are not UTF-8, which Qt's own classes cannot reach.
    const QByteArray skin = QFile::encodeName(path(QStringLiteral("skin/")));
    // The byte after the literal prefix is appended raw, so this folder name holds a byte that is
    // not valid UTF-8. The raw calls return 0 on success.
    QCOMPARE(::mkdir(skin + "B\xE9", 0777), 0);
    // A second such name, this one a link to outside, for the non-UTF-8 link row.
    QCOMPARE(::symlink(QFile::encodeName(path(QStringLiteral("outside"))).constData(), skin + "l\xEDnkout"), 0);
}

// File names are bytes; every byte string must come back as it was, and valid UTF-8
// must read as Qt reads it, so that names from Qt and from skins meet.
void TestSkinPaths::nameBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("ASCII") << QByteArray("page_1") << true;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("two-byte UTF-8") << QByteArray("caf\xc3\xa9") << true;
    QTest::newRow("three-byte UTF-8") << QByteArray("\xe2\x82\xac") << true;
    QTest::newRow("four-byte UTF-8") << QByteArray("\xf0\x9f\x98\x80") << true;
    QTest::newRow("four-byte UTF-8 with an escape-like low half") << QByteArray("\xf0\x90\x82\x80") << true;
    QTest::newRow("Latin-1") << QByteArray("p\xe9ge") << false;
    QTest::newRow("Latin-1 before UTF-8") << QByteArray("\xe9\xc3\xa9") << false;
    QTest::newRow("truncated two-byte") << QByteArray("a\xc3") << false;
    QTest::newRow("truncated three-byte") << QByteArray("\xe2\x82z") << false;
    QTest::newRow("truncated four-byte") << QByteArray("\xf0\x9f\x98") << false;
    QTest::newRow("lone continuation bytes") << QByteArray("\x80\xbf") << false;
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false;
    QTest::newRow("overlong three-byte") << QByteArray("\xe0\x80\xaf") << false;
    QTest::newRow("surrogate encoded in UTF-8") << QByteArray("\xed\xa0\x80") << false;
    QTest::newRow("escape surrogate encoded in UTF-8") << QByteArray("\xed\xb3\xa9") << false;
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("five-byte form") << QByteArray("\xf8\x88\x80\x80\x80") << false;
    QByteArray high;
    for (int byte = 0x80; byte <= 0xff; ++byte)
        high += char(byte);
    // All 128 high bytes in a row. The string opens with a lone continuation byte, so it is not
    // UTF-8.
    QTest::newRow("0x80 to 0xFF alone") << high << false;
}

void TestSkinPaths::nameBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    const QString decoded = HostFile::decodeName(bytes);
    // Decoding then encoding must give back the very same bytes, invalid input included, so no
    // name read from disk is altered on the way back.
    QCOMPARE(HostFile::encodeName(decoded), bytes);
    // Only for valid UTF-8 must decoding agree with Qt, so that names from Qt and from skins
    // compare equal.
    if (utf8)
        QCOMPARE(decoded, QString::fromUtf8(bytes));
}

void TestSkinPaths::hostPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("modelPath");
    QTest::addColumn<QString>("expected");
    // A colon in a model path separates folders, and the host path uses slashes instead.
    QTest::newRow("colon becomes slash") << "/s/" << QByteArray("Bitmaps:a.bmp") << "/s/Bitmaps/a.bmp";
    // A folder without a trailing slash still gets exactly one slash before the name.
    QTest::newRow("folder without slash") << "/s" << QByteArray("page_1") << "/s/page_1";
    QTest::newRow("bytes decoded as file names") << "/s/" << QByteArray("caf\xc3\xa9") << QString::fromUtf8("/s/café");
    // An undecodable byte survives as one character: 0xE9 is expected as 0xDCE9.
    QTest::newRow("bytes that are not UTF-8 kept")
        << "/s/" << QByteArray("p\xe9ge") << QStringLiteral("/s/p") + QChar(0xDCE9) + QStringLiteral("ge");
}

void TestSkinPaths::hostPath()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, modelPath);
    QFETCH(QString, expected);
    QCOMPARE(SkinPaths::hostPath(folder, modelPath), expected);
}

void TestSkinPaths::checkWritableFile_data()
{
    QTest::addColumn<QByteArray>("modelPath");
    QTest::addColumn<QString>("reason"); // a part of the reason; empty when safe
    QTest::newRow("existing file") << QByteArray("page") << QString();
    QTest::newRow("new file") << QByteArray("page_7") << QString();
    // Going through a link is allowed when its target stays inside the skin folder.
    QTest::newRow("through a link that stays inside") << QByteArray("linkin:new.bmp") << QString();
    QTest::newRow("dot component") << QByteArray(".:page") << QString();
    QTest::newRow("name that is not UTF-8") << QByteArray("p\xe9ge") << QString();
    QTest::newRow("inside a folder whose name is not UTF-8") << QByteArray("B\xe9:p\xe9ge") << QString();
    QTest::newRow("empty") << QByteArray() << "empty";
    // A leading colon makes the model path absolute.
    QTest::newRow("absolute") << QByteArray(":etc:passwd") << "absolute";
    QTest::newRow("climbs out") << QByteArray("..:outside:x") << "\"..\"";
    // Although this path ends back at skin/page, the ".." alone is enough to refuse it.
    QTest::newRow("climbs out and back") << QByteArray("Bitmaps:..:..:skin:page") << "\"..\"";
    QTest::newRow("folder") << QByteArray("Bitmaps") << "folder";
    QTest::newRow("folder with separator") << QByteArray("Bitmaps:") << "folder";
    // "." names the skin folder itself, which is a folder and so not a file to write.
    QTest::newRow("the skin folder itself") << QByteArray(".") << "folder";
    QTest::newRow("link to a folder outside") << QByteArray("linkout:victim") << "outside";
    // A dangling link counts as outside because its target lies outside, whether or not that
    // target exists.
    QTest::newRow("dangling link to outside") << QByteArray("dangling") << "outside";
    // A loop cannot be resolved and is refused with the same outside reason.
    QTest::newRow("link loop") << QByteArray("loop") << "outside";
    QTest::newRow("climbs out, not UTF-8") << QByteArray("B\xe9:..:..:outside:p\xe9ge") << "\"..\"";
    QTest::newRow("folder, not UTF-8") << QByteArray("B\xe9") << "folder";
    QTest::newRow("link outside, not UTF-8") << QByteArray("l\xednkout:victim") << "outside";
}

void TestSkinPaths::checkWritableFile()
{
    QFETCH(QByteArray, modelPath);
    QFETCH(QString, reason);
    // The skin folder is passed with its trailing slash.
    const Result found = SkinPaths::checkWritableFile(path(QStringLiteral("skin/")), modelPath);
    QCOMPARE(found.ok(), reason.isEmpty());
    // contains() with an empty reason is always true, so for the accepted rows only ok() decides.
    QVERIFY2(found.text().contains(reason), qPrintable(found.text()));
}

void TestSkinPaths::staysInside_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("inside");
    QTest::newRow("file in folder") << "skin" << "skin/page" << true;
    // Missing parts of a file path are accepted as long as the part that exists stays inside.
    QTest::newRow("not yet existing file") << "skin" << "skin/new/deeper" << true;
    // A folder does not count as inside itself; only names below it do.
    QTest::newRow("folder itself") << "skin" << "skin" << false;
    // The check compares whole path components: skinX/file begins with the letters of skin yet
    // lies beside it.
    QTest::newRow("sibling sharing the name's start") << "skin" << "skinX/file" << false;
    // The folder is resolved through its link before the comparison.
    QTest::newRow("folder named through a link") << "skinlink" << "skin/page" << true;
    // ".." is applied after following linkout, so it climbs from the outside folder to the root,
    // not back into skin.
    QTest::newRow("dot-dot after a link leaves from the target") << "skin" << "skin/linkout/../page" << false;
    QTest::newRow("dot-dot inside") << "skin" << "skin/Bitmaps/../page" << true;
}

void TestSkinPaths::staysInside()
{
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(bool, inside);
    QCOMPARE(SkinPaths::staysInside(path(folder), path(file)), inside);
}

QTEST_GUILESS_MAIN(TestSkinPaths)
#include "tst_skinpaths.moc"
