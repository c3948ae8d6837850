#include "skinwriter.h"

#include "filebytes.h"
#include "hostfile.h"
#include "safefilewriter.h"
#include "skinlimits.h"
#include "skinpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// A file within the limits of its lines never grows too large to be read again: a page
// file holds a FULLSCREEN and a BACKGROUND line and records of its kinds, a popup file
// fewer, and the main skin file four lines and the rows of its pages and popups. A line
// holds its keyword ("POPUP_BEHAVIOUR" is the longest), "=", its values, at most 11,
// each perhaps quoted and after a comma, and its line end.
constexpr qint64 LongestLine = 15 + 1 + SkinLimits::MaxValueBytesPerLine + 11 * 3 + 1;
constexpr int PageKinds = int(KindId::PPic);
static_assert((PageKinds * qint64(SkinLimits::MaxSlots) + 2) * LongestLine <= SkinLimits::MaxFileSize);
static_assert((KindCount - PageKinds) <= PageKinds);
static_assert((SkinLimits::MaxPages + SkinLimits::MaxPopups + 4) * LongestLine <= SkinLimits::MaxFileSize);

// Builds the lines of one file, each ending with a carriage return, and notes the
// first line that reading would not take back as it is: a value that holds a line end,
// which would split its line in two, or values longer than a skin's lines may hold.
// A save builds every file of the skin to compare it with the disk, so values are
// appended without a copy or an allocation of their own.
class LineBuilder
{
public:
    // Keywords are string literals or the record formats' own, which outlive the builder.
    void begin(QByteArrayView keyword)
    {
        m_keyword = keyword;
        m_lineStart = m_size;
        ++m_lineNumber;
        m_lineValueBytes = 0;
        put(keyword);
        put('=');
        m_firstValue = true;
    }
    void raw(QByteArrayView value)
    {
        separate();
        putValue(value);
    }
    void quoted(QByteArrayView value)
    {
        separate();
        put('"');
        putValue(value);
        put('"');
    }
    void path(QByteArrayView value)
    {
        separate();
        put('"');
        const size_t start = m_size;
        putValue(value); // may move the room: positions, not pointers, from before it
        char *const end = m_bytes.data() + m_size;
        for (char *colon = m_bytes.data() + start;
             (colon = static_cast<char *>(std::memchr(colon, ':', size_t(end - colon))));)
            *colon++ = '/';
        put('"');
    }
    void end()
    {
        checkLineBreaks();
        if (m_problem.isEmpty() && m_lineValueBytes > SkinLimits::MaxValueBytesPerLine) {
            m_problem = QStringLiteral("its line %1 (%2) would hold more than %3 bytes of values, more than a skin "
                                       "may hold.")
                            .arg(m_lineNumber)
                            .arg(QString::fromLatin1(m_keyword))
                            .arg(SkinLimits::MaxValueBytesPerLine);
        }
        put('\r');
    }

    QByteArrayView bytes() const { return QByteArrayView(m_bytes.data(), qsizetype(m_size)); }
    // Why the file must not be written; empty when it may.
    const QString &problem() const { return m_problem; }

private:
    void separate()
    {
        if (!m_firstValue)
            put(',');
        m_firstValue = false;
    }
    void putValue(QByteArrayView value)
    {
        m_lineValueBytes += value.size();
        put(value);
    }
    // The next `count` bytes of the file, to be filled; the room grows by doubling.
    char *extend(size_t count)
    {
        if (count > m_bytes.size() - m_size)
            m_bytes.resize(std::max({m_bytes.size() * 2, m_size + count, size_t(4096)}));
        char *const at = m_bytes.data() + m_size;
        m_size += count;
        return at;
    }
    void put(char c) { *extend(1) = c; }
    void put(QByteArrayView text)
    {
        if (!text.isEmpty())
            std::memcpy(extend(size_t(text.size())), text.data(), size_t(text.size()));
    }
    // Keywords, separators and quotes hold no line break, so a line break in the line so
    // far lies in one of its values; looking once per line is cheaper than per value.
    void checkLineBreaks()
    {
        const char *line = m_bytes.data() + m_lineStart;
        const size_t length = m_size - m_lineStart;
        if (!m_problem.isEmpty() || (!std::memchr(line, '\r', length) && !std::memchr(line, '\n', length)))
            return;
        m_problem = QStringLiteral("a value on its line %1 (%2) holds a line break.")
                        .arg(m_lineNumber)
                        .arg(QString::fromLatin1(m_keyword));
    }

