/*
 * Qt Test cases for the skin writer, which turns a Skin's main data, pages and popups into
 * CR-terminated text files and saves them into the skin's folder. Most cases build or read a Skin,
 * call SkinWriter::write or one of its byte builders, and check the bytes on disk, the returned
 * Result and the loading marks. A Result's text carries one line per problem, so counting '\n'
 * checks how many problems a write reported. Other cases drive SafeFileWriter and SkinDocument
 * directly under a scoped FileSizeLimit, or work with file names by raw bytes through POSIX calls,
 * so that no QString decoding is involved.
 */
#include "document/hostfile.h"
#include "document/picturefile.h"
#include "document/safefilewriter.h"
#include "changedskin.h"
#include "document/skindocument.h"
#include "document/skinpaths.h"
#include "document/skinreader.h"
#include "document/skinwriter.h"
#include "filesizelimit.h"
#include "testfiles.h"

#include <QtTest>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using SkinSetup = std::function<void(Skin &)>;
Q_DECLARE_METATYPE(SkinSetup)
using FolderChange = std::function<void(const QString &folder)>;
Q_DECLARE_METATYPE(FolderChange)

namespace {

// Relative paths of every file below `folder`, sorted.
QStringList filesBelow(const QString &folder)
{
    // QDir::Hidden is included so dot files such as a fixture's .gitattributes take part in the
    // comparisons; sorting makes two folders compare equal whatever order the iterator visits them
    // in.
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Replaces every `from` in a file by `to`.
bool replaceIn(const QString &path, const QByteArray &from, const QByteArray &to)
{
    const QByteArray bytes = TestFiles::read(path);
    // Fails when `from` is absent, so a fixture that no longer holds the expected text fails the
    // test instead of leaving the file unchanged.
    return bytes.contains(from) && TestFiles::write(path, QByteArray(bytes).replace(from, to));
}

// Copies every file below `from`, creating subfolders first, and stops at the first copy that
// fails.
bool copyFolder(const QString &from, const QString &to)
{
    for (const QString &file : filesBelow(from)) {
        // QFile::copy does not create missing folders, so each file's folder is made before the
        // copy.
        QDir().mkpath(QFileInfo(to + QLatin1Char('/') + file).absolutePath());
        if (!QFile::copy(from + QLatin1Char('/') + file, to + QLatin1Char('/') + file))
            return false;
    }
    return true;
}

// A skin in `folder` with main file "main" and one page per file name; page i has
// FULLSCREEN i, which tells the written files apart.
Skin makeSkin(const QString &folder, const QList<QByteArray> &pageFiles)
{
    Skin skin;
    // The trailing slash matters because other code builds paths by appending names to this value.
    skin.AbsolutPathToSkin = folder + QLatin1Char('/');
    skin.MainSkinFile = QStringLiteral("main");
    skin.SkinTitle = "Title";
    skin.SkinAuthor = "Author";
    skin.SkinComment = "Comment";
    for (int i = 0; i < pageFiles.size(); ++i)
        skin.PageProperties.append(PageRow{QByteArray::number(i), pageFiles.at(i), "Page " + QByteArray::number(i)});
    // The page and popup tables must be sized to the row counts before the indexed assignments
    // below.
    skin.sizePageTables();
    skin.sizePopupTables();
    for (int i = 0; i < pageFiles.size(); ++i)
        skin.FullscreenProperties[i] = QByteArray::number(i);
    return skin;
}

QByteArray pageBytes(int fullscreen)
{
    // The bytes the writer gives a page with no elements, e.g. pageBytes(2) is FULLSCREEN=2, CR,
    // BACKGROUND="" and a final CR.
    return "FULLSCREEN=" + QByteArray::number(fullscreen) + "\rBACKGROUND=\"\"\r";
}

const RecordFormat &formatNamed(const QByteArray &keyword)
{
    // Searches the registered element kinds for the record format with this keyword; qFatal aborts
    // the test run when none matches, so no return follows it.
    for (const ElementKind &kind : ElementKinds::all()) {
        if (kind.format->keyword == keyword)
            return *kind.format;
    }
    qFatal("no record format %s", keyword.constData());
}

} // namespace

// QtTest runs each private slot as a test, and each slot ending in _data fills the rows of the
// slot of the same name without it.
class TestSkinWriter : public QObject
{
    Q_OBJECT

private slots:
    void roundTripGivesExpectedBytes();
    void demoSkinRoundTrip();
    void recordLine_data();
    void recordLine();
    void fileBytes_data();
    void fileBytes();
    void unsafeFilesAreRefused_data();
    void unsafeFilesAreRefused();
    void sharedFileIsWrittenOnce_data();
    void sharedFileIsWrittenOnce();
    void lineBreakInValueIsRefused_data();
    void lineBreakInValueIsRefused();
    void deleteFiles();
    void failedWriteKeepsLoadingMarks();
    void fileRefusedAtReadingIsKept();
    void sizeLimitKeepsPreviousFile_data();
    void sizeLimitKeepsPreviousFile();
    void skinSaveUnderSizeLimit();
    void failedMainSkinFileKeepsPreviousAndModified();
    void deleteEntryWrittenByKeptFileSurvivesFailedWrite_data();
    void deleteEntryWrittenByKeptFileSurvivesFailedWrite();
    void filesNamedByAnyBytes_data();
    void filesNamedByAnyBytes();
    void replacesFileByItsBytes();
    void savesOnlyWhatChanged_data();
    void savesOnlyWhatChanged();
};

void TestSkinWriter::roundTripGivesExpectedBytes()
{
    // The input fixture and the expected output are the folders of two skin.txt files found beside
    // the test.
    const QString input = QFileInfo(QFINDTESTDATA("data/skin_full/skin.txt")).absolutePath();
    const QString expected = QFileInfo(QFINDTESTDATA("data/skin_full_saved/skin.txt")).absolutePath();
    QTemporaryDir dir;
    QVERIFY(copyFolder(input, dir.path()));

    QByteArray firstSave;
    // Three rounds show that saving is stable: the output of one save, read and saved again, must
    // still equal the expected folder byte for byte.
    for (int round = 0; round < 3; ++round) {
        // Round 0 reads the fixture, the later rounds what was saved before.
        Skin skin;
        const Result read = SkinReader::readMainSkinFile(dir.filePath(QStringLiteral("skin.txt")), skin);
        QVERIFY2(read.ok(), qPrintable(read.text()));
        const Result saved = SkinWriter::write(skin);
        QVERIFY2(saved.ok(), qPrintable(saved.text()));
        // The fixture has three pages and two popups; after a successful write none of them stays
        // marked as failed.
        QCOMPARE(skin.PageLoadingError, QList<bool>({false, false, false}));
        QCOMPARE(skin.PopupLoadingError, QList<bool>({false, false}));
        QCOMPARE(filesBelow(dir.path()), filesBelow(expected));
        for (const QString &file : filesBelow(expected)) {
            const QByteArray bytes = TestFiles::read(dir.filePath(file));
            QVERIFY2(bytes == TestFiles::read(expected + QLatin1Char('/') + file), qPrintable(file));
            // .gitattributes is copied with the fixture and is no skin file, so only the written
            // files must have no LF; the writer ends every line with a CR.
            if (file != QLatin1String(".gitattributes"))
                QVERIFY2(!bytes.contains('\n'), qPrintable(file));
        }
    }
}

// The demo skin is kept in the writer's exact form, so saving it changes nothing.
void TestSkinWriter::demoSkinRoundTrip()
{
    // The test is skipped, not failed, when the demo folder cannot be found beside the test.
    const QString demo = QFINDTESTDATA("../examples/demo");
    if (demo.isEmpty() || !QFileInfo(demo).isDir())
        QSKIP("examples/demo does not exist");
    QTemporaryDir dir;
    QVERIFY(copyFolder(demo, dir.path()));
    Skin skin;
    bool read = false;
    // The demo's main skin file is found by trying every top-level file until one reads as a main
    // skin file.
    for (const QString &file : QDir(dir.path()).entryList(QDir::Files)) {
        read = SkinReader::readMainSkinFile(dir.filePath(file), skin).ok();
        if (read)
            break;
    }
    QVERIFY2(read, "no main skin file in examples/demo");
    const Result saved = SkinWriter::write(skin);
    QVERIFY2(saved.ok(), qPrintable(saved.text()));
    // No file may be added, removed or changed, so the demo folder must already be in the writer's
    // exact output form.
    QCOMPARE(filesBelow(dir.path()), filesBelow(demo));
    for (const QString &file : filesBelow(demo))
        QVERIFY2(TestFiles::read(dir.filePath(file)) == TestFiles::read(demo + QLatin1Char('/') + file), qPrintable(file));
}

// Each row gives a keyword, the column whose emptiness skips a record, one record and the line the
// writer must produce for it.
void TestSkinWriter::recordLine_data()
{
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<int>("keyColumn");
    QTest::addColumn<QList<QByteArray>>("record");
    QTest::addColumn<QByteArray>("expected");
    // Path columns change ':' to '/' and are quoted, e.g. Bitmaps:a.bmp becomes "Bitmaps/a.bmp";
    // number columns stay raw.
    QTest::newRow("masked button: paths get slashes")
        << QByteArray("BUTTON_MASKED") << 4
        << QList<QByteArray>{"10", "20", "102", "", "Bitmaps:a.bmp", "Bitmaps:am.bmp", "Bitmaps:p.bmp", "Bitmaps:pm.bmp"}
        << QByteArray("BUTTON_MASKED=10,20,102,\"\",\"Bitmaps/a.bmp\",\"Bitmaps/am.bmp\",\"Bitmaps/p.bmp\","
                      "\"Bitmaps/pm.bmp\"\r");
    // The argument column is quoted but keeps its colons, while the picture column beside it is
    // converted as a path.
    QTest::newRow("argument is no path")
        << QByteArray("BUTTON") << 4 << QList<QByteArray>{"1", "2", "3", "http://x.org/a:b", "B:b.bmp", ""}
        << QByteArray("BUTTON=1,2,3,\"http://x.org/a:b\",\"B/b.bmp\",\"\"\r");
    // Font and text columns are quoted as they are, so neither colons nor commas inside them are
    // touched.
    QTest::newRow("label texts and font kept")
        << QByteArray("LABEL") << 4
        << QList<QByteArray>{"0", "0", "9", "9", "Sans:Serif", "8", "FFFFFF", "1", "0", "0", "time: 12:00, today"}
        << QByteArray("LABEL=0,0,9,9,\"Sans:Serif\",8,\"FFFFFF\",1,0,0,\"time: 12:00, today\"\r");
    QTest::newRow("today: colours quoted, opacity raw")
        << QByteArray("TODAY") << 2 << QList<QByteArray>{"50", "60", "000000", "111111", "222222", "40"}
        << QByteArray("TODAY=50,60,\"000000\",\"111111\",\"222222\",40\r");
    QTest::newRow("today indicator type raw")
        << QByteArray("TODAYINDICATOR") << 2
        << QList<QByteArray>{"1", "2", "B:s", "B:sm", "B:d", "B:dm", "B:p", "B:pm", "6"}
        << QByteArray("TODAYINDICATOR=1,2,\"B/s\",\"B/sm\",\"B/d\",\"B/dm\",\"B/p\",\"B/pm\",6\r");
    QTest::newRow("location all raw") << QByteArray("LOCATION") << 2 << QList<QByteArray>{"1", "2", "3", "4"}
                                      << QByteArray("LOCATION=1,2,3,4\r");
    // An empty key column (column 4, the font here) makes the writer leave the record out, so the
    // expected line is empty.
    QTest::newRow("empty key column: nothing")
        << QByteArray("LABEL") << 4 << QList<QByteArray>{"0", "0", "9", "9", "", "8", "FFFFFF", "1", "0", "0", "x"}
        << QByteArray();
}

void TestSkinWriter::recordLine()
{
    QFETCH(QByteArray, keyword);
    QFETCH(int, keyColumn);
    QFETCH(QList<QByteArray>, record);
    QFETCH(QByteArray, expected);
    // The table is sized to the format's column count so the record fits every column the format
    // writes.
    const RecordFormat &format = formatNamed(keyword);
    ElementTable table(format.columnCount);
    table.resize(2, 20);
    // The record goes into slots 0 and 2 of index 1, so the writer must put out the same line
    // twice, in slot order.
    table.setRecord(1, 0, record);
    table.setRecord(1, 2, record); // a free slot between two used ones is skipped
    const QByteArray twice = expected + expected;
    QCOMPARE(SkinWriter::arrayToFormatedString(table, format, 1, keyColumn), twice);
    // Index 0 holds no records and must give no bytes at all.
    QCOMPARE(SkinWriter::arrayToFormatedString(table, format, 0, keyColumn), QByteArray());
}

void TestSkinWriter::fileBytes_data()
{
    // The file column picks the builder: mainSkinFileBytes, or pageFileBytes or popupFileBytes for
    // index 0.
    QTest::addColumn<SkinSetup>("setup");
    QTest::addColumn<QString>("file"); // "main", "page 0" or "popup 0"
    QTest::addColumn<QByteArray>("expected");

    // Title, author and comment are quoted unchanged; the colon and slash in T:1/2 are not
    // converted because they are not paths.
    const QByteArray head = "TITLE=\"T:1/2\"\rAUTHOR=\"A\"\rCOMMENT=\"C\"\r";
    const auto identity = [](Skin &skin) {
        skin.SkinTitle = "T:1/2";
        skin.SkinAuthor = "A";
        skin.SkinComment = "C";
    };
    // A colour set without isSkinUIColors produces no UICOLORS line, so only the head is expected.
    QTest::newRow("main: no colours unless set") << SkinSetup([&](Skin &skin) {
        identity(skin);
        skin.SkinUIColors[0] = "123456";
    }) << "main" << head;
    // The popup is appended before the page, yet the expected bytes list PAGE lines before POPUP
    // lines, so the writer orders them by kind; page and popup names keep their slashes and
    // colons.
    QTest::newRow("main: colours, pages then popups") << SkinSetup([&](Skin &skin) {
        identity(skin);
        skin.isSkinUIColors = true;
        skin.SkinUIColors = {"1", "2", "3", "4", "5", "6"};
        skin.PopUpProperties.append(PageRow{"0", "popups:p", "Pop: up"});
        skin.PageProperties.append(PageRow{"0", "pages:home", "Home/1"});
    }) << "main"
       << head + "UICOLORS=\"1\",\"2\",\"3\",\"4\",\"5\",\"6\"\rPAGE=0,\"pages/home\",\"Home/1\"\r"
                 "POPUP=0,\"popups/p\",\"Pop: up\"\r";
    // A page with an empty table writes only FULLSCREEN and an empty quoted BACKGROUND, just as
    // pageBytes(0) does.
    QTest::newRow("page without elements") << SkinSetup([](Skin &skin) {
        skin.PageProperties.append(PageRow{"0", "p", "P"});
        skin.sizePageTables();
        skin.FullscreenProperties[0] = "0";
    }) << "page 0" << QByteArray("FULLSCREEN=0\rBACKGROUND=\"\"\r");
    // The expected order is FULLSCREEN, BACKGROUND, BUTTON, PICTURE, LABEL whatever order the
    // records were set in.
    QTest::newRow("page: kinds in writing order") << SkinSetup([](Skin &skin) {
        skin.PageProperties.append(PageRow{"0", "p", "P"});
        skin.sizePageTables();
        skin.FullscreenProperties[0] = "2";
        skin.BackgroundProperties[0] = "Bitmaps:bg.bmp";
        skin.LabelProperties.setRecord(0, 0, {"1", "1", "1", "1", "F", "1", "C", "1", "0", "0", ""});
        skin.PictureProperties.setRecord(0, 0, {"2", "2", "B:p"});
        // The page button with a picture but no command is written with an empty raw command field
        // (3,3,,), while the one with a command but no picture is left out, so the picture column
        // keys page buttons.
        skin.ButtonProperties.setRecord(0, 0, {"3", "3", "", "", "B:b", ""}); // picture, no command
        skin.ButtonProperties.setRecord(0, 1, {"4", "4", "9", "", "", ""});   // command, no picture
    }) << "page 0"
       << QByteArray("FULLSCREEN=2\rBACKGROUND=\"Bitmaps/bg.bmp\"\rBUTTON=3,3,,\"\",\"B/b\",\"\"\r"
                     "PICTURE=2,2,\"B/p\"\rLABEL=1,1,1,1,\"F\",1,\"C\",1,0,0,\"\"\r");
    // For popup buttons it is the other way round: the button with command 9 is written and the
    // one with only a picture is dropped.
    QTest::newRow("popup: location, background, behaviour, elements") << SkinSetup([](Skin &skin) {
        skin.PopUpProperties.append(PageRow{"0", "q", "Q"});
        skin.sizePopupTables();
        skin.PopupBackgroundProperties[0] = "B:pop";
        skin.PopupLocationProperties.setRecord(0, 0, {"1", "2", "3", "4"});
        skin.PopupBehaviourProperties.setRecord(0, 0, {"1", "0", "1", "0"});
        skin.PopupButtonProperties.setRecord(0, 0, {"3", "3", "", "", "B:b", ""}); // picture, no command
        skin.PopupButtonProperties.setRecord(0, 1, {"4", "4", "9", "", "", ""});   // command, no picture
        skin.PopupPictureProperties.setRecord(0, 0, {"2", "2", "B:p"});
    }) << "popup 0"
       << QByteArray("LOCATION=1,2,3,4\rBACKGROUND=\"B/pop\"\rPOPUP_BEHAVIOUR=1,0,1,0\r"
                     "BUTTON=4,4,9,\"\",\"\",\"\"\rPICTURE=2,2,\"B/p\"\r");
    // With no location record the popup file starts at BACKGROUND and has no LOCATION line.
    QTest::newRow("popup without location") << SkinSetup([](Skin &skin) {
        skin.PopUpProperties.append(PageRow{"0", "q", "Q"});
        skin.sizePopupTables();
    }) << "popup 0" << QByteArray("BACKGROUND=\"\"\r");
}

void TestSkinWriter::fileBytes()
{
    QFETCH(SkinSetup, setup);
    QFETCH(QString, file);
    QFETCH(QByteArray, expected);
    Skin skin;
    setup(skin);
    // Chooses the builder by the row's file column; every row works on index 0.
    const QByteArray bytes = file == QLatin1String("main") ? SkinWriter::mainSkinFileBytes(skin)
        : file.startsWith(QLatin1String("page"))         ? SkinWriter::pageFileBytes(skin, 0)
                                                         : SkinWriter::popupFileBytes(skin, 0);
    QCOMPARE(bytes, expected);
}

void TestSkinWriter::unsafeFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("asDeleteEntry");
    QTest::addColumn<QString>("reason");
    // The skin lies in "skin/", beside "outside/victim"; "skin/linkout" leads to "outside".
    const QList<std::pair<const char *, QByteArray>> files{
        {"climbs out", "..:outside:victim"},
        {"absolute", "<outside>:victim"},
        {"link out", "linkout:victim"},
        {"folder", "Bitmaps"},
        {"empty", ""},
    };
    // The reasons line up with the files above by position, so both lists must keep the same
    // order.
    const QStringList reasons{"\"..\"", "absolute", "outside", "folder", "empty"};
    for (int i = 0; i < files.size(); ++i) {
        QTest::addRow("page file, %s", files.at(i).first) << files.at(i).second << false << reasons.at(i);
        QTest::addRow("delete entry, %s", files.at(i).first) << files.at(i).second << true << reasons.at(i);
    }
}

