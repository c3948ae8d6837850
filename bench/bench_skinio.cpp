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

using namespace LargeSkin;

namespace {

constexpr int Runs = 5;

// The fastest of several runs, in milliseconds; `prepare` runs before each, untimed.
double fastest(const std::function<void()> &work, const std::function<void(int run)> &prepare = {})
{
    double best = 1e300;
    for (int run = 0; run < Runs; ++run) {
        if (prepare)
            prepare(run);
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void report(const char *what, double measured, double floor)
{
    std::printf("%-48s %9.2f ms   floor %9.2f ms   ratio %5.2f\n", what, measured, floor, measured / floor);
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

    // One element moved on page 50, to and fro, so that every run changes that page.
    const ElementKind &pic = ElementKinds::get(KindId::Pic);
    const ElementKind &popupPic = ElementKinds::get(KindId::PPic);
    const auto moveOne = [&](int run) { read.table(pic).setValue(50, 3, pic.xColumn(), number(run % 2 ? 40 : 41)); };
    const double oneMovedTime = fastest([&] { saved = SkinWriter::write(read).ok() && saved; }, moveOne);
    const QString movedPage = SkinPaths::hostPath(read.AbsolutPathToSkin, read.PageProperties.at(50).File);
    const QByteArray movedBytes = SkinWriter::pageFileBytes(read, 50);
    const double oneFileFloor = fastest([&] { SafeFileWriter::write(movedPage, movedBytes); });

    // An element moved on every page and popup, and the title changed: every file differs.
    const auto changeAll = [&](int run) {
        const QByteArray x = number(run % 2 ? 60 : 61);
        for (int page = 0; page < Pages; ++page)
            read.table(pic).setValue(page, 0, pic.xColumn(), x);
        for (int popup = 0; popup < Popups; ++popup)
            read.table(popupPic).setValue(popup, 0, popupPic.xColumn(), x);
        read.SkinTitle = run % 2 ? "Bench A" : "Bench B";
    };
    const double allChangedTime = fastest([&] { saved = SkinWriter::write(read).ok() && saved; }, changeAll);

    std::printf("%d files, %lld bytes, %d pages and %d popups of %d slots per element kind; fastest of %d runs\n",
                int(paths.size()), totalBytes, Pages, Popups, Slots, Runs);
    report("read", readTime, readFloor);
    report("save, nothing changed", writeTime, writeFloor);
    report("save, one element moved (floor: that one file)", oneMovedTime, oneFileFloor);
    report("save, every file changed", allChangedTime, writeFloor);
    return saved ? 0 : 1;
}
