/*
 * Checks SkinReader::readMainSkinFile, which reads a main skin file, and the page and popup files
 * its PAGE and POPUP rows name, into a Skin model. Each test either reads a fixture or writes
 * small files into a QTemporaryDir. It then compares model values, the Result's ok flag and text,
 * the PageLoadingError and PopupLoadingError lists, and the names and percents passed to the
 * progress callback. The file-access tests build folders, links, sparse files and FIFOs to check
 * which files the reader opens, and one of them saves afterwards with SkinWriter. Skin is filled
 * in place, so the last test reads twice into one object and checks what a refused read and an
 * accepted read leave behind.
 */
#include "document/skinreader.h"
#include "document/skinwriter.h"
#include "endlessfifo.h"
#include "testfiles.h"

#include <QtTest>

namespace {

// Three lines ending in a bare CR, one value each for title, author and comment. This is enough
// for the reader to accept the file, so tests append PAGE or POPUP rows to it.
const QByteArray MinimalMain = "TITLE=\"t\"\rAUTHOR=\"a\"\rCOMMENT=\"c\"\r";

// A file of `size` bytes that holds no data on the disk, for sizes around the limit.
bool writeSparse(const QString &path, qint64 size)
{
    // Opening WriteOnly creates the file, and resize then extends it without writing the bytes. A
    // size check sees MaxFileSize + 1 while the disk stays nearly empty. A false return from
    // either step is caught by the callers' QVERIFY.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// One value of the model, named as the rows of fixtureValues name it.
QByteArray valueAt(const Skin &skin, const QString &field, int plane, int slot, int column)
{
    // Each known name maps to one Skin member; any other name falls through to tableForElement at
    // the end.
    if (field == QLatin1String("SkinTitle"))
        return skin.SkinTitle;
    if (field == QLatin1String("SkinAuthor"))
        return skin.SkinAuthor;
    if (field == QLatin1String("SkinComment"))
        return skin.SkinComment;
    if (field == QLatin1String("UIColor"))
        return skin.SkinUIColors.value(column);
    if (field == QLatin1String("Page") || field == QLatin1String("Popup")) {
        // Plane picks the page or popup row; an index past the end gives a default PageRow, whose
        // members are all empty.
        const PageRow row = (field == QLatin1String("Page") ? skin.PageProperties : skin.PopUpProperties).value(plane);
        // Column 0 is the number, 1 the file and 2 the name; any higher column yields an empty
        // array.
        return QList<QByteArray>{row.Number, row.File, row.Name}.value(column);
    }
    if (field == QLatin1String("Fullscreen"))
        return skin.FullscreenProperties.value(plane);
    if (field == QLatin1String("Background"))
        return skin.BackgroundProperties.value(plane);
    if (field == QLatin1String("PopupBackground"))
        return skin.PopupBackgroundProperties.value(plane);
    if (field == QLatin1String("PBeh"))
        return skin.PopupBehaviourProperties.value(plane, slot, column);
    // An unknown name gets a marker string that no expected value equals, so a misspelt field
    // fails its row instead of matching an empty value.
    const ElementTable *table = skin.tableForElement(field);
    return table ? table->value(plane, slot, column) : QByteArray("<no such table>");
}

} // namespace

// QtTest runs each slot once per row added by the slot of the same name with a _data suffix.
class TestSkinReader : public QObject
{
    Q_OBJECT

private slots:
    void fixtureShape();
    void fixtureValues_data();
    void fixtureValues();
    void recordValue_data();
    void recordValue();
    void mainSkinFile_data();
    void mainSkinFile();
    void unreadableMainSkinFile_data();
    void unreadableMainSkinFile();
    void deviceIsRefusedUnread();
    void fifoIsNeverOpened_data();
    void fifoIsNeverOpened();
    void pageFileAccess_data();
    void pageFileAccess();
    void progress_data();
    void progress();
    void nothingCarriesOverToTheNextSkin();
};

void TestSkinReader::fixtureShape()
{
    const QString main = QFINDTESTDATA("data/skin_full/skin.txt");
    Skin skin;
    const Result result = SkinReader::readMainSkinFile(main, skin);
    QVERIFY2(result.ok(), qPrintable(result.text()));
    QCOMPARE(skin.MainSkinFile, QStringLiteral("skin.txt"));
    // The folder is stored as an absolute path with a trailing slash.
    QCOMPARE(skin.AbsolutPathToSkin, QFileInfo(main).absolutePath() + QLatin1Char('/'));
    QVERIFY(skin.isSkinUIColors);
    QCOMPARE(skin.PageProperties.size(), 3); // the commented PAGE line is not one
    QCOMPARE(skin.PopUpProperties.size(), 2);
    // There is one flag per row, in row order; page 1 and popup 1 name files that do not exist, so
    // only they are marked.
    QCOMPARE(skin.PageLoadingError, QList<bool>({false, true, false}));
    QCOMPARE(skin.PopupLoadingError, QList<bool>({false, true}));
    // The picture table grows to 21 slots to hold the fixture's pictures, while the button table,
    // with fewer rows, keeps ElementKinds::DefaultSlots.
    QCOMPARE(skin.PictureProperties.slotCount(), 21);
    QCOMPARE(skin.PopupLocationProperties.slotCount(), 3);
    QCOMPARE(skin.ButtonProperties.slotCount(), ElementKinds::DefaultSlots);
}

void TestSkinReader::fixtureValues_data()
{
    // Plane is the page or popup index, slot is the element row within it, and column is the
    // value's index in that row.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("plane");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArray>("expected");
    // Pages: 0 home (CR), 1 missing, 2 crlf (CR LF). Popups: 0 menu (mixed), 1 gone.
    QTest::newRow("title keeps its slash") << "SkinTitle" << 0 << 0 << 0 << QByteArray("Night/Day");
    QTest::newRow("lower-case keyword with blanks") << "SkinAuthor" << 0 << 0 << 0 << QByteArray("Ann Example");
    QTest::newRow("comment keeps its last value") << "SkinComment" << 0 << 0 << 0 << QByteArray("every line end");
    QTest::newRow("colour") << "UIColor" << 0 << 0 << 2 << QByteArray("FF0000");
    // The sixth colour column takes the rest of the line, so a seventh value stays joined to it
    // with its comma.
    QTest::newRow("surplus colours join the last") << "UIColor" << 0 << 0 << 5 << QByteArray("808080,EXTRA");
    QTest::newRow("page name with comma") << "Page" << 0 << 0 << 2 << QByteArray("Home, sweet");
    QTest::newRow("page number with blanks") << "Page" << 1 << 0 << 0 << QByteArray("1");
    // The backslash in a file name is stored as ':'.
    QTest::newRow("page file backslash") << "Page" << 1 << 0 << 1 << QByteArray("pages:missing");
    QTest::newRow("popup row, mixed-case keyword") << "Popup" << 1 << 0 << 1 << QByteArray("popups:gone");
    QTest::newRow("fullscreen") << "Fullscreen" << 0 << 0 << 0 << QByteArray("1");
    // The fixture has two FULLSCREEN lines for page 2; the later one overwrites the earlier.
    QTest::newRow("second fullscreen line wins") << "Fullscreen" << 2 << 0 << 0 << QByteArray("2");
    QTest::newRow("background path") << "Background" << 0 << 0 << 0 << QByteArray("Bitmaps:home bg.bmp");
    // A page whose file could not be read has no values at all.
    QTest::newRow("missing page stays empty") << "Background" << 1 << 0 << 0 << QByteArray();
    QTest::newRow("lower-case button with blanks") << "Bt" << 0 << 0 << 0 << QByteArray("10");
    QTest::newRow("argument keeps a web address") << "Bt" << 0 << 0 << 3 << QByteArray("http://example.com/a/b");
    QTest::newRow("argument keeps backslash") << "Bt" << 0 << 1 << 3 << QByteArray("a/b\\c");
    QTest::newRow("button picture is a path") << "Bt" << 0 << 0 << 5 << QByteArray("Bitmaps:b1p.bmp");
    QTest::newRow("masked button between buttons") << "Bt" << 0 << 1 << 0 << QByteArray("50");
    QTest::newRow("masked button") << "BtM" << 0 << 0 << 7 << QByteArray("Bitmaps:mpm.bmp");
    QTest::newRow("21st picture kept") << "Pic" << 0 << 20 << 2 << QByteArray("Bitmaps:p20.bmp");
    QTest::newRow("lock icon") << "Lok" << 0 << 0 << 3 << QByteArray("Bitmaps:lockm.bmp");
    QTest::newRow("trash icon") << "Tra" << 0 << 0 << 1 << QByteArray("6");
    QTest::newRow("today colour") << "To" << 0 << 0 << 4 << QByteArray("FF8000");
    QTest::newRow("today indicator type") << "ToI" << 0 << 0 << 8 << QByteArray("3");
    QTest::newRow("label text with comma") << "Lab" << 0 << 0 << 10 << QByteArray("Hello, world");
    QTest::newRow("font name keeps its slash") << "Lab" << 0 << 0 << 4 << QByteArray("Sans/Serif");
    QTest::newRow("tabs around keyword") << "Lab" << 0 << 1 << 4 << QByteArray("Mono");
    QTest::newRow("CR LF page") << "Bt" << 2 << 1 << 3 << QByteArray("second");
    // Surplus values join the last column as they stand, blanks and comma included.
    QTest::newRow("surplus value joins the last") << "PicM" << 2 << 0 << 3 << QByteArray("Bitmaps:qm.bmp , surplus");
    QTest::newRow("third location row kept") << "PBac" << 0 << 2 << 2 << QByteArray("50");
    QTest::newRow("popup background") << "PopupBackground" << 0 << 0 << 0 << QByteArray("Bitmaps:popup.bmp");
    // The commented behaviour line is skipped, so row 0 holds the later line's value and row 1
    // stays empty.
    QTest::newRow("commented behaviour not read") << "PBeh" << 0 << 0 << 0 << QByteArray("1");
    QTest::newRow("behaviour row 1 free") << "PBeh" << 0 << 1 << 0 << QByteArray();
    QTest::newRow("popup button without picture") << "PBt" << 0 << 1 << 3 << QByteArray("no picture");
    QTest::newRow("popup masked button") << "PBtM" << 0 << 0 << 4 << QByteArray("Bitmaps:pb.bmp");
    QTest::newRow("popup picture") << "PPic" << 0 << 0 << 2 << QByteArray("Bitmaps:pp.bmp");
    QTest::newRow("popup masked picture") << "PPicM" << 0 << 0 << 3 << QByteArray("Bitmaps:ppmm.bmp");
    QTest::newRow("popup label after LF") << "PLab" << 0 << 0 << 10 << QByteArray("Popup, label");
}

void TestSkinReader::fixtureValues()
{
    QFETCH(QString, field);
    QFETCH(int, plane);
    QFETCH(int, slot);
    QFETCH(int, column);
    QFETCH(QByteArray, expected);
    // Both statics are initialised only on the first row, so the fixture is parsed once for all
    // rows; the QVERIFY still runs on every row, so a failed read fails each of them.
    static Skin skin;
    static const bool read = SkinReader::readMainSkinFile(QFINDTESTDATA("data/skin_full/skin.txt"), skin).ok();
    QVERIFY(read);
    QCOMPARE(valueAt(skin, field, plane, slot, column), expected);
}

void TestSkinReader::recordValue_data()
{
    QTest::addColumn<QByteArray>("values"); // of a BUTTON line: X, Y, Command, Argument, Bitmap, Pressed
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArray>("expected");
    // The blanks outside the quotes are trimmed, and so are those just inside them: ` " a b " `
    // becomes `a b`.
    QTest::newRow("blanks around quotes") << QByteArray("1,2,3, \" a b \" ,x,y") << 3 << QByteArray("a b");
    // A quote is dropped wherever it stands, not only at the ends.
    QTest::newRow("quote inside") << QByteArray("1,2,3,a\"b,x,y") << 3 << QByteArray("ab");
    QTest::newRow("quote inside a quoted value") << QByteArray("1,2,3,\"a\"b\",x,y") << 3 << QByteArray("ab");
    // Only the value's ends are trimmed; the blank on each side of the removed quote stays, giving
    // two blanks.
    QTest::newRow("blanks next to an inner quote stay") << QByteArray("1,2,3,a \" b,x,y") << 3 << QByteArray("a  b");
    QTest::newRow("quotes and blanks only") << QByteArray("1,2,3, \" \"\" ,x,y") << 3 << QByteArray();
    QTest::newRow("one quote at one end") << QByteArray("1,2,3,\"open,x,y") << 3 << QByteArray("open");
    // In the Bitmap column both '/' and '\' become ':', while the Argument column beside it keeps
    // its slash.
    QTest::newRow("path slashes") << QByteArray("1,2,3,a/b,\"Bitmaps/sub\\b.bmp\",y") << 4
                                  << QByteArray("Bitmaps:sub:b.bmp");
    QTest::newRow("slash of a text stays") << QByteArray("1,2,3,a/b,x,y") << 3 << QByteArray("a/b");
    // Pressed is the last column, so it keeps ", e/f" joined on, and every slash in it becomes
    // ':'.
    QTest::newRow("last path keeps its commas") << QByteArray("1,2,3,a,b,\"c/d\", e/f") << 5
                                                << QByteArray("c:d, e:f");
    // With only two values, the columns present are read and the rest stay empty, without an
    // error.
    QTest::newRow("missing values") << QByteArray("1,2") << 1 << QByteArray("2");
}

// Values are cleaned where they lie in the bytes read, so each rule is checked beside
// neighbours that must stay untouched.
void TestSkinReader::recordValue()
{
    QFETCH(QByteArray, values);
    QFETCH(int, column);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    // The second BUTTON row lands in slot 1; the checks below confirm that cleaning slot 0 in
    // place did not touch it.
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("page")), "BUTTON=" + values + "\r\nBUTTON=9,8\r\n"));
    // The page file is named relative to the main file and is looked up in the same folder.
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("main")), MinimalMain + "PAGE=0,\"page\",\"P\"\r"));
    Skin skin;
    QVERIFY(SkinReader::readMainSkinFile(dir.filePath(QStringLiteral("main")), skin).ok());
    const ElementTable &buttons = skin.ButtonProperties;
    QCOMPARE(buttons.value(0, 0, column), expected);
    QCOMPARE(buttons.value(0, 0, ButtonColumn::X), QByteArray("1"));
    QCOMPARE(buttons.value(0, 1, ButtonColumn::Y), QByteArray("8"));
}