void TestSkinWriter::unsafeFilesAreRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, asDeleteEntry);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString skinFolder = dir.filePath(QStringLiteral("skin"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("skin/Bitmaps")));
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("outside/victim")), "precious"));
    // A link inside the skin folder leading to the sibling "outside" folder, so "linkout:victim"
    // names a file outside the skin through it.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("outside")), skinFolder + QStringLiteral("/linkout")));
    // Puts the absolute path of "outside" into the name with ':' as separator, which makes the
    // "absolute" row name a file by full path.
    file.replace("<outside>", QFile::encodeName(dir.filePath(QStringLiteral("outside"))).replace('/', ':'));

    // As a delete entry, the unsafe name is no page, so only "good" is a page and the entry goes
    // into DeleteFiles.
    Skin skin = makeSkin(skinFolder, asDeleteEntry ? QList<QByteArray>{"good"} : QList<QByteArray>{"good", file});
    if (asDeleteEntry)
        skin.DeleteFiles << file;
    const Result result = SkinWriter::write(skin);

    // The write fails with exactly one problem, yet the safe files are still written: the good
    // page gets its bytes and the main skin file starts with the title.
    QVERIFY(!result.ok());
    QCOMPARE(result.text().count(QLatin1Char('\n')), 0); // one problem
    QVERIFY2(result.text().contains(reason), qPrintable(result.text()));
    // Nothing outside the skin may be changed, added or removed, and the "Bitmaps" folder must
    // survive being named as a file.
    QCOMPARE(TestFiles::read(dir.filePath(QStringLiteral("outside/victim"))), QByteArray("precious"));
    QCOMPARE(filesBelow(dir.filePath(QStringLiteral("outside"))), QStringList{"victim"});
    QCOMPARE(TestFiles::read(skinFolder + QStringLiteral("/good")), pageBytes(0));
    QVERIFY(TestFiles::read(skinFolder + QStringLiteral("/main")).startsWith("TITLE=\"Title\"\r"));
    QVERIFY(QFileInfo(skinFolder + QStringLiteral("/Bitmaps")).isDir());
}

