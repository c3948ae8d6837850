// Reads and saves a large skin and sets each time beside its floor: reading the same
// files' bytes, and writing the same bytes into as many files through SafeFileWriter.
// Prints the figures; what counts as fast enough is for the reader to judge.

#include "document/safefilewriter.h"
#include "document/skinpaths.h"
#include "document/skinreader.h"
#include "document/skinwriter.h"
#include "largeskin.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace LargeSkin;

constexpr int Runs = 5;

// The fastest of several runs, in milliseconds.
double fastest(const std::function<void()> &work)
{
    double best = 1e300;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void report(const char *what, double measured, double floor)
{
    std::printf("%-6s %9.2f ms   floor %9.2f ms   ratio %5.2f\n", what, measured, floor, measured / floor);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    Skin skin = LargeSkin::makeSkin(dir.path());
    if (!SkinWriter::write(skin).ok())
        return 1;

    QStringList paths{dir.filePath(skin.MainSkinFile)};
    for (const PageRow &row : skin.PageProperties + skin.PopUpProperties)
        paths << SkinPaths::hostPath(skin.AbsolutPathToSkin, row.File);
    qint64 totalBytes = 0;
    const double readFloor = fastest([&] {
        totalBytes = 0;
        for (const QString &path : paths) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                totalBytes += file.readAll().size();
        }
    });
    // The skins read stay alive until the timing is done, so that freeing one is not
    // counted as reading the next.
    std::vector<Skin> reads;
    reads.reserve(Runs);
    bool readOk = true;
    const double readTime = fastest([&] {
        reads.emplace_back();
        readOk = SkinReader::readMainSkinFile(paths.first(), reads.back()).ok() && readOk;
    });
    if (!readOk)
        return 1;
    Skin &read = reads.front();

    QList<QByteArray> contents{SkinWriter::mainSkinFileBytes(read)};
    for (int page = 0; page < Pages; ++page)
        contents << SkinWriter::pageFileBytes(read, page);
    for (int popup = 0; popup < Popups; ++popup)
        contents << SkinWriter::popupFileBytes(read, popup);
    const double writeFloor = fastest([&] {
        for (int i = 0; i < paths.size(); ++i)
            SafeFileWriter::write(paths.at(i), contents.at(i));
    });
    bool saved = true;
    const double writeTime = fastest([&] { saved = SkinWriter::write(read).ok() && saved; });

    std::printf("%d files, %lld bytes, %d pages and %d popups of %d slots per element kind\n", int(paths.size()),
                totalBytes, Pages, Popups, Slots);
    report("read", readTime, readFloor);
    report("save", writeTime, writeFloor);
    return saved ? 0 : 1;
}