void TestSkinReader::mainSkinFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("isSkin");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<int>("pages");
    QTest::newRow("no pages or popups") << MinimalMain << true << QByteArray("t") << 0;
    QTest::newRow("title and author only") << QByteArray("TITLE=\"t\"\nAUTHOR=\"a\"\n") << false << QByteArray() << 0;
    // Title and author alone are refused, but two title values plus an author are accepted, and
    // the title keeps the later value.
    QTest::newRow("two title values count") << QByteArray("TITLE=\"one\",\"two\"\nAUTHOR=\"a\"\n") << true
                                            << QByteArray("two") << 0;
    // The refused file leaves no pages, even though a PAGE row follows the commented title.
    QTest::newRow("commented title never counts")
        << QByteArray(";TITLE=\"t\"\nAUTHOR=\"a\"\nCOMMENT=\"c\"\nPAGE=0,\"p\",\"P\"\n") << false << QByteArray() << 0;
    QTest::newRow("leading blanks") << QByteArray(" \tTITLE=\"t\"\r\n  AUTHOR=\"a\"\r\n\tCOMMENT=\"c\"\r\nPAGE=0,\"p\",\"P\"\r\n")
                                    << true << QByteArray("t") << 1;
    // Only the first '=' separates keyword from value, and values without quotes are accepted.
    QTest::newRow("only the first equals sign goes") << QByteArray("TITLE=\"a=b\"\rAUTHOR=x\rCOMMENT=y\r") << true
                                                     << QByteArray("a=b") << 0;
    QTest::newRow("empty file") << QByteArray() << false << QByteArray() << 0;
    // The length is given explicitly because the literal holds zero bytes, at which the char*
    // constructor would stop.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false << QByteArray() << 0;
    // Row order does not matter: a page before the title is still read.
    QTest::newRow("page before title") << QByteArray("PAGE=0,\"p\",\"P\"\n") + MinimalMain << true << QByteArray("t")
                                       << 1;
    // The content is padded with blanks to exactly MaxFileSize bytes, the largest size accepted;
    // one byte more is refused in unreadableMainSkinFile.
    QTest::newRow("a skin as large as allowed") << MinimalMain.leftJustified(SkinReader::MaxFileSize, ' ') << true
                                                << QByteArray("t") << 0;
}