void TestSkinWriter::sharedFileIsWrittenOnce_data()
{
    QTest::addColumn<QList<QByteArray>>("files");
    QTest::addColumn<QString>("owner"); // who keeps the shared file
    // Each row names two page files that reach the same file on disk; the owner is how the problem
    // text names the page or file that keeps it.
    QTest::newRow("same name") << QList<QByteArray>{"a", "a"} << "\"Page 0\"";
    QTest::newRow("same after dot") << QList<QByteArray>{"a", ".:a"} << "\"Page 0\"";
    QTest::newRow("same through a link") << QList<QByteArray>{"Bitmaps:a", "linkin:a"} << "\"Page 0\"";
    QTest::newRow("page names the main skin file") << QList<QByteArray>{"x", "main"} << "main skin file";
}

void TestSkinWriter::sharedFileIsWrittenOnce()
{
    QFETCH(QList<QByteArray>, files);
    QFETCH(QString, owner);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Bitmaps")));
    // A relative link "linkin" to "Bitmaps", so "linkin:a" and "Bitmaps:a" are one file.
    QVERIFY(QFile::link(QStringLiteral("Bitmaps"), dir.filePath(QStringLiteral("linkin"))));
    Skin skin = makeSkin(dir.path(), files);
    const Result result = SkinWriter::write(skin);

    // The second page is refused with one problem naming "Page 1" and the owner.
    QVERIFY(!result.ok());
    QCOMPARE(result.text().count(QLatin1Char('\n')), 0); // one problem
    QVERIFY2(result.text().contains(QStringLiteral("\"Page 1\"")), qPrintable(result.text()));
    QVERIFY2(result.text().contains(owner), qPrintable(result.text()));
    // hostPath turns the second page's skin path into a file path below the skin folder; that file
    // must hold the main skin file when main owns it, else page 0's bytes.
    const QString shared = SkinPaths::hostPath(dir.path(), files.at(1));
    if (owner.contains(QLatin1String("main")))
        QVERIFY(TestFiles::read(shared).startsWith("TITLE="));
    else
        QCOMPARE(TestFiles::read(shared), pageBytes(0));
}

