#include "skinreader.h"

#include "hostfile.h"
#include "skinlimits.h"
#include "skinpaths.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

const char NotASkin[] = "Not a valid Velmora Skin!";

// TITLE, AUTHOR and COMMENT together must give at least this many values.
constexpr int MinimumSkinValues = 3;
constexpr int Unlimited = -1;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool sameKeyword(QByteArrayView text, QByteArrayView keyword)
{
    // The editor writes keywords in upper case, so most match byte for byte, which is
    // the cheaper test.
    return text.size() == keyword.size()
        && (std::memcmp(text.data(), keyword.data(), size_t(keyword.size())) == 0
            || qstrnicmp(text.data(), keyword.data(), keyword.size()) == 0);
}

bool beginsWithKeyword(QByteArrayView line, QByteArrayView keyword)
{
    return line.size() >= keyword.size() && sameKeyword(line.first(keyword.size()), keyword);
}

// A stretch of a file's bytes that may be changed where it lies. Values are cleaned in
// place: cleaning never makes a value longer, so the bytes read serve as the buffer and
// no value is copied before the model stores it.
struct Span
{
    char *begin;
    char *end;

    explicit Span(char *from, char *to) : begin(from), end(to) { }
    explicit Span(QByteArray &bytes) : begin(bytes.data()), end(bytes.data() + bytes.size()) { }
    QByteArrayView view() const { return QByteArrayView(begin, end); }
};

// Why a line whose values hold `bytes` together is refused; empty when it is not.
QString tooManyValueBytes(int line, qsizetype bytes)
{
    if (bytes <= SkinLimits::MaxValueBytesPerLine)
        return {};
    return QStringLiteral("line %1 holds more than %2 bytes of values, far more than any line of a skin.")
        .arg(line)
        .arg(SkinLimits::MaxValueBytesPerLine);
}

// Why the line that holds one more `keyword` line than a `holder` ("skin", "page",
// "popup") may hold is refused.
QString oneLineTooMany(int line, QByteArrayView keyword, const QString &holder, int limit, const QString &what)
{
    return QStringLiteral("line %1 is one %2 line too many; a %3 holds at most %4 %5.")
        .arg(line)
        .arg(QLatin1String(keyword.data(), keyword.size()), holder)
        .arg(limit)
        .arg(what);
}

// Calls `handle(line, number)` with every line, numbered from 1; a carriage return, a
// line feed or both end a line. `handle` returns why it refuses a line, empty to go on.
// Reading stops at the first line refused and returns why.
//
// The next of each line end is searched with memchr and kept until it is passed, so
// that the bytes are not looked at one by one.
template<typename Handler>
QString forEachLine(QByteArray &bytes, Handler handle)
{
    char *const data = bytes.data();
    const qsizetype size = bytes.size();
    const auto next = [&](char c, qsizetype from) {
        const void *found = std::memchr(data + from, c, size_t(size - from));
        return found ? static_cast<const char *>(found) - data : size;
    };
    qsizetype nextCr = -1;
    qsizetype nextLf = -1;
    qsizetype begin = 0;
    for (int number = 1; begin < size; ++number) {
        if (nextCr < begin)
            nextCr = next('\r', begin);
        if (nextLf < begin)
            nextLf = next('\n', begin);
        qsizetype end = std::min(nextCr, nextLf);
        const QString refusal = handle(Span(data + begin, data + end), number);
        if (!refusal.isEmpty())
            return refusal;
        if (end + 1 < size && data[end] == '\r' && data[end + 1] == '\n')
            ++end;
        begin = end + 1;
    }
    return {};
}

bool isSlash(char c)
{
    return c == '/' || c == '\\';
}

// Bit k set: value k is a path.
using PathColumns = quint64;

bool isPathColumn(PathColumns pathColumns, int column)
{
    return column < std::numeric_limits<PathColumns>::digits && (pathColumns >> column) & 1;
}