void TestSkinReader::mainSkinFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, isSkin);
    QFETCH(QByteArray, title);
    QFETCH(int, pages);
    QTemporaryDir dir;
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("main")), content));
    Skin skin;
    const Result result = SkinReader::readMainSkinFile(dir.filePath(QStringLiteral("main")), skin);
    QCOMPARE(result.ok(), isSkin);
    // Every refused content gets the same fixed message, and an accepted one gets empty text.
    QCOMPARE(result.text(), isSkin ? QString() : QStringLiteral("Not a valid Velmora Skin!"));
    QCOMPARE(skin.SkinTitle, title);
    QCOMPARE(skin.PageProperties.size(), pages);
    // A refused read into a fresh Skin leaves no folder set.
    if (!isSkin)
        QVERIFY(skin.AbsolutPathToSkin.isEmpty());
}

void TestSkinReader::unreadableMainSkinFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why");
    QTest::newRow("missing") << "no such skin.txt" << "does not exist";
    QTest::newRow("folder") << "a folder" << "folder";
    QTest::newRow("one byte over the limit") << "huge.txt" << "larger than 4 MiB";
}

void TestSkinReader::unreadableMainSkinFile()
{
    QFETCH(QString, name);
    QFETCH(QString, why);
    QTemporaryDir dir;
    // Only the folder and size rows create anything; the missing row leaves the directory empty.
    if (name == QLatin1String("a folder"))
        QVERIFY(QDir(dir.path()).mkdir(name));
    if (name == QLatin1String("huge.txt"))
        QVERIFY(writeSparse(dir.filePath(name), SkinReader::MaxFileSize + 1));
    Skin skin;
    const Result result = SkinReader::readMainSkinFile(dir.filePath(name), skin);
    QVERIFY(!result.ok());
    // The message must name both the file and the reason it was refused.
    QVERIFY2(result.text().contains(name), qPrintable(result.text()));
    QVERIFY2(result.text().contains(why), qPrintable(result.text()));
}

