// Rebuilds a page that holds every kind of element at every slot, and prints the time
// beside its floor: decoding the same BMP files with QImage alone.

#include "editor/mainwindow.h"
#include "maximalpage.h"

#include <QApplication>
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

double pageActionMs(MainWindow &editor)
{
    std::vector<double> samples;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        editor.PageAction();
        // The previous page's controls and the one repaint, as the event loop would do them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        samples.push_back(timer.nsecsElapsed() / 1e6);
    }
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

    const double floor = decodeFloorMs(bench.files);
    std::printf("PageAction on a page of 140 pictures (100 with masks), 20 labels, a today view; median of %d runs\n",
                Runs);
    std::printf("%-6s %12s %12s %8s\n", "zoom", "PageAction", "decode only", "ratio");
    for (double zoom : {1.0, 2.0}) {
        bench.view.setZoomFaktor(zoom);
        const double ms = pageActionMs(bench.window);
        std::printf("%4.0f %% %9.2f ms %9.2f ms %8.2f\n", zoom * 100, ms, floor, ms / floor);
    }

    nameOneFileEverywhere(bench);
    bench.view.setZoomFaktor(1.0);
    const double oneDecode =
        decodeFloorMs({bench.document.skin().AbsolutPathToSkin + QStringLiteral("Bitmaps/shared.bmp")});
    std::printf("The same page, its 240 pictures and masks all one 1000 x 1000 file, at 100 %%: PageAction %.2f ms, "
                "one decode of it %.2f ms\n",
                pageActionMs(bench.window), oneDecode);
    return 0;
}