// Calls `take(index, value)` for the values of a line: split at "," into at most
// `maxValues` values (the last one keeps the rest, so that a quoted text with a comma
// in the last column survives), each as the file holds it with every double quote
// removed and then blanks trimmed; in a path "/" and "\" become ":", which separates
// folders in the model. Quotes are dropped from the ends together with the blanks,
// since removing them first would have made those blanks the ends.
//
// This is the inner loop of reading a skin. Values are cleaned where they lie, and one
// look at every byte finds the comma that ends a value, counts its quotes and turns its
// slashes; only a value with a quote inside is looked at again.
template<typename Taker>
void forEachValue(Span text, int maxValues, PathColumns pathColumns, Taker take)
{
    char *piece = text.begin;
    for (int index = 0;; ++index) {
        const bool isLast = index == maxValues - 1;
        const bool isPath = isPathColumn(pathColumns, index);
        int quotes = 0;
        char *stop = piece;
        for (; stop != text.end && (isLast || *stop != ','); ++stop) {
            quotes += *stop == '"';
            if (isPath && isSlash(*stop))
                *stop = ':';
        }

        // From here `quotes` counts the quotes left between `begin` and `end`.
        const auto isEdge = [&](char c) { return isBlank(c) || (quotes > 0 && c == '"'); };
        char *begin = piece;
        char *end = stop;
        for (; begin < end && isEdge(*begin); ++begin)
            quotes -= *begin == '"';
        for (; end > begin && isEdge(end[-1]); --end)
            quotes -= end[-1] == '"';
        if (quotes > 0)
            end = std::remove(begin, end, '"');
        take(index, QByteArrayView(begin, end));

        if (stop == text.end)
            return;
        piece = stop + 1;
    }
}

// The value of a line that holds a single one.
QByteArray singleValue(Span text, bool isPath)
{
    QByteArray value;
    forEachValue(text, 1, isPath ? 1 : 0, [&](int, QByteArrayView cleaned) { value = cleaned.toByteArray(); });
    return value;
}

// Calls `take(index, value)` for the values after a keyword of the main skin file; the
// first "=" goes wherever it is. Returns the bytes of the values together.
template<typename Taker>
qsizetype forEachMainSkinValue(QByteArrayView line, QByteArrayView keyword, int maxValues, PathColumns pathColumns,
                               Taker take)
{
    QByteArray rest = line.sliced(keyword.size()).toByteArray();
    const qsizetype equals = rest.indexOf('=');
    if (equals >= 0)
        rest.remove(equals, 1);
    qsizetype bytes = 0;
    forEachValue(Span(rest), maxValues, pathColumns, [&](int index, QByteArrayView value) {
        bytes += value.size();
        take(index, value);
    });
    return bytes;
}

// Reads the main skin file's lines into `skin` and counts the TITLE, AUTHOR and COMMENT
// values, which tell a skin from any other file. Returns why the file is refused, empty
// when it is not.
QString readMainSkinLines(Skin &skin, QByteArray &bytes, int &identityValues)
{
    identityValues = 0;
    return forEachLine(bytes, [&](Span span, int number) {
        const QByteArrayView line = trimmed(span.view());
        // The last value counts; all of them tell a skin.
        const auto readIdentity = [&](QByteArrayView keyword, QByteArray &target) {
            const auto take = [&](int, QByteArrayView value) {
                target = value.toByteArray();
                ++identityValues;
            };
            return tooManyValueBytes(number, forEachMainSkinValue(line, keyword, Unlimited, 0, take));
        };
        const auto readPageRow = [&](QByteArrayView keyword, QList<PageRow> &rows, int limit, const QString &what) {
            if (rows.size() >= limit)
                return oneLineTooMany(number, keyword, QStringLiteral("skin"), limit, what);
            QList<QByteArray> values(PageColumn::Count);
            const auto take = [&](int index, QByteArrayView value) { values[index] = value.toByteArray(); };
            const qsizetype valueBytes =
                forEachMainSkinValue(line, keyword, PageColumn::Count, PathColumns(1) << PageColumn::File, take);
            rows.append(PageRow{values.at(PageColumn::Number), values.at(PageColumn::File),
                                values.at(PageColumn::Name)});
            return tooManyValueBytes(number, valueBytes);
        };

        if (beginsWithKeyword(line, "TITLE"))
            return readIdentity("TITLE", skin.SkinTitle);
        if (beginsWithKeyword(line, "AUTHOR"))
            return readIdentity("AUTHOR", skin.SkinAuthor);
        if (beginsWithKeyword(line, "COMMENT"))
            return readIdentity("COMMENT", skin.SkinComment);
        if (beginsWithKeyword(line, "UICOLORS")) {
            skin.isSkinUIColors = true;
            const auto take = [&](int index, QByteArrayView value) { skin.SkinUIColors[index] = value.toByteArray(); };
            return tooManyValueBytes(number, forEachMainSkinValue(line, "UICOLORS", Skin::UIColorCount, 0, take));
        }
        if (beginsWithKeyword(line, "PAGE"))
            return readPageRow("PAGE", skin.PageProperties, SkinLimits::MaxPages, QStringLiteral("pages"));
        if (beginsWithKeyword(line, "POPUP"))
            return readPageRow("POPUP", skin.PopUpProperties, SkinLimits::MaxPopups, QStringLiteral("popups"));
        return QString();
    });
}