void TestSkinWriter::lineBreakInValueIsRefused_data()
{
    QTest::addColumn<SkinSetup>("setup");
    QTest::addColumn<QString>("refused"); // the file left as it was
    QTest::addColumn<QString>("named");   // how the problem names it
    // Each row puts a CR or LF into a value; refused is the one file that must stay "old" and
    // named is how the problem text names it.
    QTest::newRow("label text, LF") << SkinSetup([](Skin &skin) {
        skin.LabelProperties.setRecord(1, 0, {"1", "1", "1", "1", "F", "1", "C", "1", "0", "0", "two\nlines"});
    }) << "p1" << "\"Page 1\"";
    QTest::newRow("button argument, CR") << SkinSetup([](Skin &skin) {
        skin.ButtonProperties.setRecord(0, 0, {"1", "1", "1", "http://x\r", "B:b", ""});
    }) << "p0" << "\"Page 0\"";
    QTest::newRow("title") << SkinSetup([](Skin &skin) { skin.SkinTitle = "A\r\nB"; }) << "main"
                           << "main skin file \"main\"";
    // A page name is written in the main skin file, so a line break there refuses the main skin
    // file and not the page.
    QTest::newRow("page name") << SkinSetup([](Skin &skin) { skin.PageProperties[1].Name = "x\n"; }) << "main"
                               << "main skin file \"main\"";
}

