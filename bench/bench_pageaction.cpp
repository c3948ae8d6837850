// Rebuilds a page that holds every kind of element at every slot, and prints the time
// beside its floor: decoding the same BMP files with QImage alone. Warm rebuilds follow
// one another with every picture unchanged; cold ones follow the skin being read again,
// as after opening it. Then the zoom change from 100 to 200 % with a popup shown.

#include "editor/mainwindow.h"
#include "maximalpage.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QElapsedTimer>
#include <QImage>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Runs = 30;

double medianMs(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

double decodeFloorMs(const QStringList &files)
{
    std::vector<double> samples;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (const QString &file : files) {
            const QImage image(file, "BMP");
            Q_UNUSED(image)
        }
        samples.push_back(timer.nsecsElapsed() / 1e6);
    }
    return medianMs(samples);
}

// The previous page's controls and the one repaint, as the event loop would do them.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The same skin installed again, as if it had just been read: nothing of it is known.
void readAgain(BenchPage::Editor &bench, Surface surface)
{
    const Skin skin = bench.document.skin();
    bench.document.installSkin(skin);
    bench.document.setActivePage(0, surface);
    settle();
}

double pageActionMs(BenchPage::Editor &bench, bool cold)
{
    std::vector<double> samples;
    for (int run = 0; run < Runs; ++run) {
        if (cold)
            readAgain(bench, Surface::Page);
        QElapsedTimer timer;
        timer.start();
        bench.window.PageAction();
        settle();
        samples.push_back(timer.nsecsElapsed() / 1e6);
    }
    return medianMs(samples);
}

// From 100 to 200 % with the popup shown over the page; each run starts at 100 %.
double zoomChangeMs(BenchPage::Editor &bench, bool cold)
{
    std::vector<double> samples;
    for (int run = 0; run < Runs; ++run) {
        bench.view.setZoomFaktor(1.0);
        if (cold)
            readAgain(bench, Surface::Page);
        bench.window.PageAction();
        bench.document.setActivePage(0, Surface::Popup);
        bench.window.PopupAction();
        settle();
        QElapsedTimer timer;
        timer.start();
        bench.view.setZoomFaktor(2.0);
        settle();
        samples.push_back(timer.nsecsElapsed() / 1e6);
    }
    bench.view.setZoomFaktor(1.0);
    return medianMs(samples);
}

// Every picture and mask of the page names one large file, as a careless or hostile skin
// may: the rebuild decodes it once.
void nameOneFileEverywhere(BenchPage::Editor &bench)
{
    Skin &skin = bench.document.skin();
    const QString file = QStringLiteral("Bitmaps/shared.bmp");
    BenchPage::pattern(1000, 1000, false).save(skin.AbsolutPathToSkin + file, "BMP");
    for (const ElementKind &kind : ElementKinds::all()) {
        if (kind.surface != Surface::Page || kind.pictureColumn() < 0)
            continue;
        ElementTable &table = skin.table(kind);
        for (int slot = 0; slot < ElementKinds::DefaultSlots; ++slot) {
            table.setValue(0, slot, kind.pictureColumn(), "Bitmaps:shared.bmp");
            if (kind.maskColumn() >= 0)
                table.setValue(0, slot, kind.maskColumn(), "Bitmaps:shared.bmp");
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    BenchPage::Editor bench;
    // An hour old, as the pictures of a skin usually are.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString &name : bench.files) {
        QFile file(name);
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(before, QFileDevice::FileModificationTime);
    }

    const double floor = decodeFloorMs(bench.files);
    std::printf("PageAction on a page of 140 pictures (100 with masks), 20 labels, a today view; median of %d runs\n",
                Runs);
    std::printf("%-6s %-5s %12s %12s %8s\n", "zoom", "", "PageAction", "decode only", "ratio");
    for (double zoom : {1.0, 2.0}) {
        bench.view.setZoomFaktor(zoom);
        for (bool cold : {false, true}) {
            const double ms = pageActionMs(bench, cold);
            std::printf("%4.0f %% %-5s %9.2f ms %9.2f ms %8.2f\n", zoom * 100, cold ? "cold" : "warm", ms, floor,
                        ms / floor);
        }
    }

    const QStringList popupFiles = BenchPage::buildMaximalPopup(bench.document, bench.folder.path());
    for (const QString &name : popupFiles) {
        QFile file(name);
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(before, QFileDevice::FileModificationTime);
    }
    const double popupFloor = decodeFloorMs(bench.files + popupFiles);
    std::printf("Zoom from 100 to 200 %% with a popup of 80 pictures (40 with masks) shown over that page; "
                "median of %d runs\n",
                Runs);
    for (bool cold : {false, true}) {
        const double ms = zoomChangeMs(bench, cold);
        std::printf("%-5s %9.2f ms   decode only %9.2f ms   ratio %5.2f\n", cold ? "cold" : "warm", ms, popupFloor,
                    ms / popupFloor);
    }
    readAgain(bench, Surface::Page);

    nameOneFileEverywhere(bench);
    bench.view.setZoomFaktor(1.0);
    const double oneDecode =
        decodeFloorMs({bench.document.skin().AbsolutPathToSkin + QStringLiteral("Bitmaps/shared.bmp")});
    std::printf("The same page, its 240 pictures and masks all one 1000 x 1000 file, at 100 %%: PageAction %.2f ms, "
                "one decode of it %.2f ms\n",
                pageActionMs(bench, true), oneDecode);
    return 0;
}
