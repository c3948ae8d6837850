// Reads a skin folder made from the input: the main skin file, then any number of
// further files (pages, popups), each after a line "@@@@ <path below the skin folder>".
// A skin that reads is saved, read again and saved again: the model must come back as
// it was and the second save must write the same bytes as the first.

#include "document/elementkinds.h"
#include "document/skin.h"
#include "document/skinreader.h"
#include "document/skinwriter.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

const QByteArray FileSeparator = "\n@@@@ ";
const QString MainSkinFileName = QStringLiteral("skin.txt");
constexpr int MaxFiles = 64;

// A path the fuzzer may name: plain relative names, nothing that climbs out.
bool isSafeRelativePath(const QByteArray &path)
{
    if (path.isEmpty() || path.size() > 80 || path.startsWith('/') || path.endsWith('/'))
        return false;
    for (const char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
            || c == '-' || c == '.' || c == '/';
        if (!plain)
            return false;
    }
    for (const QByteArray &part : path.split('/')) {
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    }
    return path != MainSkinFileName.toLatin1();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Writes the main skin file and the further files of the input into `folder`.
void unpack(const QByteArray &input, const QString &folder)
{
    qsizetype separator = input.indexOf(FileSeparator);
    writeFile(folder + MainSkinFileName, input.left(separator < 0 ? input.size() : separator));
    for (int files = 0; separator >= 0 && files < MaxFiles; ++files) {
        const qsizetype nameBegin = separator + FileSeparator.size();
        const qsizetype nameEnd = input.indexOf('\n', nameBegin);
        if (nameEnd < 0)
            return;
        separator = input.indexOf(FileSeparator, nameEnd);
        const qsizetype end = separator < 0 ? input.size() : separator;
        const QByteArray name = input.mid(nameBegin, nameEnd - nameBegin);
        if (isSafeRelativePath(name))
            writeFile(folder + QString::fromLatin1(name), input.mid(nameEnd + 1, end - nameEnd - 1));
    }
}

// Every file below `folder` and its bytes.
QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(file.fileName(), file.readAll());
    }
    return files;
}

QByteArray shown(const QByteArray &value)
{
    return '"' + value.toPercentEncoding(" :/,=") + '"';
}

void describeRows(QList<QByteArray> &lines, const char *what, const QList<PageRow> &rows,
                  const QList<bool> &loadingErrors)
{
    for (int i = 0; i < rows.size(); ++i) {
        const PageRow &row = rows.at(i);
        lines << what + QByteArray::number(i) + ": " + shown(row.Number) + ' ' + shown(row.File) + ' '
                + shown(row.Name) + (loadingErrors.value(i) ? " not read" : "");
    }
}

// What a save keeps of a skin, one line per value: the elements of each page and popup
// are numbered in order, since the files hold no slot numbers and a save leaves out the
// slots that hold no element.
QList<QByteArray> savedContent(const Skin &skin)
{
    QList<QByteArray> lines;
    lines << "title " + shown(skin.SkinTitle) << "author " + shown(skin.SkinAuthor)
          << "comment " + shown(skin.SkinComment);
    if (skin.isSkinUIColors) {
        QByteArray colours = "colours";
        for (const QByteArray &colour : skin.SkinUIColors)
            colours += ' ' + shown(colour);
        lines << colours;
    }
    describeRows(lines, "page ", skin.PageProperties, skin.PageLoadingError);
    describeRows(lines, "popup ", skin.PopUpProperties, skin.PopupLoadingError);
    for (int page = 0; page < skin.PageProperties.size(); ++page) {
        lines << "page " + QByteArray::number(page) + " fullscreen " + shown(skin.FullscreenProperties.value(page))
                + " background " + shown(skin.BackgroundProperties.value(page));
    }
    for (int popup = 0; popup < skin.PopUpProperties.size(); ++popup) {
        lines << "popup " + QByteArray::number(popup) + " background "
                + shown(skin.PopupBackgroundProperties.value(popup));
    }
    for (const ElementKind &kind : ElementKinds::all()) {
        const ElementTable &table = skin.table(kind);
        for (int plane = 0; plane < table.planeCount(); ++plane) {
            int element = 0;
            for (int slot = 0; slot < table.slotCount(); ++slot) {
                if (!table.isUsed(plane, slot, kind.writtenWhenSet))
                    continue;
                QByteArray line = kind.format->keyword + ' ' + QByteArray::number(plane) + '.'
                    + QByteArray::number(element++) + ':';
                for (const QByteArray &value : table.record(plane, slot))
                    line += ' ' + shown(value);
                lines << line;
            }
        }
    }
    return lines;
}

[[noreturn]] void fail(const char *what, const QByteArray &detail = {})
{
    std::fprintf(stderr, "fuzz_skinfiles: %s\n%s\n", what, detail.constData());
    std::abort();
}

void compareContent(const QList<QByteArray> &first, const QList<QByteArray> &second)
{
    for (qsizetype i = 0; i < qMax(first.size(), second.size()); ++i) {
        if (first.value(i) != second.value(i))
            fail("the skin read back differs from the one saved", "saved:   " + first.value(i) + "\nread back: " + second.value(i));
    }
}

void compareFiles(const QMap<QString, QByteArray> &first, const QMap<QString, QByteArray> &second)
{
    if (first.keys() != second.keys())
        fail("the second save wrote other files than the first");
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        if (second.value(it.key()) != it.value())
            fail("the second save wrote other bytes than the first", it.key().toLocal8Bit());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        fail("no temporary folder");
    const QString folder = dir.path() + QLatin1Char('/');
    unpack(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), folder);
    const QString mainSkinFile = folder + MainSkinFileName;

    Skin first;
    if (!SkinReader::readMainSkinFile(mainSkinFile, first).ok())
        return 0;
    // A skin the writer refuses in part (a page file that is also another's, a path out
    // of the folder) is not saved whole, so there is nothing to compare.
    if (!SkinWriter::write(first).ok())
        return 0;
    const QMap<QString, QByteArray> firstFiles = filesBelow(folder);

    Skin second;
    const Result readBack = SkinReader::readMainSkinFile(mainSkinFile, second);
    if (!readBack.ok())
        fail("a saved skin could not be read back", readBack.text().toLocal8Bit());
    compareContent(savedContent(first), savedContent(second));
    const Result secondSave = SkinWriter::write(second);
    if (!secondSave.ok())
        fail("a skin read back could not be saved", secondSave.text().toLocal8Bit());
    compareFiles(firstFiles, filesBelow(folder));
    return 0;
}