void TestSkinWriter::lineBreakInValueIsRefused()
{
    QFETCH(SkinSetup, setup);
    QFETCH(QString, refused);
    QFETCH(QString, named);
    QTemporaryDir dir;
    // Every file starts as "old" so the test can tell which ones the write replaced.
    for (const char *name : {"main", "p0", "p1"})
        QVERIFY(TestFiles::write(dir.filePath(QLatin1String(name)), "old"));
    Skin skin = makeSkin(dir.path(), {"p0", "p1"});
    setup(skin);
    const Result result = SkinWriter::write(skin);

    QVERIFY(!result.ok());
    QCOMPARE(result.text().count(QLatin1Char('\n')), 0); // one problem
    QVERIFY2(result.text().contains(named), qPrintable(result.text()));
    QVERIFY2(result.text().contains(QLatin1String("line break")), qPrintable(result.text()));
    for (const char *name : {"main", "p0", "p1"}) {
        const QByteArray bytes = TestFiles::read(dir.filePath(QLatin1String(name)));
        // Only the refused file may still read "old"; every other file must have been rewritten
        // despite the failure.
        QCOMPARE(bytes == "old", refused == QLatin1String(name));
    }
}

void TestSkinWriter::deleteFiles()
{
    QTemporaryDir dir;
    // The removed page lies in a subfolder, to show that the file goes but the folder stays.
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("gone/page_3")), "old page"));
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("page_0")), "old"));
    Skin skin = makeSkin(dir.path(), {"page_0"});
    // Removed, never there, and one whose name a kept page has taken since.
    skin.DeleteFiles = {"gone:page_3", "never_there", "page_0"};
    const Result result = SkinWriter::write(skin);

    QVERIFY2(result.ok(), qPrintable(result.text()));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("gone/page_3"))));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("gone"))).isDir()); // folders are never deleted
    QCOMPARE(TestFiles::read(dir.filePath(QStringLiteral("page_0"))), pageBytes(0));
    // The writer leaves the DeleteFiles list as it was, all three entries included.
    QCOMPARE(skin.DeleteFiles.size(), 3);
}

void TestSkinWriter::failedWriteKeepsLoadingMarks()
{
    QTemporaryDir dir;
    // The folder of "nowhere:p1" does not exist, so that page cannot be written.
    Skin skin = makeSkin(dir.path(), {"p0", "nowhere:p1", "p2"});
    // Page 0 and page 1 start marked as failed at loading.
    skin.PageLoadingError = {true, true, false};
    const Result result = SkinWriter::write(skin);

    QVERIFY(!result.ok());
    QCOMPARE(result.text().count(QLatin1Char('\n')), 0); // one problem
    QVERIFY2(result.text().contains(QLatin1String("nowhere:p1")), qPrintable(result.text()));
    // Page 0 was written, so its mark is cleared; page 1 failed, so its mark stays set; page 2 is
    // still written after the failure.
    QCOMPARE(skin.PageLoadingError, QList<bool>({false, true, false}));
    QCOMPARE(TestFiles::read(dir.filePath(QStringLiteral("p2"))), pageBytes(2));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));
}

// A page file too large to read is shown empty; saving must not put that empty page in
// its place.
void TestSkinWriter::fileRefusedAtReadingIsKept()
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("p1"));
    {
        QFile file(big);
        // resize makes a file one byte over SkinReader::MaxFileSize without writing its bytes,
        // which the test expects the reader to refuse.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(SkinReader::MaxFileSize + 1)); // sparse
    }
    Skin skin = makeSkin(dir.path(), {"p0", "p1"});
    // Page 1 is marked as failed at loading, as the reader would have left it for that file.
    skin.PageLoadingError = {false, true};
    const Result result = SkinWriter::write(skin);

    QVERIFY(!result.ok());
    QVERIFY2(result.text().contains(QLatin1String("could not be read when the skin was opened")),
             qPrintable(result.text()));
    // The large file keeps its exact size, page 1 stays marked and page 0 is still written.
    QCOMPARE(QFileInfo(big).size(), SkinReader::MaxFileSize + 1);
    QCOMPARE(skin.PageLoadingError, QList<bool>({false, true}));
    QCOMPARE(TestFiles::read(dir.filePath(QStringLiteral("p0"))), pageBytes(0));
}