// Refused as no regular file, before anything is read. The device ends at once, so
// that a reader without the check fails this test on its message instead of reading
// for ever; the FIFOs below stand for devices that never end.
void TestSkinReader::deviceIsRefusedUnread()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("device.skin"));
    // The name is a link whose target is a device, so the refusal has to judge the target's type
    // rather than the link itself.
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), link));
    Skin skin;
    const Result result = SkinReader::readMainSkinFile(link, skin);
    QVERIFY(!result.ok());
    QVERIFY2(result.text().contains(QLatin1String("device.skin")), qPrintable(result.text()));
    QVERIFY2(result.text().contains(QLatin1String("not a regular file")), qPrintable(result.text()));
}

void TestSkinReader::fifoIsNeverOpened_data()
{
    QTest::addColumn<QString>("opened"); // the file given to the reader
    QTest::addColumn<QByteArray>("keyword"); // of the main file's row naming the FIFO
    // The first row hands the FIFO itself to the reader; the others hand over a main file whose
    // PAGE or POPUP row names the FIFO.
    QTest::newRow("main skin file") << "fifo" << QByteArray("PAGE");
    QTest::newRow("page file") << "main" << QByteArray("PAGE");
    QTest::newRow("popup file") << "main" << QByteArray("POPUP");
}

