#include "document/skindocument.h"
#include "document/skinedits.h"
#include "document/skinlimits.h"
#include "document/skinreader.h"
#include "document/skinwriter.h"
#include "testfiles.h"

#include <QtTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace SkinLimits;

namespace {

// The skin every case starts from: page "p" and popup "q", each with one element.
Skin baseSkin()
{
    Skin skin;
    skin.SkinTitle = "t";
    skin.SkinAuthor = "a";
    skin.SkinComment = "c";
    skin.PageProperties = {{"0", "p", "P"}};
    skin.PopUpProperties = {{"0", "q", "Q"}};
    skin.sizePageTables();
    skin.sizePopupTables();
    skin.FullscreenProperties[0] = "0";
    skin.ButtonProperties.setRecord(0, 0, {"1", "2", "101", "", "Bitmaps:b.bmp", ""});
    skin.PopupLocationProperties.setRecord(0, 0, {"10", "20", "100", "50"});
    skin.PopupLabelProperties.setRecord(0, 0, {"1", "2", "30", "14", "Tahoma", "11", "FFFFFF", "1", "1", "0", "L"});
    return skin;
}

void addPlanes(Skin &skin, Surface surface, int count)
{
    QList<PageRow> &rows = skin.rows(surface);
    while (rows.size() < count) {
        const QByteArray number = QByteArray::number(rows.size());
        rows.append(PageRow{number, "missing_" + number, "N" + number});
    }
}

void fillSlots(ElementTable &table, int slotCount)
{
    for (int slot = 0; slot < slotCount; ++slot)
        table.setRecord(0, slot, table.record(0, 0));
}

// Lengthens a value of the first record of `table` on plane 0 so that the values of
// the record hold `bytes` together.
void padRecord(ElementTable &table, int column, int bytes)
{
    for (const QByteArray &value : table.record(0, 0))
        bytes -= int(value.size());
    table.setValue(0, 0, column, table.value(0, 0, column) + QByteArray(bytes, 'x'));
}

// A skin at (or one past) a limit, as the files that hold it.
struct Files
{
    QByteArray main, page, popup;
};

Files filesOf(const Skin &skin)
{
    return {SkinWriter::mainSkinFileBytes(skin), SkinWriter::pageFileBytes(skin, 0), SkinWriter::popupFileBytes(skin, 0)};
}

Files skinAtLimit(const QString &limit, int beyond)
{
    Skin skin = baseSkin();
    if (limit == QLatin1String("pages"))
        addPlanes(skin, Surface::Page, MaxPages + beyond);
    else if (limit == QLatin1String("popups"))
        addPlanes(skin, Surface::Popup, MaxPopups + beyond);
    else if (limit == QLatin1String("page slots"))
        fillSlots(skin.ButtonProperties, MaxSlots + beyond);
    else if (limit == QLatin1String("popup slots"))
        fillSlots(skin.PopupLocationProperties, MaxSlots + beyond);
    else if (limit == QLatin1String("main line"))
        skin.SkinTitle = QByteArray(MaxValueBytesPerLine + beyond, 't');
    else if (limit == QLatin1String("page line"))
        padRecord(skin.ButtonProperties, ButtonColumn::Bitmap, MaxValueBytesPerLine + beyond);
    else if (limit == QLatin1String("popup line"))
        padRecord(skin.PopupLabelProperties, LabelColumn::LabelText, MaxValueBytesPerLine + beyond);
    return filesOf(skin);
}

struct ReadSkin
{
    Skin skin;
    Result result;
    QStringList progress;
    QString folder;
};

// Writes the files into `dir`: "main", and the page and popup files as "p" and "q".
bool writeFiles(const QTemporaryDir &dir, const Files &files)
{
    return TestFiles::write(dir.filePath(QStringLiteral("main")), files.main)
        && TestFiles::write(dir.filePath(QStringLiteral("p")), files.page)
        && TestFiles::write(dir.filePath(QStringLiteral("q")), files.popup);
}

// Writes the files into `dir` and reads them.
void readFiles(const QTemporaryDir &dir, const Files &files, ReadSkin &read)
{
    read.folder = dir.path();
    QVERIFY(writeFiles(dir, files));
    read.result = SkinReader::readMainSkinFile(dir.filePath(QStringLiteral("main")), read.skin,
                                               [&](const QString &name, int) { read.progress << name; });
}

// VmSize of /proc/self/status, in bytes.
rlim_t addressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').first().toULongLong() * 1024;
    }
    return 0;
}