// Reads page or popup files into planes of the given element tables. The n-th line of a
// record keyword fills slot n; tables grow past their usual slot count rather than lose
// a line, up to SkinLimits::MaxSlots.
class PlaneReader
{
public:
    PlaneReader(Skin &skin, Surface surface)
        : m_surface(surface)
    {
        const QList<const ElementKind *> &kinds = ElementKinds::inFileOrder(surface);
        m_targets.reserve(size_t(kinds.size()));
        for (const ElementKind *kind : kinds) {
            const RecordFormat &format = *kind->format;
            PathColumns pathColumns = 0;
            for (const int column : format.pathColumns)
                pathColumns |= PathColumns(1) << column;
            m_targets.push_back({format.keyword, format.columnCount, pathColumns, &skin.table(*kind), -1});
        }
    }

    // `bytes` are the file's and get changed while its values are cleaned. Returns why
    // the file is refused, empty when it is not; a file refused leaves its plane empty.
    QString read(int plane, QByteArray &bytes, QByteArray *fullscreen, QByteArray &background)
    {
        for (Target &target : m_targets)
            target.lastSlot = -1;
        const QString refusal = forEachLine(bytes, [&](Span line, int number) {
            const qsizetype equals = line.view().indexOf('=');
            if (equals < 0)
                return QString();
            const QByteArrayView keyword = trimmed(QByteArrayView(line.begin, equals));
            const Span text(line.begin + equals + 1, line.end);
            if (fullscreen && sameKeyword(keyword, "FULLSCREEN")) {
                *fullscreen = singleValue(text, false);
                return tooManyValueBytes(number, fullscreen->size());
            } else if (sameKeyword(keyword, "BACKGROUND")) {
                background = singleValue(text, true);
                return tooManyValueBytes(number, background.size());
            } else if (Target *target = targetFor(keyword)) {
                if (target->lastSlot + 1 >= SkinLimits::MaxSlots) {
                    return oneLineTooMany(number, target->keyword, surfaceWord(m_surface), SkinLimits::MaxSlots,
                                          QLatin1String(target->keyword.data(), target->keyword.size())
                                              + QStringLiteral(" lines"));
                }
                const int slot = ++target->lastSlot;
                qsizetype valueBytes = 0;
                forEachValue(text, target->columnCount, target->pathColumns, [&](int column, QByteArrayView value) {
                    valueBytes += value.size();
                    target->table->setValue(plane, slot, column, value);
                });
                return tooManyValueBytes(number, valueBytes);
            }
            return QString();
        });
        if (!refusal.isEmpty()) {
            for (Target &target : m_targets)
                target.table->clearPlane(plane);
            if (fullscreen)
                fullscreen->clear();
            background.clear();
        }
        return refusal;
    }

private:
    struct Target
    {
        QByteArrayView keyword;
        int columnCount;
        PathColumns pathColumns;
        ElementTable *table;
        int lastSlot;
    };

    // Records of one kind stand together in a file, so the kind of the previous record
    // is tried first.
    Target *targetFor(QByteArrayView keyword)
    {
        if (m_recent && sameKeyword(keyword, m_recent->keyword))
            return m_recent;
        for (Target &target : m_targets) {
            if (sameKeyword(keyword, target.keyword))
                return m_recent = &target;
        }
        return nullptr;
    }

    Surface m_surface;
    std::vector<Target> m_targets;
    Target *m_recent = nullptr;
};

Result refused(const QString &why)
{
    return Result::failure(QStringLiteral("Attention:"), why);
}

QString tooLarge()
{
    return QStringLiteral("it is larger than %1 MiB, far more than any skin file holds.")
        .arg(SkinReader::MaxFileSize / (1024 * 1024));
}

QString planeFilesTooLarge()
{
    return QStringLiteral("it would bring the page and popup files read to more than %1 MiB together, far more "
                          "than any skin holds.")
        .arg(SkinLimits::MaxPlaneFileBytes / (1024 * 1024));
}

// Why a skin file is not opened; empty when it may be. Only a regular file is: opening
// a FIFO waits for a writer that may never come, and a device such as /dev/zero never
// ends. The checks follow symbolic links, and none of them opens the file.
QString refusalBeforeOpening(const HostFile::Status &info)
{
    if (!info.exists)
        return QStringLiteral("it does not exist.");
    if (info.isDir)
        return QStringLiteral("it is a folder.");
    if (!info.isFile)
        return QStringLiteral("it is not a regular file.");
    if (info.size > SkinReader::MaxFileSize)
        return tooLarge();
    return {};
}

