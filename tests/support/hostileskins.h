/*
 * make builds one case in two steps. It first writes a working skin: a main file naming page_0 and
 * popup_0, those two files, and two small BMP pictures. It then hands the case name to the one
 * Detail function that the name's prefix selects, which damages a single part of that skin or, for
 * a prefs case, writes a broken preferences store that lists it. Each Detail function compares the
 * name against its own cases and returns false for any other, so a misspelt name yields an empty
 * path rather than an undamaged skin. The returned path is skin.txt, except where a main case puts
 * the thing to open elsewhere.
 */
#pragma once

#include "prefs/bprefs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <sys/stat.h>

// Skins made to hurt the editor, one per case, each in a folder of its own: "skin/" is
// the skin folder, "outside/" holds what a skin must never read or write. Large and
// special files (50 MB, a million lines, FIFOs, links) are made here, on demand; the
// small hostile pictures come from tests/data/hostile. A FIFO made here has nobody
// writing to it and blocks whoever opens it for reading: a test that runs the editor in
// its own process feeds it (EndlessFifo), one that starts the program sees it stop.
namespace HostileSkins {

// The baseline files end their lines with carriage returns; the main file names exactly the page_0
// and popup_0 files that make writes next to it, so an undamaged case has no missing file.
inline const QByteArray BaseMain = "TITLE=\"Hostile\"\rAUTHOR=\"Tester\"\rCOMMENT=\"Not what it seems\"\r"
                                   "PAGE=0,\"page_0\",\"Home\"\rPOPUP=0,\"popup_0\",\"Menu\"\r";
// Damaged page cases edit this text with replace, so the strings they search for,
// Bitmaps/button.bmp and each =, must stay in it.
inline const QByteArray BasePage = "FULLSCREEN=0\rBACKGROUND=\"Bitmaps/background.bmp\"\r"
                                   "BUTTON=10,10,101,\"\",\"Bitmaps/button.bmp\",\"\"\r";
inline const QByteArray BasePopup = "LOCATION=10,40,150,120\rBACKGROUND=\"\"\rPOPUP_BEHAVIOUR=1,1,0,0\r";

// Every case, in the order of the corpus.
inline QStringList names()
{
    // The text before ": " picks the Detail function in make; the corpus tool numbers its folders
    // case01, case02 and so on in this order, so inserting a case renumbers every one after it.
    return {
        // the main skin file
        "main: binary junk", "main: NUL bytes", "main: 50 MB", "main: a million lines", "main: a line of a megabyte",
        "main: keywords without =", "main: a folder", "main: a FIFO", "main: a link to a device",
        "main: thousands of PAGE lines",
        // a page or popup file
        "page: binary junk", "page: NUL bytes", "page: a million lines", "page: lines of a megabyte",
        "page: keywords without =", "page: a folder", "page: a FIFO", "popup: a FIFO", "page: a link out of the folder",
        "page: a path with ..", "page: an absolute path", "page: a thousand buttons",
        // a picture
        "picture: a folder", "picture: a FIFO", "picture: a link out of the folder", "picture: a path with ..",
        "picture: an absolute path", "picture: binary junk", "picture: claims more pixels than it holds",
        "picture: claims a huge file", "picture: a depth of 7 bits", "picture: 32 bits on 8-bit pixels",
        "picture: truncated", "picture: run-length 4096 x 4096 a hundred times",
        // the preferences file
        "prefs: first offset past the end", "prefs: negative offset", "prefs: offset into the type code",
        "prefs: offset into the table", "prefs: value before its key", "prefs: key inside the previous value",
        "prefs: last value past the end", "prefs: a huge entry count", "prefs: cut inside the table",
        "prefs: enciphered flag on a plain body",
    };
}

namespace Detail {

// Makes the parent folder first, so nested paths need no preparation; succeeds only when every
// byte was written.
inline bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Each call restarts the generator at the same seed, so two calls of one size return identical
// bytes.
inline QByteArray junk(int size)
{
    QRandomGenerator random(10); // the same junk at every run
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// mkfifo fails where the path already exists, which is why the page and picture cases remove the
// normal file before calling this.
inline bool fifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A store as the program writes it, listing the skin, with the entry table's offset of
// item `item` (keys and values counted alike) set to `offset`.
inline QByteArray prefsWithOffset(const QString &mainFile, int item, quint32 offset)
{
    // Four entries with distinct keys, so with keys and values counted alike the table holds items
    // 0 to 7, the highest one the prefs cases touch.
    BDictionary::Dictionary store;
    store.insert(QStringLiteral("recent_0"), QFileInfo(mainFile).fileName());
    store.insert(QStringLiteral("recent_0_path"), mainFile);
    store.insert(QStringLiteral("recent_0_counter"), 0);
    store.insert(BPrefs::VersionKey, BPrefs::AppVersionCode());
    QByteArray bytes = BPrefs::serialize(store);
    constexpr int TableAt = 9 + 2; // the file's header, then the dictionary's type code
    // Item -1 leaves the serialized store intact; otherwise the four bytes at 11 + 4 × item are
    // overwritten big-endian, item 3 for example landing on bytes 23 to 26.
    if (item >= 0)
        qToBigEndian(offset, bytes.data() + TableAt + 4 * item);
    return bytes;
}

inline quint32 offsetOf(const QByteArray &prefs, int item)
{
    // Reads the same table slot from an intact store, so broken offsets can be placed relative to
    // real ones.
    return qFromBigEndian<quint32>(prefs.constData() + 9 + 2 + 4 * item);
}

inline bool makePrefs(const QString &name, const QString &mainFile, const QString &prefsFile)
{
    // The intact store, whose offsets the relative cases start from; it is written only cut short
    // or with one byte changed.
    const QByteArray good = prefsWithOffset(mainFile, -1, 0);
    const auto broken = [&](int item, quint32 offset) { return write(prefsFile, prefsWithOffset(mainFile, item, offset)); };
    if (name == QLatin1String("prefs: first offset past the end"))
        return broken(0, 0xFFFFFFF0u);
    if (name == QLatin1String("prefs: negative offset"))
        return broken(1, 0x80000000u);
    if (name == QLatin1String("prefs: offset into the type code"))
        return broken(0, 0);
    if (name == QLatin1String("prefs: offset into the table"))
        return broken(1, 6);
    // Item 3 is placed one byte before where item 2 starts in the intact store.
    if (name == QLatin1String("prefs: value before its key"))
        return broken(3, offsetOf(good, 2) - 1);
    // Item 2 is moved to three bytes past the start of item 1.
    if (name == QLatin1String("prefs: key inside the previous value"))
        return broken(2, offsetOf(good, 1) + 3);
    if (name == QLatin1String("prefs: last value past the end"))
        return broken(7, 0x7FFFFFFFu);
    // 2 + 8 × 100000000 is 800000002, which still fits in a quint32.
    if (name == QLatin1String("prefs: a huge entry count"))
        return broken(0, 2 + 8 * 100000000u);
    // Keeps 9 + 2 + 4 × 3 + 1 = 24 bytes: header, type code, three whole offsets and the first
    // byte of the fourth.
    if (name == QLatin1String("prefs: cut inside the table"))
        return write(prefsFile, good.left(9 + 2 + 4 * 3 + 1));
    // Byte 8 is the last byte of the nine-byte header; the body after it stays as serialized.
    if (name == QLatin1String("prefs: enciphered flag on a plain body"))
        return write(prefsFile, QByteArray(good).replace(8, 1, QByteArray(1, char(BPrefs::EncipheredFlag))));
    return false;
}

inline bool makeMain(const QString &name, QDir &skin, QString &opened)
{
    // Every main case except the FIFO and the device link damages skin.txt in place, so opened
    // keeps the path make gave it.
    const QString main = skin.filePath(QStringLiteral("skin.txt"));
    if (name == QLatin1String("main: binary junk"))
        return write(main, junk(4096));
    if (name == QLatin1String("main: NUL bytes"))
        return write(main, QByteArray(BaseMain).replace("Hostile", QByteArray("Hos\0tile", 8)).replace("\rAUTHOR", QByteArray("\r\0\0\0\rAUTHOR", 11)));
    if (name == QLatin1String("main: 50 MB")) {
        QFile file(main);
        // resize extends the file without writing the rest, so it reaches 50,000,000 bytes,
        // everything after the baseline text reading back as zeros.
        return file.open(QIODevice::WriteOnly) && file.write(BaseMain) == BaseMain.size() && file.resize(50 * 1000 * 1000);
    }
    if (name == QLatin1String("main: a million lines"))
        return write(main, BaseMain + QByteArray("X=1\r").repeated(1000 * 1000));
    if (name == QLatin1String("main: a line of a megabyte"))
        return write(main, QByteArray(BaseMain).replace("Hostile", QByteArray(1024 * 1024, 't')));
    if (name == QLatin1String("main: keywords without ="))
        return write(main, QByteArray(BaseMain).replace("=", " "));
    if (name == QLatin1String("main: a folder"))
        return QFile::remove(main) && skin.mkdir(QStringLiteral("skin.txt"));
    if (name == QLatin1String("main: a FIFO")) {
        // The thing to open is a separate FIFO here; skin.txt beside it stays valid.
        opened = skin.filePath(QStringLiteral("fifo.skin"));
        return fifo(opened);
    }
    if (name == QLatin1String("main: thousands of PAGE lines"))
        return write(main, BaseMain + QByteArray("PAGE=1,\"page_0\",\"Again\"\r").repeated(5000));
    if (name == QLatin1String("main: a link to a device")) {
        opened = skin.filePath(QStringLiteral("device.skin"));
        // A symbolic link to /dev/zero becomes the path to open.
        return QFile::link(QStringLiteral("/dev/zero"), opened);
    }
    return false;
}

inline bool makePlane(const QString &name, QDir &skin, const QDir &outside)
{
    // Page cases change page_0 or popup_0 and leave skin.txt as written, except the two path
    // cases, which rewrite its PAGE line instead.
    const QString page = skin.filePath(QStringLiteral("page_0"));
    const QString main = skin.filePath(QStringLiteral("skin.txt"));
    const QString outsidePage = outside.filePath(QStringLiteral("page_0"));
    if (name == QLatin1String("page: binary junk"))
        return write(page, junk(4096));
    if (name == QLatin1String("page: NUL bytes"))
        return write(page, QByteArray(BasePage).replace("button.bmp", QByteArray("but\0ton.bmp", 11)) + QByteArray(100, '\0'));
    if (name == QLatin1String("page: a million lines"))
        return write(page, BasePage + QByteArray("X=1\r").repeated(1000 * 1000));
    if (name == QLatin1String("page: lines of a megabyte")) {
        // One button whose picture path and one label whose text are each over 1,048,576 bytes
        // long.
        const QByteArray longPath = "Bitmaps/" + QByteArray(1024 * 1024, 'p') + ".bmp";
        const QByteArray longText = QByteArray(1024 * 1024, 't');
        return write(page, BasePage + "BUTTON=40,40,101,\"\",\"" + longPath + "\",\"\"\r"
                               + "LABEL=0,100,208,16,\"Arial\",11,\"FFFFFF\",2,0,0,\"" + longText + "\"\r");
    }
    if (name == QLatin1String("page: a thousand buttons"))
        return write(page, BasePage + QByteArray("BUTTON=10,10,101,\"\",\"Bitmaps/button.bmp\",\"\"\r").repeated(1000));
    if (name == QLatin1String("page: keywords without ="))
        return write(page, QByteArray(BasePage).replace("=", " "));
    if (name == QLatin1String("page: a folder"))
        return QFile::remove(page) && skin.mkdir(QStringLiteral("page_0"));
    if (name == QLatin1String("page: a FIFO"))
        return QFile::remove(page) && fifo(page);
    if (name == QLatin1String("popup: a FIFO"))
        return QFile::remove(skin.filePath(QStringLiteral("popup_0"))) && fifo(skin.filePath(QStringLiteral("popup_0")));
    if (name == QLatin1String("page: a link out of the folder"))
        return QFile::remove(page) && write(outsidePage, BasePage) && QFile::link(outsidePage, page);
    if (name == QLatin1String("page: a path with .."))
        return write(outsidePage, BasePage) && write(main, QByteArray(BaseMain).replace("\"page_0\"", "\"../outside/page_0\""));
    if (name == QLatin1String("page: an absolute path"))
        return write(outsidePage, BasePage)
            && write(main, QByteArray(BaseMain).replace("\"page_0\"", "\"" + QFile::encodeName(outsidePage) + "\""));
    return false;
}

inline bool makePicture(const QString &name, QDir &skin, const QDir &outside, const QDir &pictures)
{
    const QString page = skin.filePath(QStringLiteral("page_0"));
    const QString button = skin.filePath(QStringLiteral("Bitmaps/button.bmp"));
    const QString outsidePicture = outside.filePath(QStringLiteral("button.bmp"));
    // QFile::copy does not overwrite, so the baseline button is removed before a file from the
    // pictures folder takes its name.
    const auto fixture = [&](const char *file) {
        return QFile::remove(button) && QFile::copy(pictures.filePath(QLatin1String(file)), button);
    };
    // Puts a copy of the valid button in outside and rewrites the page so its button names that
    // copy; the button in Bitmaps stays.
    const auto naming = [&](const QByteArray &path) {
        return QFile::copy(button, outsidePicture)
            && write(page, QByteArray(BasePage).replace("Bitmaps/button.bmp", path));
    };
    if (name == QLatin1String("picture: a folder"))
        return QFile::remove(button) && skin.mkdir(QStringLiteral("Bitmaps/button.bmp"));
    if (name == QLatin1String("picture: a FIFO"))
        return QFile::remove(button) && fifo(button);
    if (name == QLatin1String("picture: a link out of the folder"))
        return QFile::rename(button, outsidePicture) && QFile::link(outsidePicture, button);
    if (name == QLatin1String("picture: a path with .."))
        return naming("Bitmaps/../../outside/button.bmp");
    if (name == QLatin1String("picture: an absolute path"))
        return naming(QFile::encodeName(outsidePicture));
    if (name == QLatin1String("picture: binary junk"))
        return fixture("junk.bmp");
    if (name == QLatin1String("picture: claims more pixels than it holds"))
        return fixture("claims-more-pixels.bmp");
    if (name == QLatin1String("picture: claims a huge file"))
        return fixture("claims-a-huge-file.bmp");
    if (name == QLatin1String("picture: a depth of 7 bits"))
        return fixture("depth-7.bmp");
    if (name == QLatin1String("picture: 32 bits on 8-bit pixels"))
        return fixture("depth-32-on-8-bit-pixels.bmp");
    if (name == QLatin1String("picture: truncated"))
        return fixture("truncated.bmp");
    if (name == QLatin1String("picture: run-length 4096 x 4096 a hundred times")) {
        // On every picture column of a hundred buttons: a careless skin names one file
        // wherever it can, and a hostile one makes that file expensive.
        const QByteArray line = "BUTTON=0,0,101,\"\",\"Bitmaps/button.bmp\",\"Bitmaps/button.bmp\"\r";
        // One background plus two references on each of 100 buttons make 201 references to the
        // same file; the page is rewritten with only these lines.
        return fixture("rle8-4096x4096.bmp") && write(page, "BACKGROUND=\"Bitmaps/button.bmp\"\r" + line.repeated(100));
    }
    return false;
}

} // namespace Detail

// Makes case `name` in `root`, which should be empty; `pictures` is tests/data/hostile.
// A preferences case writes `prefsFile`, the one the program will read. Returns the
// path to open, or an empty one for an unknown case or a file that could not be made.
inline QString make(const QString &name, const QString &root, const QString &pictures, const QString &prefsFile)
{
    // Not const because the makers create folders through it.
    QDir skin(root + QStringLiteral("/skin"));
    const QDir outside(root + QStringLiteral("/outside"));
    // mkpath with "." creates the outside folder itself.
    if (!skin.mkpath(QStringLiteral("Bitmaps")) || !outside.mkpath(QStringLiteral(".")))
        return {};
    // The path returned unless a main case replaces it; prefs cases also list it in the store.
    QString opened = skin.filePath(QStringLiteral("skin.txt"));
    QImage background(20, 20, QImage::Format_RGB32);
    background.fill(Qt::darkBlue);
    QImage button(16, 16, QImage::Format_RGB32);
    button.fill(Qt::yellow);
    // The baseline is written before any case, so each maker damages one part of an otherwise
    // openable skin; any failure here yields an empty path.
    if (!Detail::write(opened, BaseMain) || !Detail::write(skin.filePath(QStringLiteral("page_0")), BasePage)
        || !Detail::write(skin.filePath(QStringLiteral("popup_0")), BasePopup)
        || !background.save(skin.filePath(QStringLiteral("Bitmaps/background.bmp")), "BMP")
        || !button.save(skin.filePath(QStringLiteral("Bitmaps/button.bmp")), "BMP"))
        return {};

    bool made = false;
    // A name with no known prefix leaves made false, so make returns an empty path.
    if (name.startsWith(QLatin1String("main: ")))
        made = Detail::makeMain(name, skin, opened);
    else if (name.startsWith(QLatin1String("page: ")) || name.startsWith(QLatin1String("popup: ")))
        made = Detail::makePlane(name, skin, outside);
    else if (name.startsWith(QLatin1String("picture: ")))
        made = Detail::makePicture(name, skin, outside, QDir(pictures));
    else if (name.startsWith(QLatin1String("prefs: ")))
        made = Detail::makePrefs(name, opened, prefsFile);
    return made ? opened : QString();
}

} // namespace HostileSkins