size_t cellsOfSurface(const Skin &skin, Surface surface)
{
    size_t cells = 0;
    for (const ElementKind *kind : ElementKinds::inFileOrder(surface))
        cells += skin.table(*kind).cellCount();
    return cells;
}

} // namespace

class TestSkinLimits : public QObject
{
    Q_OBJECT

private slots:
    // First, while this process has little memory it freed and could use again.
    void runningOutOfMemoryKeepsTheOpenSkin();
    void eachLimit_data();
    void eachLimit();
    void manyRowsNamingOneLargeFile_data();
    void manyRowsNamingOneLargeFile();
    void addingPastALimitIsRefused_data();
    void addingPastALimitIsRefused();
    void savingALineTooLongIsRefused_data();
    void savingALineTooLongIsRefused();
};

void TestSkinLimits::eachLimit_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("refusedFile"); // "main": the skin is refused; "p", "q": that file is
    QTest::addColumn<QString>("why");         // the refusal names the line
    QTest::newRow("pages") << "pages" << "main" << "line 504 is one PAGE line too many; a skin holds at most 500 pages.";
    QTest::newRow("popups") << "popups" << "main"
                            << "line 505 is one POPUP line too many; a skin holds at most 500 popups.";
    QTest::newRow("values of a main skin file line") << "main line" << "main"
                                         << "line 1 holds more than 4096 bytes of values, far more than any line of a skin.";
    QTest::newRow("records of a page") << "page slots" << "p"
                                       << "line 103 is one BUTTON line too many; a page holds at most 100 BUTTON "
                                          "lines.";
    QTest::newRow("records of a popup") << "popup slots" << "q"
                                        << "line 101 is one LOCATION line too many; a popup holds at most 100 "
                                           "LOCATION lines.";
    QTest::newRow("values of a page file line") << "page line" << "p"
                                    << "line 3 holds more than 4096 bytes of values, far more than any line of a skin.";
    QTest::newRow("values of a popup file line") << "popup line" << "q"
                                     << "line 3 holds more than 4096 bytes of values, far more than any line of a skin.";
}

// At its limit a skin is read whole and written back byte for byte; one past it, the
// main skin file is refused, or the page or popup file is marked, named with the line
// in the loading window, left empty and kept as it is at save.
void TestSkinLimits::eachLimit()
{
    QFETCH(QString, limit);
    QFETCH(QString, refusedFile);
    QFETCH(QString, why);

    QTemporaryDir dir;
    const Files at = skinAtLimit(limit, 0);
    ReadSkin read;
    readFiles(dir, at, read);
    QVERIFY2(read.result.ok(), qPrintable(read.result.text()));
    QVERIFY(!read.skin.PageLoadingError.at(0));
    QVERIFY(!read.skin.PopupLoadingError.at(0));
    const Files written = filesOf(read.skin);
    QCOMPARE(written.main, at.main);
    QCOMPARE(written.page, at.page);
    QCOMPARE(written.popup, at.popup);

    QTemporaryDir pastDir;
    const Files past = skinAtLimit(limit, 1);
    ReadSkin refused;
    refused.skin.SkinTitle = "open";
    readFiles(pastDir, past, refused);
    if (refusedFile == QLatin1String("main")) {
        QVERIFY(!refused.result.ok());
        QCOMPARE(refused.result.text(), QStringLiteral("The skin file \"%1\" could not be read: %2")
                                            .arg(QDir::toNativeSeparators(pastDir.filePath(QStringLiteral("main"))), why));
        QCOMPARE(refused.skin.SkinTitle, QByteArray("open"));
        return;
    }
    QVERIFY2(refused.result.ok(), qPrintable(refused.result.text()));
    const Surface surface = refusedFile == QLatin1String("p") ? Surface::Page : Surface::Popup;
    QCOMPARE(refused.skin.loadingErrors(surface), QList<bool>{true});
    QCOMPARE(refused.skin.loadingErrors(surface == Surface::Page ? Surface::Popup : Surface::Page), QList<bool>{false});
    QVERIFY(refused.progress.contains(refusedFile + QStringLiteral(" was not read: ") + why));
    QCOMPARE(cellsOfSurface(refused.skin, surface), size_t(0));
    QVERIFY(refused.skin.backgrounds(surface).at(0).isEmpty());

    QVERIFY(!SkinWriter::write(refused.skin).ok()); // says that the refused file was kept
    QCOMPARE(TestFiles::read(pastDir.filePath(refusedFile)), surface == Surface::Page ? past.page : past.popup);
}