void TestSkinWriter::sizeLimitKeepsPreviousFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("fits");
    // The limit is 64 KiB.
    QTest::newRow("small") << 10 << true;
    // A payload of exactly the limit fits; one more byte does not.
    QTest::newRow("exactly the limit") << 65536 << true;
    QTest::newRow("one byte over") << 65537 << false;
    QTest::newRow("far over") << (1 << 20) << false;
}

void TestSkinWriter::sizeLimitKeepsPreviousFile()
{
    QFETCH(int, size);
    QFETCH(bool, fits);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file"));
    const QByteArray previous(1000, 'p');
    QVERIFY(TestFiles::write(path, previous));
    const QByteArray payload(size, 'n');
    Result written;
    {
        // The limit holds only within this block and is lifted before the file is read back;
        // isActive is checked so the case cannot pass with no limit in force.
        FileSizeLimit limit(65536);
        QVERIFY(limit.isActive());
        written = SafeFileWriter::write(path, payload);
    }
    QCOMPARE(written.ok(), fits);
    // On failure the file keeps its previous 1000 bytes, and the problem text names the path.
    QCOMPARE(TestFiles::read(path), fits ? payload : previous);
    QVERIFY2(fits || written.text().contains(path), qPrintable(written.text()));
    // Only "file" may remain, so a failed or successful write leaves no temporary file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file"}); // no leftovers
}

void TestSkinWriter::skinSaveUnderSizeLimit()
{
    QTemporaryDir dir;
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("p1")), "previous"));
    Skin skin = makeSkin(dir.path(), {"p0", "p1"});
    skin.PageLoadingError = {true, true};
    // An 8192-byte label text makes page 1 larger than the 4096-byte limit set below, while page 0
    // stays small.
    skin.LabelProperties.setRecord(1, 0, {"0", "0", "1", "1", "F", "1", "C", "1", "0", "0", QByteArray(8192, 'x')});
    Result result;
    {
        FileSizeLimit limit(4096);
        QVERIFY(limit.isActive());
        result = SkinWriter::write(skin);
    }
    QVERIFY(!result.ok());
    QVERIFY(result.text().contains(QStringLiteral("\"Page 1\"")));
    // Page 1 keeps its previous bytes and its loading mark; page 0 is written and its mark is
    // cleared.
    QCOMPARE(TestFiles::read(dir.filePath(QStringLiteral("p1"))), QByteArray("previous"));
    QCOMPARE(TestFiles::read(dir.filePath(QStringLiteral("p0"))), pageBytes(0));
    QCOMPARE(skin.PageLoadingError, QList<bool>({false, true}));
}

// Every page is written, but the main skin file with its long title, author and comment
// (each line short enough to be read) is not.
void TestSkinWriter::failedMainSkinFileKeepsPreviousAndModified()
{
    QTemporaryDir dir;
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("main")), "previous main"));
    Skin skin = makeSkin(dir.path(), {"p0"});
    // Three values of 3000 bytes push the main skin file past the 4096-byte limit while each line
    // stays under it.
    skin.SkinTitle = QByteArray(3000, 't');
    skin.SkinAuthor = QByteArray(3000, 'a');
    skin.SkinComment = QByteArray(3000, 'c');
    SkinDocument document;
    // Saving goes through SkinDocument so the modified flag can be checked after the failed write.
    document.installSkin(skin);
    changeSkin(document);
    Result result;
    {
        FileSizeLimit limit(4096);
        QVERIFY(limit.isActive());
        result = document.write();
    }
    QVERIFY(!result.ok());
    QVERIFY2(result.text().contains(dir.filePath(QStringLiteral("main"))), qPrintable(result.text()));
    QCOMPARE(TestFiles::read(dir.filePath(QStringLiteral("main"))), QByteArray("previous main"));
    QCOMPARE(TestFiles::read(dir.filePath(QStringLiteral("p0"))), pageBytes(0));
    // The pages are written, the main skin file keeps its previous bytes and the document still
    // counts as modified.
    QVERIFY(document.isSkinModified());
}

void TestSkinWriter::deleteEntryWrittenByKeptFileSurvivesFailedWrite_data()
{
    // Each entry reaches the file "kept" directly, through "." or through a link, while a kept
    // page or popup writes that same file.
    QTest::addColumn<QByteArray>("entry"); // names "kept", the file of a kept page or popup
    QTest::addColumn<bool>("keptByPopup");
    QTest::newRow("page, same name") << QByteArray("kept") << false;
    QTest::newRow("popup, same name") << QByteArray("kept") << true;
    QTest::newRow("page, same after dot") << QByteArray(".:kept") << false;
    QTest::newRow("popup, same through a link") << QByteArray("linkin:kept") << true;
}

