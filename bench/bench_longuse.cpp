// Opens the demo skin a hundred times and rebuilds its first page a thousand times, as a
// long session would, and prints the resident size along the way and the peak: memory
// that grows with use shows as a resident size that keeps climbing.
//
// Usage: bench_longuse [main skin file], the demo skin by default.

#include "app/app.h"
#include "editor/mainwindow.h"
#include "scriptedprompts.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QStandardPaths>

#include <sys/resource.h>

#include <cstdio>
#include <set>

namespace {

// A "kB" field of /proc/self/status, in kilobytes; -1 where there is none.
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// What the event loop does between two commands: the controls of the page shown before
// are deleted, and the window is painted.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void report(const char *what, int count)
{
    std::printf("%-10s %5d   resident %7ld kB   peak %7ld kB\n", what, count, statusKb("VmRSS:"), statusKb("VmHWM:"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QString skin = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(MORVANTA_DEMO_SKIN);

    auto scripted = std::make_unique<ScriptedPrompts>();
    ScriptedPrompts &prompts = *scripted;
    App app(std::move(scripted));
    app.Open();
    settle();
    report("started", 0);
    const std::set<int> shown{1, 10, 100};
    for (int opening = 1; opening <= 100; ++opening) {
        prompts.openFileAnswers.enqueue(skin);
        app.menuAction(QStringLiteral("MenuOpen"))->trigger();
        if (!app.document().isSkinLoaded()) {
            std::fprintf(stderr, "%s could not be opened\n", qPrintable(skin));
            return 1;
        }
        settle();
        if (shown.count(opening))
            report("opening", opening);
    }
    for (int rebuild = 1; rebuild <= 1000; ++rebuild) {
        app.mainWindow()->PageAction();
        settle();
        if (rebuild == 1 || rebuild == 100 || rebuild == 1000)
            report("rebuild", rebuild);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident size (ru_maxrss) %ld kB; messages shown %lld\n", usage.ru_maxrss,
                static_cast<long long>(prompts.messages.size()));
    return 0;
}