void TestSkinLimits::manyRowsNamingOneLargeFile_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("pagesRead");
    QTest::addColumn<QString>("why"); // of the pages not read
    // 3 MB of lines: past the records a page may hold, or junk within every limit of
    // one file, which the total of the page files read stops.
    QTest::newRow("records past the limit") << QByteArray("BUTTON=1,2,101,\"\",\"Bitmaps/b.bmp\",\"\"\r") << 0
                                           << "line 101 is one BUTTON line too many";
    QTest::newRow("within the limits of a file")
        << QByteArray(37, ';') + '\r' << int(MaxPlaneFileBytes / (3 * 1000 * 1000))
        << "it would bring the page and popup files read to more than 64 MiB together";
}

// Many PAGE rows naming one large page file cost what they keep, never rows × the
// largest page.
void TestSkinLimits::manyRowsNamingOneLargeFile()
{
    QFETCH(QByteArray, line);
    QFETCH(int, pagesRead);
    QFETCH(QString, why);
    constexpr int Rows = 400;
    QTemporaryDir dir;
    QByteArray page = "BUTTON=1,2,101,\"\",\"Bitmaps/b.bmp\",\"\"\r";
    while (page.size() + line.size() <= 3 * 1000 * 1000)
        page += line;
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("big")), page.leftJustified(3 * 1000 * 1000, ';')));
    QByteArray main = "TITLE=\"t\"\rAUTHOR=\"a\"\rCOMMENT=\"c\"\r";
    for (int row = 0; row < Rows; ++row)
        main += "PAGE=" + QByteArray::number(row) + ",\"big\",\"n\"\r";
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("main")), main));

    Skin skin;
    QStringList progress;
    QVERIFY(SkinReader::readMainSkinFile(dir.filePath(QStringLiteral("main")), skin,
                                         [&](const QString &name, int) { progress << name; })
                .ok());
    QCOMPARE(skin.PageProperties.size(), Rows);
    QCOMPARE(skin.PageLoadingError.count(false), pagesRead);
    QCOMPARE(progress.filter(QStringLiteral("big was not read: ") + why).size(), Rows - pagesRead);
    for (int row = 0; row < pagesRead; ++row)
        QCOMPARE(skin.ButtonProperties.value(row, 0, ButtonColumn::Bitmap), QByteArray("Bitmaps:b.bmp"));
    // Only the pages read hold cells, and only the usual 20 slots' worth.
    QVERIFY(cellsOfSurface(skin, Surface::Page) <= size_t(pagesRead) * ElementKinds::DefaultSlots * ButtonColumn::Count);
}

void TestSkinLimits::addingPastALimitIsRefused_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("heading");
    QTest::newRow("page") << "page" << "No room for another page:";
    QTest::newRow("popup") << "popup" << "No room for another popup:";
    QTest::newRow("element") << "element" << "No room for another element:";
}