// A FIFO that would feed zeros without end, like a device, to whoever opened it.
void TestSkinReader::fifoIsNeverOpened()
{
    QFETCH(QString, opened);
    QFETCH(QByteArray, keyword);
    QTemporaryDir dir;
    EndlessFifo fifo(dir.filePath(QStringLiteral("fifo")));
    QVERIFY(fifo.isReady());
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("main")), MinimalMain + keyword + "=0,\"fifo\",\"F\"\r"));

    Skin skin;
    const Result result = SkinReader::readMainSkinFile(dir.filePath(opened), skin);
    // A count of zero means nothing opened the FIFO for reading, whichever row ran.
    QCOMPARE(fifo.fed(), 0);
    if (opened == QLatin1String("fifo")) {
        QVERIFY(!result.ok());
        QVERIFY2(result.text().contains(QLatin1String("not a regular file")), qPrintable(result.text()));
    } else {
        QVERIFY2(result.ok(), qPrintable(result.text()));
        // The single row gives one flag to one list and leaves the other empty. value(0, true)
        // defaults to true for the empty list, so the && checks that the single flag is set.
        QCOMPARE(skin.PageLoadingError.size() + skin.PopupLoadingError.size(), 1);
        QVERIFY(skin.PageLoadingError.value(0, true) && skin.PopupLoadingError.value(0, true));
    }
}

