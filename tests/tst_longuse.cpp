#include "app/app.h"
#include "editor/mainwindow.h"
#include "scriptedprompts.h"

#include <QAction>
#include <QApplication>
#include <QtTest>

// Long use: the demo skin opened again and again, and a page rebuilt again and again.
// The sanitizer suite's LeakSanitizer finds what leaks; these tests find what piles up
// where no leak checker looks: controls and objects that stay owned by a window. How
// much memory that takes is printed by bench/bench_longuse.

namespace {

// Enough for anything kept per opening or per rebuild to show many times over, few
// enough for the sanitizer build.
constexpr int Openings = 100;
constexpr int Rebuilds = 1000;

// The controls the previous rebuild let go are deleted by the event loop.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

struct Counts
{
    qsizetype widgets = 0; // every widget of the application
    qsizetype objects = 0; // everything below the editor window

    friend bool operator==(const Counts &a, const Counts &b) { return a.widgets == b.widgets && a.objects == b.objects; }
};

Counts counts(const App &app)
{
    settle();
    return {QApplication::allWidgets().size(), app.mainWindow()->findChildren<QObject *>().size()};
}

} // namespace

namespace QTest {
template<>
char *toString(const Counts &c)
{
    return qstrdup(qPrintable(QStringLiteral("%1 widgets, %2 objects below the editor").arg(c.widgets).arg(c.objects)));
}
}

class TestLongUse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openingTheDemoSkinAgainAndAgain();
    void rebuildingAPageAgainAndAgain();

private:
    void openDemo();

    QString m_demo;
    ScriptedPrompts *m_prompts = nullptr;
    std::unique_ptr<App> m_app;
};

void TestLongUse::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    m_demo = QFINDTESTDATA("../examples/demo/demo.skin");
    QVERIFY(!m_demo.isEmpty());
}

void TestLongUse::init()
{
    auto prompts = std::make_unique<ScriptedPrompts>();
    m_prompts = prompts.get();
    m_app = std::make_unique<App>(std::move(prompts));
}

void TestLongUse::cleanup()
{
    m_app.reset();
    settle();
}

void TestLongUse::openDemo()
{
    m_prompts->openFileAnswers.enqueue(m_demo);
    m_app->menuAction(QStringLiteral("MenuOpen"))->trigger();
}

// Each opening replaces the skin before, which must go with everything shown of it.
void TestLongUse::openingTheDemoSkinAgainAndAgain()
{
    openDemo();
    const Counts first = counts(*m_app);
    for (int i = 1; i < Openings; ++i) {
        openDemo();
        settle();
    }
    QVERIFY(m_app->document().isSkinLoaded());
    QVERIFY(m_prompts->messages.isEmpty());
    QCOMPARE(counts(*m_app), first);
}

// The first page, which holds the most elements, rebuilt as every change rebuilds it.
void TestLongUse::rebuildingAPageAgainAndAgain()
{
    openDemo();
    MainWindow &editor = *m_app->mainWindow();
    editor.PageAction();
    const Counts first = counts(*m_app);
    for (int i = 1; i < Rebuilds; ++i) {
        editor.PageAction();
        settle();
    }
    QVERIFY(m_prompts->messages.isEmpty());
    QCOMPARE(counts(*m_app), first);
}

QTEST_MAIN(TestLongUse)
#include "tst_longuse.moc"