// The write fails past the size limit; deleting the file first would have lost it.
void TestSkinWriter::deleteEntryWrittenByKeptFileSurvivesFailedWrite()
{
    QFETCH(QByteArray, entry);
    QFETCH(bool, keptByPopup);
    QTemporaryDir dir;
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("kept")), "previous"));
    // A link to the folder itself, so "linkin:kept" is the same file as "kept".
    QVERIFY(QFile::link(QStringLiteral("."), dir.filePath(QStringLiteral("linkin"))));
    Skin skin = makeSkin(dir.path(), keptByPopup ? QList<QByteArray>{} : QList<QByteArray>{"kept"});
    if (keptByPopup) {
        skin.PopUpProperties.append(PageRow{"0", "kept", "Kept"});
        skin.sizePopupTables();
    }
    // The long label makes the kept file fail under the limit; it goes into the popup's or the
    // page's label table, whichever holds the kept file.
    const QList<QByteArray> longLabel{"0", "0", "1", "1", "F", "1", "C", "1", "0", "0", QByteArray(8192, 'x')};
    (keptByPopup ? skin.PopupLabelProperties : skin.LabelProperties).setRecord(0, 0, longLabel);
    skin.DeleteFiles = {entry};
    Result result;
    {
        FileSizeLimit limit(4096);
        QVERIFY(limit.isActive());
        result = SkinWriter::write(skin);
    }
    QVERIFY(!result.ok());
    QVERIFY2(result.text().contains(QLatin1String("\"kept\"")), qPrintable(result.text()));
    // The failed write must leave the previous bytes, so the delete entry cannot have removed the
    // file before the kept file's write failed.
    QCOMPARE(TestFiles::read(dir.filePath(QStringLiteral("kept"))), QByteArray("previous"));
}

void TestSkinWriter::filesNamedByAnyBytes_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("popup");
    QTest::addColumn<QByteArray>("picture");
    // Each row gives byte names for a page, a popup and a picture, none of them ASCII.
    QTest::newRow("Latin-1") << QByteArray("p\xe9ge") << QByteArray("p\xf6pup") << QByteArray("h\xf6me.bmp");
    QTest::newRow("cut-off UTF-8") << QByteArray("page\xc3") << QByteArray("popup\xe2\x82") << QByteArray("\xf0\x9f.bmp");
    QTest::newRow("UTF-8") << QByteArray("p\xc3\xa4ge") << QByteArray("p\xc3\xb6pup") << QByteArray("h\xc3\xb6me.bmp");
}

// File names are bytes, whatever the locale: a page, popup and picture named by bytes
// that are not UTF-8 are read and saved under exactly those names, nothing is written
// beside them, and a removed page of such a name is deleted.
void TestSkinWriter::filesNamedByAnyBytes()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, popup);
    QFETCH(QByteArray, picture);
    const QString demo = QFINDTESTDATA("../examples/demo");
    if (demo.isEmpty() || !QFileInfo(demo).isDir())
        QSKIP("examples/demo does not exist");
    QTemporaryDir dir;
    QVERIFY(copyFolder(demo, dir.path()));
    // The demo's main skin file and page_0 are edited so that they name the new files, then the
    // files are renamed to match.
    QVERIFY(replaceIn(dir.filePath(QStringLiteral("demo.skin")), "\"page_0\"", '"' + page + '"'));
    QVERIFY(replaceIn(dir.filePath(QStringLiteral("demo.skin")), "\"popup_0\"", '"' + popup + '"'));
    QVERIFY(replaceIn(dir.filePath(QStringLiteral("page_0")), "Bitmaps/home_bg.bmp", "Bitmaps/" + picture));
    const QByteArray folder = QFile::encodeName(dir.path());
    // ::rename takes the raw bytes, so the names on disk are exactly these bytes and no QString
    // decoding is involved.
    QCOMPARE(::rename(folder + "/page_0", folder + '/' + page), 0);
    QCOMPARE(::rename(folder + "/popup_0", folder + '/' + popup), 0);
    QCOMPARE(::rename(folder + "/Bitmaps/home_bg.bmp", folder + "/Bitmaps/" + picture), 0);
    const QByteArray removed = "old_" + page;
    // A file that a removed page left behind, named by the page's bytes with a prefix; the save
    // must delete it.
    QVERIFY(TestFiles::writeNamed(folder + '/' + removed, "removed page"));
    // A snapshot of every file's bytes before reading, which the save must reproduce.
    QMap<QByteArray, QByteArray> expected = TestFiles::filesNamedBelow(folder);

    Skin skin;
    const Result read = SkinReader::readMainSkinFile(dir.filePath(QStringLiteral("demo.skin")), skin);
    QVERIFY2(read.ok(), qPrintable(read.text()));
    // The demo has three pages and two popups, none of which may fail to load under the byte
    // names.
    QCOMPARE(skin.PageLoadingError, QList<bool>({false, false, false}));
    QCOMPARE(skin.PopupLoadingError, QList<bool>({false, false}));
    QCOMPARE(skin.PageProperties.at(0).File, page);
    // The renamed page and popup buttons still use their pictures, and the page background still
    // opens by its byte name.
    QVERIFY(skin.ButtonMaskProperties.isUsed(0, 0, ButtonMaskColumn::Bitmap));
    QVERIFY(skin.PopupButtonProperties.isUsed(0, 0, ButtonColumn::Bitmap));
    QImage background;
    QCOMPARE(PictureFile::read(skin.AbsolutPathToSkin, skin.BackgroundProperties.at(0), background),
             PictureFile::Problem::None);

    skin.DeleteFiles = {removed};
    const Result saved = SkinWriter::write(skin);
    QVERIFY2(saved.ok(), qPrintable(saved.text()));
    // After the save the only difference from the snapshot is that the removed page's file is
    // gone.
    expected.remove(removed);
    const QMap<QByteArray, QByteArray> found = TestFiles::filesNamedBelow(folder);
    QCOMPARE(found.keys(), expected.keys());
    for (auto file = expected.cbegin(); file != expected.cend(); ++file)
        QVERIFY2(found.value(file.key()) == file.value(), file.key().toPercentEncoding().constData());
}