// The editor never makes what reading would refuse: a skin read at a limit takes no
// page, popup or element more, and nothing changes.
void TestSkinLimits::addingPastALimitIsRefused()
{
    QFETCH(QString, what);
    QFETCH(QString, heading);
    QTemporaryDir dir;
    ReadSkin read;
    readFiles(dir, skinAtLimit(what == QLatin1String("element") ? QStringLiteral("page slots") : what + 's', 0), read);
    QVERIFY(read.result.ok());
    SkinDocument document;
    document.installSkin(read.skin);
    document.setActivePage(0, Surface::Page);
    const Skin before = document.skin();

    Result refusal;
    if (what == QLatin1String("element")) {
        const ElementKind &button = ElementKinds::get(KindId::Bt);
        QVERIFY(!document.selectNewElement(button));
        refusal = SkinEdits::checkRoom(document.skin(), button, 0);
    } else {
        const Surface surface = *surfaceNamed(what);
        QCOMPARE(document.addPlane(surface), -1);
        QVERIFY(!document.newPage() && !document.newPopup());
        refusal = SkinEdits::checkPlaneRoom(document.skin(), surface);
    }
    QCOMPARE(refusal.heading(), heading);
    QVERIFY(refusal.text().contains(QStringLiteral(" 500 ")) || refusal.text().contains(QStringLiteral(" 100 ")));
    QCOMPARE(filesOf(document.skin()).main, filesOf(before).main);
    QCOMPARE(filesOf(document.skin()).page, filesOf(before).page);
    QVERIFY(!document.isSkinModified());
}

void TestSkinLimits::savingALineTooLongIsRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("why");
    QTest::newRow("main skin file") << "main"
                                    << "The main skin file \"main\" was not saved: its line 3 (COMMENT) would hold "
                                       "more than 4096 bytes of values, more than a skin may hold.";
    QTest::newRow("page file") << "p"
                               << "The page \"P\" (file \"p\") was not saved: its line 3 (BUTTON) would hold more "
                                  "than 4096 bytes of values, more than a skin may hold.";
}

// A value typed in the editor may make a line hold more than reading takes: saving
// keeps the previous file then and says why.
void TestSkinLimits::savingALineTooLongIsRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, why);
    QTemporaryDir dir;
    ReadSkin read;
    readFiles(dir, filesOf(baseSkin()), read);
    QVERIFY(read.result.ok());
    const QByteArray before = TestFiles::read(dir.filePath(file));
    if (file == QLatin1String("main"))
        read.skin.SkinComment = QByteArray(MaxValueBytesPerLine + 1, 'c');
    else
        padRecord(read.skin.ButtonProperties, ButtonColumn::Bitmap, MaxValueBytesPerLine + 1);

    const Result result = SkinWriter::write(read.skin);
    QVERIFY(!result.ok());
    QCOMPARE(result.text(), why);
    QCOMPARE(TestFiles::read(dir.filePath(file)), before);
}

// A skin within the limits takes some 60 MiB here; with less memory left than that,
// reading reports it instead of ending the program, and the open skin stays. The child
// process exits 0 for that, 1 for any other result, and dies on an uncaught bad_alloc.
void TestSkinLimits::runningOutOfMemoryKeepsTheOpenSkin()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer reserves more address space than a limit on it leaves");
#endif
    QTemporaryDir dir;
    Skin full = baseSkin();
    padRecord(full.ButtonProperties, ButtonColumn::Bitmap, MaxValueBytesPerLine);
    fillSlots(full.ButtonProperties, MaxSlots);
    for (int row = 1; row < 150; ++row)
        full.PageProperties.append(PageRow{QByteArray::number(row), "p", "P"});
    QVERIFY(writeFiles(dir, filesOf(full))); // the page file read for every row: 150 × 0.4 MiB

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        const rlim_t room = addressSpaceInUse() + 24 * 1024 * 1024;
        const rlimit limit{room, room};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(2);
        Skin open = baseSkin();
        const Result result = SkinReader::readMainSkinFile(dir.filePath(QStringLiteral("main")), open);
        const bool told = !result.ok() && result.text().endsWith(QLatin1String("there is not enough memory."));
        if (!told)
            std::fprintf(stderr, "reading gave: \"%s\"\n", qPrintable(result.text()));
        _exit(told && open.SkinTitle == "t" ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status), "reading ended the program");
    QCOMPARE(WEXITSTATUS(status), 0);
}

QTEST_GUILESS_MAIN(TestSkinLimits)
#include "tst_skinlimits.moc"
