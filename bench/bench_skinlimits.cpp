// Opens the largest skins the limits of SkinLimits allow, and skins that go past them,
// and prints for each the time to open it and the memory that takes: the peak while
// reading and what the skin read keeps. Linux only: each skin is read in a process of
// its own, and the figures come from its /proc/self/status.

#include "document/elementkinds.h"
#include "document/skinlimits.h"
#include "document/skinreader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

using namespace SkinLimits;

namespace {

// A field of /proc/self/status ("VmRSS", "VmHWM") in MiB; -1 when it cannot be read.
double statusMiB(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

// From here VmHWM is the peak since now.
void resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A record whose values hold `valueBytes` together: a value per column, the last one
// lengthened.
QByteArray recordLine(const RecordFormat &format, int valueBytes)
{
    QByteArray line = format.keyword + '=';
    for (int column = 1; column < format.columnCount; ++column)
        line += "1,";
    return line + QByteArray(std::max(1, valueBytes - format.columnCount + 1), 'x') + '\r';
}

// `records` lines of every kind of the surface, each with `valueBytes` of values.
QByteArray planeFile(Surface surface, int records, int valueBytes)
{
    QByteArray bytes = surface == Surface::Page ? "FULLSCREEN=0\rBACKGROUND=\"Bitmaps/bg.bmp\"\r"
                                                : "BACKGROUND=\"Bitmaps/bg.bmp\"\r";
    for (const ElementKind *kind : ElementKinds::inFileOrder(surface)) {
        for (int record = 0; record < records; ++record)
            bytes += recordLine(*kind->format, valueBytes);
    }
    return bytes;
}

QByteArray mainFile(const QList<QByteArray> &pageFiles, const QList<QByteArray> &popupFiles)
{
    QByteArray bytes = "TITLE=\"Limits\"\rAUTHOR=\"Morvanta\"\rCOMMENT=\"Bench\"\r";
    for (int i = 0; i < pageFiles.size(); ++i)
        bytes += "PAGE=" + QByteArray::number(i) + ",\"" + pageFiles.at(i) + "\",\"P\"\r";
    for (int i = 0; i < popupFiles.size(); ++i)
        bytes += "POPUP=" + QByteArray::number(i) + ",\"" + popupFiles.at(i) + "\",\"Q\"\r";
    return bytes;
}

size_t cells(const Skin &skin)
{
    size_t count = 0;
    for (const ElementKind &kind : ElementKinds::all())
        count += skin.table(kind).cellCount();
    return count;
}

void measureHere(const char *what, const QString &main)
{
    const double before = statusMiB("VmRSS");
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    Skin skin;
    const Result result = SkinReader::readMainSkinFile(main, skin);
    const double elapsed = timer.nsecsElapsed() / 1e6;
    const double peak = statusMiB("VmHWM") - before;
    const double kept = statusMiB("VmRSS") - before;
    std::printf("%s\n  %s, %d of %d pages and %d of %d popups read, %zu cells\n"
                "  %8.1f ms   peak %7.1f MiB   kept %7.1f MiB\n",
                what, result.ok() ? "opened" : "refused", int(skin.PageLoadingError.count(false)),
                int(skin.PageProperties.size()), int(skin.PopupLoadingError.count(false)),
                int(skin.PopUpProperties.size()), cells(skin), elapsed, peak, kept);
}

// In a child process, so that no memory freed by an earlier reading is used again.
void measure(const char *what, const QString &main)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        measureHere(what, main);
        std::fflush(stdout);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const auto path = [&](const QByteArray &name) { return dir.filePath(QString::fromLatin1(name)); };

    // Every page and popup with MaxSlots records of every kind, the values as long as
    // lets all their files together stay within MaxPlaneFileBytes.
    const qint64 perPlane = MaxPlaneFileBytes / (MaxPages + MaxPopups);
    const auto filling = [&](Surface surface) {
        const int records = MaxSlots * int(ElementKinds::inFileOrder(surface).size());
        int valueBytes = int(perPlane / records);
        QByteArray bytes = planeFile(surface, MaxSlots, valueBytes);
        valueBytes -= int((bytes.size() - perPlane) / records) + 1;
        return planeFile(surface, MaxSlots, valueBytes);
    };
    const QByteArray page = filling(Surface::Page);
    const QByteArray popup = filling(Surface::Popup);
    QList<QByteArray> pages, popups;
    for (int i = 0; i < MaxPages; ++i) {
        pages << "page_" + QByteArray::number(i);
        write(path(pages.last()), page);
    }
    for (int i = 0; i < MaxPopups; ++i) {
        popups << "popup_" + QByteArray::number(i);
        write(path(popups.last()), popup);
    }
    write(path("largest"), mainFile(pages, popups));
    std::printf("page file %lld bytes, popup file %lld bytes, together %lld of %lld bytes allowed\n",
                qint64(page.size()), qint64(popup.size()), qint64(page.size()) * MaxPages + qint64(popup.size()) * MaxPopups,
                MaxPlaneFileBytes);
    measure("Largest skin: 500 pages and 500 popups, 100 records of every kind on each", path("largest"));

    // One page file at every limit of a file, named by every PAGE row.
    write(path("full"), planeFile(Surface::Page, MaxSlots, MaxValueBytesPerLine));
    write(path("rows_full"), mainFile(QList<QByteArray>(MaxPages, "full"), {}));
    measure("500 PAGE rows naming one page file of 900 lines of 4 KiB (3.5 MiB)", path("rows_full"));

    // One page file past the records a page may hold, named by every PAGE row.
    write(path("past"), planeFile(Surface::Page, 40000, 60).left(3 * 1000 * 1000));
    write(path("rows_past"), mainFile(QList<QByteArray>(MaxPages, "past"), {}));
    measure("500 PAGE rows naming one 3 MB page file past the records a page may hold", path("rows_past"));
    return 0;
}