    std::string m_bytes; // room for the file, of which the first m_size bytes are built
    size_t m_size = 0;
    QByteArrayView m_keyword;
    size_t m_lineStart = 0;
    int m_lineNumber = 0;
    qsizetype m_lineValueBytes = 0;
    QString m_problem;
    bool m_firstValue = true;
};

void appendRecords(LineBuilder &out, const ElementTable &table, const RecordFormat &format, int plane, int keyColumn)
{
    // How each column is written, looked up once per table rather than once per value.
    enum class Style : char { Raw, Path, Quoted };
    QVarLengthArray<Style, 32> styles;
    for (int column = 0; column < format.columnCount; ++column)
        styles.append(format.isRaw(column) ? Style::Raw : format.isPath(column) ? Style::Path : Style::Quoted);
    for (int slot = 0; slot < table.slotCount(); ++slot) {
        if (!table.isUsed(plane, slot, keyColumn))
            continue;
        out.begin(format.keyword);
        for (int column = 0; column < format.columnCount; ++column) {
            const QByteArrayView value = table.valueView(plane, slot, column);
            switch (styles[column]) {
            case Style::Raw:
                out.raw(value);
                break;
            case Style::Path:
                out.path(value);
                break;
            case Style::Quoted:
                out.quoted(value);
                break;
            }
        }
        out.end();
    }
}

void appendKind(LineBuilder &out, const Skin &skin, const ElementKind &kind, int plane)
{
    appendRecords(out, skin.table(kind), *kind.format, plane, kind.writtenWhenSet);
}

void appendPageRow(LineBuilder &out, const char *keyword, const PageRow &row)
{
    out.begin(keyword);
    out.raw(row.Number);
    out.path(row.File);
    out.quoted(row.Name);
    out.end();
}

LineBuilder buildMainSkinFile(const Skin &skin)
{
    LineBuilder out;
    const auto quotedLine = [&out](const char *keyword, const QByteArray &value) {
        out.begin(keyword);
        out.quoted(value);
        out.end();
    };
    quotedLine("TITLE", skin.SkinTitle);
    quotedLine("AUTHOR", skin.SkinAuthor);
    quotedLine("COMMENT", skin.SkinComment);
    if (skin.isSkinUIColors) {
        out.begin("UICOLORS");
        for (int k = 0; k < Skin::UIColorCount; ++k)
            out.quoted(skin.SkinUIColors.value(k));
        out.end();
    }
    for (const PageRow &row : skin.PageProperties)
        appendPageRow(out, "PAGE", row);
    for (const PageRow &row : skin.PopUpProperties)
        appendPageRow(out, "POPUP", row);
    return out;
}

LineBuilder buildPageFile(const Skin &skin, int page)
{
    LineBuilder out;
    out.begin("FULLSCREEN");
    out.raw(skin.FullscreenProperties.value(page));
    out.end();
    out.begin("BACKGROUND");
    out.path(skin.BackgroundProperties.value(page));
    out.end();
    for (const ElementKind *kind : ElementKinds::inFileOrder(Surface::Page))
        appendKind(out, skin, *kind, page);
    return out;
}

LineBuilder buildPopupFile(const Skin &skin, int popup)
{
    const QList<const ElementKind *> &kinds = ElementKinds::inFileOrder(Surface::Popup);
    LineBuilder out;
    appendKind(out, skin, *kinds.at(0), popup); // LOCATION
    out.begin("BACKGROUND");
    out.path(skin.PopupBackgroundProperties.value(popup));
    out.end();
    for (int k = 1; k < kinds.size(); ++k) // POPUP_BEHAVIOUR, then the elements
        appendKind(out, skin, *kinds.at(k), popup);
    return out;
}