void TestSkinReader::pageFileAccess_data()
{
    QTest::addColumn<QByteArray>("file"); // as the main skin file names it
    QTest::addColumn<bool>("loadingError");
    QTest::addColumn<bool>("outside");
    // The skin lies in "skin/"; "skin/page" and "elsewhere/page_x" hold a button,
    // "elsewhere/endless" feeds zeros to whoever opens it.
    QTest::newRow("file") << QByteArray("page") << false << false;
    // The name's bytes are not valid UTF-8, so it must be matched byte for byte rather than
    // through text.
    QTest::newRow("name that is not UTF-8") << QByteArray("p\xe9ge") << false << false;
    QTest::newRow("link that stays inside") << QByteArray("inlink") << false << false;
    QTest::newRow("missing") << QByteArray("nothing") << true << false;
    QTest::newRow("a folder") << QByteArray("sub") << true << false;
    QTest::newRow("one byte over the limit") << QByteArray("huge") << true << false;
    // The link lies inside the skin folder, but its target lies outside, so the file is both
    // unread and reported as outside.
    QTest::newRow("a link to a FIFO that never ends") << QByteArray("endless") << true << true;
    QTest::newRow("climbs out") << QByteArray("../elsewhere/page_x") << true << true;
    QTest::newRow("climbs out, not UTF-8") << QByteArray("../elsewhere/p\xe9ge_x") << true << true;
    QTest::newRow("a link to a file outside") << QByteArray("outlink") << true << true;
    QTest::newRow("through a linked folder") << QByteArray("linkout/page_x") << true << true;
    // The test replaces <dir> with the temporary folder's path before writing the main file.
    QTest::newRow("absolute") << QByteArray("<dir>/elsewhere/page_x") << true << true;
}