// A save goes through a link to the file it leads to, keeps that file's permissions and
// leaves nothing beside it, all by names that are not UTF-8.
void TestSkinWriter::replacesFileByItsBytes()
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    QVERIFY(TestFiles::writeNamed(folder + "m\xe9in", "previous"));
    // The target gets mode 0640, which the replacement must keep.
    QCOMPARE(::chmod(folder + "m\xe9in", 0640), 0);
    QCOMPARE(::symlink("m\xe9in", folder + "l\xefnk"), 0);

    // decodeName turns the link's bytes into a QString that SafeFileWriter is expected to map back
    // to those same bytes.
    const Result written = SafeFileWriter::write(dir.path() + QLatin1Char('/') + HostFile::decodeName("l\xefnk"), "new");
    QVERIFY2(written.ok(), qPrintable(written.text()));
    const QMap<QByteArray, QByteArray> files = TestFiles::filesNamedBelow(folder);
    // Only the link and its target remain, and the new bytes went into the target.
    QCOMPARE(files.keys(), QList<QByteArray>({"l\xefnk", "m\xe9in"}));
    QCOMPARE(files.value("m\xe9in"), QByteArray("new"));
    struct stat info;
    // lstat checks the link itself is still a link, not replaced by a regular file.
    QCOMPARE(::lstat(folder + "l\xefnk", &info), 0);
    QVERIFY(S_ISLNK(info.st_mode));
    QCOMPARE(::stat(folder + "m\xe9in", &info), 0);
    // Only the permission bits are compared, masked by 07777.
    QCOMPARE(info.st_mode & 07777, 0640u);
}

void TestSkinWriter::savesOnlyWhatChanged_data()
{
    QTest::addColumn<SkinSetup>("change");
    // The names of the files the second save must have rewritten, in the order the five files are
    // listed.
    QTest::addColumn<QStringList>("written");
    // Changes behind the writer's back, in the folder of a skin saved before.
    QTest::addColumn<FolderChange>("onDisk");

    const auto nothing = [](Skin &) {};
    const auto untouched = [](const QString &) {};
    QTest::newRow("nothing changed") << SkinSetup(nothing) << QStringList() << FolderChange(untouched);
    // Moving a label on page 1 rewrites p1 only.
    QTest::newRow("one element moved")
        << SkinSetup([](Skin &skin) { skin.LabelProperties.setValue(1, 0, LabelColumn::X, "7"); })
        << QStringList{"p1"} << FolderChange(untouched);
    QTest::newRow("a page renamed: the main skin file")
        << SkinSetup([](Skin &skin) { skin.PageProperties[2].Name = "Other"; }) << QStringList{"main"}
        << FolderChange(untouched);
    QTest::newRow("a popup changed")
        << SkinSetup([](Skin &skin) { skin.PopupBackgroundProperties[0] = "Bitmaps:b.bmp"; }) << QStringList{"u0"}
        << FolderChange(untouched);
    // The bytes decide, not what the editor knows: a file changed or removed on disk is
    // written again.
    QTest::newRow("a page file changed on disk, same size")
        << SkinSetup(nothing) << QStringList{"p0"} << FolderChange([](const QString &folder) {
               QByteArray bytes = TestFiles::read(folder + QStringLiteral("/p0"));
               // Index 11 of "FULLSCREEN=0\r..." is the digit 0; replacing it with 9 changes p0's
               // bytes without changing its size.
               bytes[11] = '9';
               QVERIFY(TestFiles::write(folder + QStringLiteral("/p0"), bytes));
           });
    QTest::newRow("the main skin file removed on disk")
        << SkinSetup(nothing) << QStringList{"main"}
        << FolderChange([](const QString &folder) { QVERIFY(QFile::remove(folder + QStringLiteral("/main"))); });
}

// A save writes the files whose bytes differ from the disk's, and leaves every file as a
// full write would.
void TestSkinWriter::savesOnlyWhatChanged()
{
    QFETCH(SkinSetup, change);
    QFETCH(QStringList, written);
    QFETCH(FolderChange, onDisk);
    QTemporaryDir dir;
    Skin skin = makeSkin(dir.path(), {"p0", "p1", "p2"});
    skin.PopUpProperties.append(PageRow{"0", "u0", "Popup"});
    skin.sizePopupTables();
    skin.LabelProperties.setRecord(1, 0, {"5", "5", "60", "20", "Tahoma", "11", "FFFFFF", "1", "1", "0", "Label"});
    // A first full save makes the disk match the skin before the change.
    QVERIFY(SkinWriter::write(skin).ok());
    const QStringList files = filesBelow(dir.path());
    QCOMPARE(files, QStringList({"main", "p0", "p1", "p2", "u0"}));
    // An old time on every file: whatever is written gets a new one.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString &file : files) {
        QFile opened(dir.filePath(file));
        // The file is opened only so setFileTime can be called; ReadWrite does not truncate it.
        QVERIFY(opened.open(QIODevice::ReadWrite) && opened.setFileTime(old, QFileDevice::FileModificationTime));
    }

    change(skin);
    onDisk(dir.path());
    const Result saved = SkinWriter::write(skin);
    QVERIFY2(saved.ok(), qPrintable(saved.text()));

    QTemporaryDir full;
    // A copy of the changed skin saved into an empty folder gives the bytes a full write would
    // produce.
    Skin fullSkin = skin;
    fullSkin.AbsolutPathToSkin = full.path() + QLatin1Char('/');
    QVERIFY(SkinWriter::write(fullSkin).ok());
    QCOMPARE(filesBelow(dir.path()), filesBelow(full.path()));
    QStringList rewritten;
    for (const QString &file : files) {
        QVERIFY2(TestFiles::read(dir.filePath(file)) == TestFiles::read(full.filePath(file)), qPrintable(file));
        // A file whose time is no longer the old one was rewritten by the second save.
        if (QFileInfo(dir.filePath(file)).lastModified() != old)
            rewritten << file;
    }
    QCOMPARE(rewritten, written);
}

QTEST_GUILESS_MAIN(TestSkinWriter)
#include "tst_skinwriter.moc"
