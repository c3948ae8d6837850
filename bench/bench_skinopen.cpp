// Opens the large skin (100 pages, 100 popups) in the whole program until its first page
// is shown, then shows every page once, and prints the times and the peak memory. Every
// page has a background of its own; its elements share 240 pictures and masks.

#include "app/app.h"
#include "document/skinwriter.h"
#include "editor/mainwindow.h"
#include "largeskin.h"
#include "maximalpage.h"
#include "scriptedprompts.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Runs = 5;

double medianMs(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// An hour old, as the pictures of a skin usually are.
void saveOld(const QImage &image, const QString &path)
{
    image.save(path, "BMP");
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

// The large skin with pictures on disk: a background per page, and one picture (and
// mask) per page element kind and slot, the same on every page.
bool writeSkin(const QString &folder)
{
    Skin skin = LargeSkin::makeSkin(folder);
    QDir(folder).mkpath(QStringLiteral("Bitmaps"));
    const QString bitmaps = folder + QStringLiteral("/Bitmaps/");
    for (int page = 0; page < LargeSkin::Pages; ++page)
        saveOld(BenchPage::pattern(208, 276, false), bitmaps + QStringLiteral("bg%1.bmp").arg(page));
    for (const ElementKind &kind : ElementKinds::all()) {
        if (kind.surface != Surface::Page || kind.pictureColumn() < 0)
            continue;
        ElementTable &table = skin.table(kind);
        for (int slot = 0; slot < LargeSkin::Slots; ++slot) {
            const QString name = QStringLiteral("%1_%2").arg(kind.identifierText()).arg(slot);
            saveOld(BenchPage::pattern(32, 32, false), bitmaps + name + QStringLiteral(".bmp"));
            if (kind.maskColumn() >= 0)
                saveOld(BenchPage::pattern(32, 32, true), bitmaps + name + QStringLiteral("_mask.bmp"));
            for (int page = 0; page < LargeSkin::Pages; ++page) {
                table.setValue(page, slot, kind.pictureColumn(), "Bitmaps:" + name.toLatin1() + ".bmp");
                if (kind.maskColumn() >= 0)
                    table.setValue(page, slot, kind.maskColumn(), "Bitmaps:" + name.toLatin1() + "_mask.bmp");
            }
        }
    }
    return SkinWriter::write(skin).ok();
}

// The peak resident memory of this process so far, in MiB.
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    if (!folder.isValid() || !writeSkin(folder.path()))
        return 1;
    const QString mainFile = folder.filePath(QStringLiteral("bench.skin"));

    App app(std::make_unique<ScriptedPrompts>());
    app.Open();
    settle();
    const double before = peakMiB();

    std::vector<double> opening;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!app.readMainSkinFile(mainFile))
            return 1;
        settle();
        opening.push_back(timer.nsecsElapsed() / 1e6);
    }
    if (app.mainWindow()->Canvas3().isEmpty())
        return 1; // the first page was not shown

    std::vector<double> switches;
    for (int page = 0; page < LargeSkin::Pages; ++page) {
        QElapsedTimer timer;
        timer.start();
        app.document().setActivePage(page, Surface::Page);
        app.document().requestRebuild(Surface::Page);
        settle();
        switches.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("The skin of %d pages and %d popups, at 100 %%\n", LargeSkin::Pages, LargeSkin::Popups);
    std::printf("opening it until its first page is shown   %9.2f ms (median of %d)\n", medianMs(opening), Runs);
    std::printf("showing another page, each page once        %9.2f ms (median of %d)\n", medianMs(switches),
                LargeSkin::Pages);
    std::printf("peak memory: %.1f MiB with the program's windows open, %.1f MiB after every page was shown\n", before,
                peakMiB());
    return 0;
}
