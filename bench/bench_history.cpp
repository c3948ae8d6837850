// What the history of changes costs on the large skin: the time of a step and of an
// undo, and the memory that a full history of small and of large steps holds.
// Prints the figures; what counts as cheap enough is for the reader to judge.

#include "document/skindocument.h"
#include "largeskin.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>

namespace {

// Memory in use on the heap, in MiB: what is held, whatever the allocator keeps back.
double residentMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Moves the first button of each page in turn: a step that changes one table.
void moveButton(SkinDocument &document, int step)
{
    document.setActivePage(step % LargeSkin::Pages, Surface::Page);
    document.setActiveSurface(Surface::Page);
    document.setSelection(QStringLiteral("Bt"), 0);
    document.initializeElementArr();
    document.setElementValue(ButtonColumn::X, QByteArray::number(1000 + step));
    document.setElement(QStringLiteral("Move"));
}

// Adds a page: a step that changes every page table.
void addPage(SkinDocument &document, int)
{
    document.addPlane(Surface::Page);
    document.recordChange(QStringLiteral("Add Page"));
}

template<typename Step>
void measure(const char *what, const QString &folder, Step step)
{
    SkinDocument document;
    document.installSkin(LargeSkin::makeSkin(folder));
    const double before = residentMiB();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < SkinDocument::HistoryLimit; ++i)
        step(document, i);
    const double stepMs = timer.nsecsElapsed() / 1e6 / SkinDocument::HistoryLimit;
    const double held = residentMiB() - before;
    timer.restart();
    document.history().undo();
    const double undoMs = timer.nsecsElapsed() / 1e6;
    std::printf("%-28s step %7.2f ms   undo %7.2f ms   %d steps hold %7.1f MiB\n", what, stepMs, undoMs,
                SkinDocument::HistoryLimit, held);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("%d pages and %d popups of %d slots per element kind\n", LargeSkin::Pages, LargeSkin::Popups,
                LargeSkin::Slots);
    {
        SkinDocument document;
        const double before = residentMiB();
        document.installSkin(LargeSkin::makeSkin(dir.path()));
        std::printf("the skin itself              %7.1f MiB\n", residentMiB() - before);
    }
    measure("a button moved (one table)", dir.path(), moveButton);
    measure("a page added (every table)", dir.path(), addPage);
    return 0;
}