// Each file is named by a page and by a popup. A file that is not read leaves both
// empty and marked; their rows stay as they were and are written back unchanged.
void TestSkinReader::pageFileAccess()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, loadingError);
    QFETCH(bool, outside);
    QTemporaryDir dir;
    // The button sets a Bitmap, so isUsed on that column below shows whether the file was read.
    const QByteArray button = "BUTTON=1,2,3,\"\",\"Bitmaps/b.bmp\",\"\"\r";
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("skin/page")), button));
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("elsewhere/page_x")), button));
    const QByteArray folder = QFile::encodeName(dir.path());
    // These names are not UTF-8, so they are written through encoded bytes rather than a QString
    // path.
    QVERIFY(TestFiles::writeNamed(folder + "/skin/p\xe9ge", button));
    QVERIFY(TestFiles::writeNamed(folder + "/elsewhere/p\xe9ge_x", button));
    // A relative link target resolves from the link's own folder, so "inlink" points at skin/page.
    QVERIFY(QFile::link(QStringLiteral("page"), dir.filePath(QStringLiteral("skin/inlink"))));
    EndlessFifo endless(dir.filePath(QStringLiteral("elsewhere/endless")));
    QVERIFY(endless.isReady());
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere/endless")), dir.filePath(QStringLiteral("skin/endless"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere/page_x")), dir.filePath(QStringLiteral("skin/outlink"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere")), dir.filePath(QStringLiteral("skin/linkout"))));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("skin/sub")));
    QVERIFY(writeSparse(dir.filePath(QStringLiteral("skin/huge")), SkinReader::MaxFileSize + 1));
    file.replace("<dir>", QFile::encodeName(dir.path()));
    // The same name appears in a PAGE row and in a POPUP row, so each case is checked for both
    // kinds.
    const QByteArray rows = "PAGE=0,\"" + file + "\",\"P\"\rPOPUP=0,\"" + file + "\",\"Q\"\r";
    const QString main = dir.filePath(QStringLiteral("skin/main"));
    QVERIFY(TestFiles::write(main, MinimalMain + rows));

    Skin skin;
    QStringList names;
    // Only the names are kept; this test ignores the percents.
    const auto progress = [&](const QString &name, int) { names << name; };
    QVERIFY(SkinReader::readMainSkinFile(main, skin, progress).ok());
    QCOMPARE(endless.fed(), 0);
    QCOMPARE(skin.PageLoadingError, QList<bool>{loadingError});
    QCOMPARE(skin.PopupLoadingError, QList<bool>{loadingError});
    QCOMPARE(skin.ButtonProperties.isUsed(0, 0, ButtonColumn::Bitmap), !loadingError);
    QCOMPARE(skin.PopupButtonProperties.isUsed(0, 0, ButtonColumn::Bitmap), !loadingError);
    // The note uses the name as the row gives it, with '/' turned into ':'. Outside rows must
    // report it twice, once for the page and once for the popup.
    const QString noted = QString::fromLatin1(QByteArray(file).replace('/', ':')) + " (outside the skin folder)";
    QCOMPARE(names.count(noted), outside ? 2 : 0);

    SkinWriter::write(skin); // refuses to write outside the skin folder
    // The rows of unread files are written back byte for byte at the end of the main file.
    QVERIFY(TestFiles::read(main).endsWith(rows));
    // Files outside the folder keep their content after the save.
    QCOMPARE(TestFiles::read(dir.filePath(QStringLiteral("elsewhere/page_x"))), button);
    QCOMPARE(TestFiles::filesNamedBelow(folder + "/elsewhere").value("p\xe9ge_x"), button);
}

void TestSkinReader::progress_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("popups");
    QTest::addColumn<QList<int>>("percents"); // the main file's 0 first
    QTest::newRow("one page") << 1 << 0 << QList<int>{0, 0};
    QTest::newRow("one popup") << 0 << 1 << QList<int>{0, 0};
    // After the main file's 0, page i of n gets i * 100 / (n - 1): for five pages that is 0, 25,
    // 50, 75 and 100.
    QTest::newRow("five pages") << 5 << 0 << QList<int>{0, 0, 25, 50, 75, 100};
    // Integer division truncates: page 1 of four gets 100 / 3 = 33, and page 2 gets 200 / 3 = 66.
    QTest::newRow("four pages round down") << 4 << 0 << QList<int>{0, 0, 33, 66, 100};
    // Popups restart at 0 after the pages, so three popups give 0, 50 and 100.
    QTest::newRow("pages then popups") << 2 << 3 << QList<int>{0, 0, 100, 0, 50, 100};
}