// A file that already holds exactly these bytes is left alone: it keeps its time, and a
// save that changed one page costs one flush to disk instead of one per file.
Result writeChanged(const QString &path, QByteArrayView bytes)
{
    if (FileBytes::equal(path, bytes))
        return {};
    return SafeFileWriter::write(path, bytes.toByteArray());
}

QString quotedText(const QByteArray &value)
{
    return QLatin1Char('"') + QString::fromLatin1(value) + QLatin1Char('"');
}

// One save: which resolved file belongs to whom, and what went wrong.
class SaveRun
{
public:
    explicit SaveRun(Skin &skin)
        : m_skin(skin)
    {
    }

    Result run()
    {
        if (!QDir::isAbsolutePath(m_skin.AbsolutPathToSkin) || !QFileInfo(m_skin.AbsolutPathToSkin).isDir()) {
            m_problems << QStringLiteral("The skin folder \"%1\" does not exist; nothing was saved.")
                              .arg(QDir::toNativeSeparators(m_skin.AbsolutPathToSkin));
            return result();
        }
        const bool mainClaimed = claimMainSkinFile();
        const QList<int> pages = claimPlaneFiles(m_skin.PageProperties, QStringLiteral("page"));
        const QList<int> popups = claimPlaneFiles(m_skin.PopUpProperties, QStringLiteral("popup"));
        deleteRemovedFiles();
        for (int page : pages)
            writePlane(m_skin.PageProperties.at(page), QStringLiteral("page"), buildPageFile(m_skin, page),
                       m_skin.PageLoadingError, page);
        for (int popup : popups)
            writePlane(m_skin.PopUpProperties.at(popup), QStringLiteral("popup"), buildPopupFile(m_skin, popup),
                       m_skin.PopupLoadingError, popup);
        if (mainClaimed)
            writeMainSkinFile();
        return result();
    }

private:
    QString mainSkinFilePath() const { return m_skin.AbsolutPathToSkin + m_skin.MainSkinFile; }

    Result result() const
    {
        if (m_problems.isEmpty())
            return {};
        return Result::failure(QStringLiteral("The skin was not saved completely:"),
                               m_problems.join(QLatin1Char('\n')));
    }

    static QString describe(const PageRow &row, const QString &kind)
    {
        return QStringLiteral("The %1 %2 (file %3)").arg(kind, quotedText(row.Name), quotedText(row.File));
    }

    bool claimMainSkinFile()
    {
        const Result safe = SkinPaths::checkWritableRelativePath(m_skin.AbsolutPathToSkin, m_skin.MainSkinFile);
        if (!safe.ok()) {
            m_problems << QStringLiteral("The main skin file was not saved: %1").arg(safe.text());
            return false;
        }
        m_owners.insert(SkinPaths::resolvedPath(mainSkinFilePath()), QStringLiteral("the main skin file"));
        return true;
    }

    // The rows whose files may be written: safe, and not already another one's file.
    QList<int> claimPlaneFiles(const QList<PageRow> &rows, const QString &kind)
    {
        QList<int> claimed;
        for (int i = 0; i < rows.size(); ++i) {
            const PageRow &row = rows.at(i);
            const Result safe = SkinPaths::checkWritableFile(m_skin.AbsolutPathToSkin, row.File);
            if (!safe.ok()) {
                m_problems << QStringLiteral("%1 was not saved: %2").arg(describe(row, kind), safe.text());
                continue;
            }
            const QString resolved = SkinPaths::resolvedPath(SkinPaths::hostPath(m_skin.AbsolutPathToSkin, row.File));
            const QString owner = m_owners.value(resolved);
            if (!owner.isEmpty()) {
                m_problems << QStringLiteral("%1 was not saved: its file is also the file of %2.")
                                  .arg(describe(row, kind), owner);
                continue;
            }
            m_owners.insert(resolved, QStringLiteral("the %1 %2").arg(kind, quotedText(row.Name)));
            claimed << i;
        }
        return claimed;
    }