// The bytes of a main, page or popup file, or why they were not read. At most one byte
// more than the limit is read, so a file that grows meanwhile cannot fill the memory.
QString readSkinFile(const QString &path, QByteArray &bytes)
{
    const QString refusal = refusalBeforeOpening(HostFile::status(path));
    if (!refusal.isEmpty())
        return refusal;
    QFile file;
    const QString unopened = HostFile::openForReading(file, path);
    if (!unopened.isEmpty())
        return unopened;
    bytes = file.read(SkinReader::MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (bytes.size() > SkinReader::MaxFileSize)
        return tooLarge();
    return {};
}

} // namespace

int SkinReader::progressPercent(int index, int lastIndex)
{
    if (lastIndex <= 0)
        return 0;
    return int(qint64(100) * index / lastIndex);
}

Result SkinReader::readMainSkinFile(const QString &mainSkinFilePath, Skin &skin, const Progress &progress)
{
    const QFileInfo info(mainSkinFilePath);
    if (progress)
        progress(info.fileName(), 0);
    const auto notRead = [&](const QString &why) {
        return refused(QStringLiteral("The skin file \"%1\" could not be read: %2")
                           .arg(QDir::toNativeSeparators(info.absoluteFilePath()), why));
    };

    Skin read;
    // The limits keep a skin far smaller than any machine's memory; should it run out
    // all the same, the skin that is open stays open.
    try {
        QByteArray bytes;
        QString refusal = readSkinFile(mainSkinFilePath, bytes);
        if (!refusal.isEmpty())
            return notRead(refusal);
        read.setMainSkinFile(mainSkinFilePath);
        int identityValues = 0;
        refusal = readMainSkinLines(read, bytes, identityValues);
        if (!refusal.isEmpty())
            return notRead(refusal);
        if (identityValues < MinimumSkinValues)
            return refused(QString::fromLatin1(NotASkin));
        read.sizePageTables();
        read.sizePopupTables();
        qint64 planeFileBytes = 0;
        readPlaneFiles(read, Surface::Page, progress, planeFileBytes);
        readPlaneFiles(read, Surface::Popup, progress, planeFileBytes);
    } catch (const std::bad_alloc &) {
        return notRead(QStringLiteral("there is not enough memory."));
    }
    skin = std::move(read);
    return {};
}

void SkinReader::readPlaneFiles(Skin &skin, Surface surface, const Progress &progress, qint64 &planeFileBytes)
{
    const QList<PageRow> &rows = skin.rows(surface);
    QList<bool> &loadingErrors = skin.loadingErrors(surface);
    QList<QByteArray> &backgrounds = skin.backgrounds(surface);
    // Popups have no full-screen mode.
    QList<QByteArray> *fullscreen = surface == Surface::Page ? &skin.FullscreenProperties : nullptr;
    PlaneReader reader(skin, surface);
    const int last = int(rows.size()) - 1;
    for (int plane = 0; plane <= last; ++plane) {
        const QByteArray &file = rows.at(plane).File;
        // A file outside is never read, however it is named: the row stays as it is and
        // is written back unchanged, and saving never writes there either.
        const bool outside = SkinPaths::leavesSkinFolder(skin.AbsolutPathToSkin, file);
        if (progress) {
            const QString name = QString::fromLatin1(file);
            progress(outside ? name + QStringLiteral(" (outside the skin folder)") : name, progressPercent(plane, last));
        }
        QByteArray bytes;
        if (outside || !readSkinFile(SkinPaths::hostPath(skin.AbsolutPathToSkin, file), bytes).isEmpty()) {
            loadingErrors[plane] = true;
            continue;
        }
        const QString refusal = bytes.size() > SkinLimits::MaxPlaneFileBytes - planeFileBytes
            ? planeFilesTooLarge()
            : reader.read(plane, bytes, fullscreen ? &(*fullscreen)[plane] : nullptr, backgrounds[plane]);
        if (refusal.isEmpty()) {
            planeFileBytes += bytes.size();
            continue;
        }
        loadingErrors[plane] = true;
        if (progress) {
            progress(QStringLiteral("%1 was not read: %2").arg(QString::fromLatin1(file), refusal),
                     progressPercent(plane, last));
        }
    }
}