void TestSkinReader::progress()
{
    QFETCH(int, pages);
    QFETCH(int, popups);
    QFETCH(QList<int>, percents);
    QTemporaryDir dir;
    QByteArray main = MinimalMain;
    for (int i = 0; i < pages; ++i)
        main += "PAGE=" + QByteArray::number(i) + ",\"page_" + QByteArray::number(i) + "\",\"n\"\r";
    for (int i = 0; i < popups; ++i)
        main += "POPUP=" + QByteArray::number(i) + ",\"popup_" + QByteArray::number(i) + "\",\"n\"\r";
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("main")), main));

    QStringList names;
    QList<int> seen;
    Skin skin;
    // The returned Result is ignored, since the page files do not exist; only the callback calls
    // are checked.
    SkinReader::readMainSkinFile(dir.filePath(QStringLiteral("main")), skin, [&](const QString &name, int percent) {
        names << name;
        seen << percent;
    });
    QCOMPARE(seen, percents);
    // The first call names the main file by its file name alone.
    QCOMPARE(names.first(), QStringLiteral("main"));
    if (pages > 0)
        QCOMPARE(names.at(1), QStringLiteral("page_0"));
}

// Reading into the skin that is open: a refused file leaves it whole, a skin read
// replaces all of it, above all the DeleteFiles that the next save would act on.
void TestSkinReader::nothingCarriesOverToTheNextSkin()
{
    QTemporaryDir dir;
    Skin open;
    QVERIFY(SkinReader::readMainSkinFile(QFINDTESTDATA("data/skin_full/skin.txt"), open).ok());
    // Added after the read, this entry stands for a deletion that a save would carry out.
    open.DeleteFiles << "pages:home";
    const QString openFolder = open.AbsolutPathToSkin;

    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("junk")), "not a skin"));
    // "not a skin" is refused, and the checks below show the open skin kept its pages, deletions
    // and folder.
    QVERIFY(!SkinReader::readMainSkinFile(dir.filePath(QStringLiteral("junk")), open).ok());
    QCOMPARE(open.PageProperties.size(), 3);
    QCOMPARE(open.DeleteFiles, QList<QByteArray>{"pages:home"});
    QCOMPARE(open.AbsolutPathToSkin, openFolder);

    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("main")), MinimalMain + "PAGE=0,\"p\",\"P\"\r"));
    QVERIFY(SkinReader::readMainSkinFile(dir.filePath(QStringLiteral("main")), open).ok());
    // The accepted read points the skin at the new folder.
    QCOMPARE(open.AbsolutPathToSkin, dir.path() + QLatin1Char('/'));
    QCOMPARE(open.PageProperties.size(), 1);
    // The pending deletion must not carry over, or the next save would act on the new skin's
    // files.
    QVERIFY(open.DeleteFiles.isEmpty());
    QVERIFY(!open.isSkinUIColors);
    QCOMPARE(open.PopUpProperties.size(), 0);
    // Tables return to their default size, and values from the fixture's buttons are gone.
    QCOMPARE(open.PictureProperties.slotCount(), ElementKinds::DefaultSlots);
    QVERIFY(!open.ButtonProperties.isUsed(0, 0, ButtonColumn::Bitmap));
}

// Builds main() around a QCoreApplication without a GUI; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSkinReader)
#include "tst_skinreader.moc"