    // A file that this save writes anyway is left in place, so that a failed write
    // still leaves its previous version.
    void deleteRemovedFiles()
    {
        for (const QByteArray &entry : std::as_const(m_skin.DeleteFiles)) {
            const Result safe = SkinPaths::checkWritableFile(m_skin.AbsolutPathToSkin, entry);
            if (!safe.ok()) {
                m_problems << QStringLiteral("The file of a removed page or popup was not deleted: %1").arg(safe.text());
                continue;
            }
            const QString path = SkinPaths::hostPath(m_skin.AbsolutPathToSkin, entry);
            if (!m_owners.contains(SkinPaths::resolvedPath(path)))
                HostFile::remove(path); // a file that is not there or stays is passed over
        }
    }

    void writePlane(const PageRow &row, const QString &kind, const LineBuilder &built, QList<bool> &loadingErrors,
                    int index)
    {
        if (!built.problem().isEmpty()) {
            m_problems << QStringLiteral("%1 was not saved: %2").arg(describe(row, kind), built.problem());
            return;
        }
        const QString path = SkinPaths::hostPath(m_skin.AbsolutPathToSkin, row.File);
        // A file the reader refused (too large, not a regular file) was shown empty: writing
        // that empty page over it would lose whatever it holds.
        const bool refusedAtReading = index < loadingErrors.size() && loadingErrors.at(index);
        const HostFile::Status existing = HostFile::status(path);
        if (refusedAtReading && (existing.exists || existing.isSymLink)) {
            m_problems << QStringLiteral("%1 was not saved: its file could not be read when the skin was opened, "
                                         "so it is kept as it is.")
                              .arg(describe(row, kind));
            return;
        }
        // Reading takes so many bytes of page and popup files and refuses the rest.
        if (built.bytes().size() > SkinLimits::MaxPlaneFileBytes - m_planeFileBytes) {
            m_problems << QStringLiteral("%1 was not saved: with it the page and popup files would hold more than "
                                         "%2 MiB together, more than a skin may hold.")
                              .arg(describe(row, kind))
                              .arg(SkinLimits::MaxPlaneFileBytes / (1024 * 1024));
            return;
        }
        m_planeFileBytes += built.bytes().size();
        const Result written = writeChanged(path, built.bytes());
        if (!written.ok()) {
            m_problems << QStringLiteral("%1 was not saved. %2").arg(describe(row, kind), written.text());
            return;
        }
        if (index < loadingErrors.size())
            loadingErrors[index] = false;
    }

    void writeMainSkinFile()
    {
        const LineBuilder built = buildMainSkinFile(m_skin);
        if (!built.problem().isEmpty()) {
            m_problems << QStringLiteral("The main skin file \"%1\" was not saved: %2")
                              .arg(m_skin.MainSkinFile, built.problem());
            return;
        }
        const Result written = writeChanged(mainSkinFilePath(), built.bytes());
        if (!written.ok())
            m_problems << written.text();
    }

    Skin &m_skin;
    QStringList m_problems; // one sentence each, naming the file or value
    qint64 m_planeFileBytes = 0; // of the page and popup files written so far
    QHash<QString, QString> m_owners; // resolved host path -> who writes it
};

} // namespace

Result SkinWriter::write(Skin &skin)
{
    return SaveRun(skin).run();
}

QByteArray SkinWriter::arrayToFormatedString(const ElementTable &table, const RecordFormat &format, int plane,
                                             int keyColumn)
{
    LineBuilder out;
    appendRecords(out, table, format, plane, keyColumn);
    return out.bytes().toByteArray();
}

QByteArray SkinWriter::mainSkinFileBytes(const Skin &skin)
{
    return buildMainSkinFile(skin).bytes().toByteArray();
}

QByteArray SkinWriter::pageFileBytes(const Skin &skin, int page)
{
    return buildPageFile(skin, page).bytes().toByteArray();
}

QByteArray SkinWriter::popupFileBytes(const Skin &skin, int popup)
{
    return buildPopupFile(skin, popup).bytes().toByteArray();
}
