/*
 * Drives the whole application through its menus, windows and document, with every question
 * answered by ScriptedPrompts and every dialog the App runs through its dialog runner worked by
 * ScriptedDialogs, so no test waits on a person. init builds a fresh App over a new temporary
 * folder for each test function and data row, hands it the scripted prompts while keeping a raw
 * pointer to them, and installs the runner; cleanup destroys the App before the folder. Tests
 * write skins with writeSkin and read them through read. They queue answers before triggering a
 * menu action, then check the recorded questions and messages, the document state and the widgets.
 * An answer enqueued after the action that asks for it is never seen.
 */
#include "app/app.h"
#include "changedskin.h"
#include "dialogs/propertydialog.h"
#include "editor/elementcanvas.h"
#include "editor/mainwindow.h"
#include "navigator/drawer1.h"
#include "widgets/namedcombobox.h"
#include "scripteddialogs.h"
#include "scriptedprompts.h"
#include "toolbox/toolwindow.h"
#include "widgets/loadingwindow.h"
#include "testfiles.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QListWidget>
#include <QToolButton>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using SaveChoice = Prompts::SaveChoice;

namespace {

// The exact text, shown with the Plain icon, that the tests expect for any file refused as a skin.
const char NotASkinMessage[] = "Attention:\n\nNot a valid Velmora Skin!";

// A skin folder with a main skin file "skin.txt" and the page and popup files it names;
// the main skin file's path, empty when a file could not be written.
QString writeSkin(const QString &folder, const QByteArray &title, int pages = 1, int popups = 0)
{
    // Each write result is ANDed in, so one failed file makes the whole result empty rather than
    // leaving a partial skin.
    bool written = true;
    // Every line ends in a lone carriage return and every text value is quoted, as in all the skin
    // files these tests write.
    QByteArray main = "TITLE=\"" + title + "\"\rAUTHOR=\"Tester\"\rCOMMENT=\"Made by the shell tests\"\r";
    for (int i = 0; i < pages; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Example: with pages = 2 this adds PAGE=0,"page_0","Page 0" and PAGE=1,"page_1","Page 1",
        // and writes page_0 and page_1 beside skin.txt.
        main += "PAGE=" + n + ",\"page_" + n + "\",\"Page " + n + "\"\r";
        written &= TestFiles::write(folder + "/page_" + n, "FULLSCREEN=0\rBACKGROUND=\"\"\r");
    }
    for (int i = 0; i < popups; ++i) {
        const QByteArray n = QByteArray::number(i);
        main += "POPUP=" + n + ",\"popup_" + n + "\",\"Popup " + n + "\"\r";
        // Popup files carry a location and a behaviour line, while page files carry only
        // FULLSCREEN and an empty BACKGROUND.
        written &= TestFiles::write(folder + "/popup_" + n,
                                    "LOCATION=10,40,150,120\rBACKGROUND=\"\"\rPOPUP_BEHAVIOUR=1,1,0,0\r");
    }
    const QString path = folder + QStringLiteral("/skin.txt");
    written &= TestFiles::write(path, main);
    // An empty result tells the caller that at least one file is missing.
    return written ? path : QString();
}

} // namespace

// QtTest runs each private slot as a test function. A slot ending in _data fills the rows that its
// namesake runs once each, and init and cleanup run around every row.
class TestApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Tables give object names, not captions, since menus and items are looked up by object name.
    void menusHoldTheirItemsInOrder_data();
    void menusHoldTheirItemsInOrder();
    void menuItemCaptionsAndShortcuts_data();
    void menuItemCaptionsAndShortcuts();
    void enablingFollowsTheOpenSkin_data();
    void enablingFollowsTheOpenSkin();
    void menusAreEnabledAfreshWhenOpened();
    void openRecentNeedsARecentEntry_data();
    void openRecentNeedsARecentEntry();
    void closeSavesThePreferences();
    void openRecentAcrossRuns();
    void openRecentAsksToSaveFirst_data();
    void openRecentAsksToSaveFirst();

    void readingShowsTheFirstPageOrPopup_data();
    void readingShowsTheFirstPageOrPopup();
    void refusedFileKeepsWhatWasOpen_data();
    void refusedFileKeepsWhatWasOpen();
    void cancelledOpenDialogChangesNothing();
    void readingAnotherSkinLeavesNothingOfTheFirst();
    void savingClearsTheMissingMarks();

    void saveChangesDialogAnswers_data();
    void saveChangesDialogAnswers();
    void openAtStart_data();
    void openAtStart();
    void unsavedChangesAreNeverDiscardedSilently_data();
    void unsavedChangesAreNeverDiscardedSilently();
    void noPromptWithoutChanges_data();
    void noPromptWithoutChanges();
    void newSkinStartsEmptyInTheChosenFolder();
    void skinDialogOpensForNewSkinAndProperties();
    void closingTheEditorAsksToSave_data();
    void closingTheEditorAsksToSave();

    void editItemsActOnTheSelectedElement();
    void undoShowsWhereTheStepWasMade();

    void openShowsTheEditorAndPlacesTheToolbox();
    void toolboxAndEditorAreWired();
    void helpPagesOpenInTheBrowser_data();
    void helpPagesOpenInTheBrowser();

public slots:
    // A public slot, so that QDesktopServices::setUrlHandler can call it by name; it records the
    // URL instead of starting a browser.
    void recordUrl(const QUrl &url) { m_openedUrls.append(url); }

private:
    // Reads the skin and checks it was accepted.
    bool read(const QString &mainSkinFile);
    // The captions of "Open Recent", top to bottom.
    QStringList recentCaptions() const;
    // The Open Recent entry whose object name is MenuRecent followed by the index; null when no
    // entry has that name.
    QAction *recentItem(int index) const;
    // Reads a skin whose page 0 holds one 20 x 10 button at (10, 40).
    bool readSkinWithAButton();
    // The button records of page 0, slot by slot.
    QList<QByteArray> buttonXs() const;

    // Reset after m_app in cleanup, so the App never outlives the folder its skins are in.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<App> m_app;
    // Owned by m_app and valid only while that App lives; openRecentAcrossRuns points it at the
    // prompts of the App it builds.
    ScriptedPrompts *m_prompts = nullptr;
    QList<QUrl> m_openedUrls;
    // Reassigned in init, so titles and leftover actions never carry over between tests; the
    // runner captures this member by address, and that address stays fixed.
    ScriptedDialogs m_dialogs;
};

void TestApp::initTestCase()
{
    // Test mode moves QStandardPaths to test locations, so the preferences and recent list touched
    // here are kept apart from the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

void TestApp::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QFile::remove(BPrefs::PrefsFile()); // no recent list from an earlier test
    auto prompts = std::make_unique<ScriptedPrompts>();
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
    m_prompts = prompts.get();
    m_app = std::make_unique<App>(std::move(prompts));
    m_dialogs = {};
    // The App holds a copy of the runner, but it still refers to m_dialogs, so actions a test
    // enqueues later are seen.
    m_app->setDialogRunner(m_dialogs.runner());
    m_openedUrls.clear();
}

void TestApp::cleanup()
{
    // The App goes first, while the temporary folder its skin lives in still exists.
    m_app.reset();
    m_dir.reset();
}

bool TestApp::read(const QString &mainSkinFile)
{
    // Both checks are needed, because readMainSkinFile also returns true when no file is read, as
    // when the open dialog is cancelled.
    return m_app->readMainSkinFile(mainSkinFile) && m_app->document().isSkinLoaded();
}

// --- menus

void TestApp::menusHoldTheirItemsInOrder_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("items"); // "-" for a separator

    // The File menu has no separator; Edit and Help each have one, shown as "-".
    QTest::newRow("Ablage") << "AblageMenu" << "&Ablage"
                            << QStringList{"MenuNew", "MenuOpen", "AblageOpenRecent", "MenuSave", "AblageBeen"};
    QTest::newRow("Bearbeiten") << "BearbeitenMenu" << "&Bearbeiten"
                                << QStringList{"BearbeitenWiderrufen", "BearbeitenWiederholen", "-",
                                               "BearbeitenAusschneiden",
                                               "BearbeitenKopieren", "BearbeitenEinsetzen",
                                               QStringLiteral("BearbeitenLöschen")};
    QTest::newRow("Skin") << "SkinMenu" << "Skin"
                          << QStringList{"MenuSkinEigenschaften", "SkinBuild", "SkinBeamtoHandy"};
    QTest::newRow("Help") << "HelpMenu" << "Help" << QStringList{"MenuHelp", "MenuFAQ", "-", "MenuAbout"};
}

void TestApp::menusHoldTheirItemsInOrder()
{
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QStringList, items);

    QMenu *found = m_app->menu(menu);
    QVERIFY(found);
    QCOMPARE(found->objectName(), menu);
    QCOMPARE(found->title(), caption);
    // Finding the menu by name is not enough: it must also sit in the main window's menu bar.
    QVERIFY(m_app->mainWindow()->menuBar()->actions().contains(found->menuAction()));

    QStringList names;
    // Separators have no object name, so they are recorded as "-" to match the data.
    for (const QAction *action : found->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    QCOMPARE(names, items);
    for (const QString &item : items) {
        // Each named item must be the very QAction that menuAction returns, at the data's
        // position; indexOf finds the right one because no name repeats within a row.
        if (item != QLatin1String("-"))
            QCOMPARE(m_app->menuAction(item), found->actions().at(items.indexOf(item)));
    }
}

void TestApp::menuItemCaptionsAndShortcuts_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    // An empty QKeySequence means that the item has no shortcut.
    QTest::addColumn<QKeySequence>("shortcut");

    QTest::newRow("New") << "MenuNew" << "New Skin" << QKeySequence(QKeySequence::New);
    QTest::newRow("Open") << "MenuOpen" << "Open..." << QKeySequence(QKeySequence::Open);
    QTest::newRow("Open Recent") << "AblageOpenRecent" << "Open Recent" << QKeySequence();
    QTest::newRow("Save") << "MenuSave" << "Save" << QKeySequence(QKeySequence::Save);
    QTest::newRow("Quit") << "AblageBeen" << "Quit" << QKeySequence(QKeySequence::Quit);
    QTest::newRow("Undo") << "BearbeitenWiderrufen" << QStringLiteral("Rückgängig") << QKeySequence(QKeySequence::Undo);
    QTest::newRow("Cut") << "BearbeitenAusschneiden" << "Ausschneiden" << QKeySequence(QKeySequence::Cut);
    QTest::newRow("Copy") << "BearbeitenKopieren" << "Kopieren" << QKeySequence(QKeySequence::Copy);
    QTest::newRow("Paste") << "BearbeitenEinsetzen" << QStringLiteral("Einfügen") << QKeySequence(QKeySequence::Paste);
    // Redo is checked against the fixed Ctrl+Shift+Z rather than the platform's standard Redo key.
    QTest::newRow("Redo") << "BearbeitenWiederholen" << "Wiederholen"
                          << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::newRow("Delete") << QStringLiteral("BearbeitenLöschen") << QStringLiteral("Löschen")
                            << QKeySequence(QKeySequence::Delete);
    QTest::newRow("Properties") << "MenuSkinEigenschaften" << "Properties" << QKeySequence();
    QTest::newRow("Build") << "SkinBuild" << "Build..." << QKeySequence();
    QTest::newRow("Beam") << "SkinBeamtoHandy" << "Beam to Handy..." << QKeySequence();
    QTest::newRow("Help") << "MenuHelp" << "Morvanta Help" << QKeySequence(QKeySequence::HelpContents);
    QTest::newRow("FAQ") << "MenuFAQ" << "FAQ" << QKeySequence();
    QTest::newRow("About") << "MenuAbout" << "About Morvanta" << QKeySequence();
}

void TestApp::menuItemCaptionsAndShortcuts()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);

    const QAction *action = m_app->menuAction(item);
    QVERIFY(action);
    QCOMPARE(action->objectName(), item);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
}

void TestApp::enablingFollowsTheOpenSkin_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("skinOpen");

    // The state decides how a skin is open before the checks: not at all, read from a file, or
    // made by New Skin.
    QTest::newRow("at start") << "start" << false;
    QTest::newRow("after reading") << "read" << true;
    QTest::newRow("after New Skin") << "new" << true;
}

void TestApp::enablingFollowsTheOpenSkin()
{
    QFETCH(QString, state);
    QFETCH(bool, skinOpen);

    if (state == QLatin1String("read")) {
        QVERIFY(read(writeSkin(m_dir->filePath("skin"), "Demo")));
    } else if (state == QLatin1String("new")) {
        // New Skin first asks where to save; the queued path answers that question.
        m_prompts->saveFileAnswers.enqueue(m_dir->filePath("new.txt"));
        m_app->menuAction("MenuNew")->trigger();
    }

    // These items do not depend on whether a skin is open.
    const QStringList alwaysEnabled{"MenuNew", "MenuOpen", "AblageBeen", "MenuHelp", "MenuFAQ", "MenuAbout"};
    for (const QString &item : alwaysEnabled)
        QVERIFY2(m_app->menuAction(item)->isEnabled(), qPrintable(item));
    QCOMPARE(m_app->menuAction("MenuSave")->isEnabled(), skinOpen);
    QCOMPARE(m_app->menuAction("MenuSkinEigenschaften")->isEnabled(), skinOpen);
    // Build and Beam stay disabled in all three states.
    QVERIFY(!m_app->menuAction("SkinBuild")->isEnabled());
    QVERIFY(!m_app->menuAction("SkinBeamtoHandy")->isEnabled());
    // Nothing changed, selected or copied yet (New Skin's dialog is no step here: its
    // scripted runner presses nothing).
    for (const char *item : {"BearbeitenWiderrufen", "BearbeitenWiederholen", "BearbeitenAusschneiden",
                             "BearbeitenKopieren", "BearbeitenEinsetzen"})
        QVERIFY2(!m_app->menuAction(item)->isEnabled(), item);
    QVERIFY(!m_app->menuAction(QStringLiteral("BearbeitenLöschen"))->isEnabled());
    // No recent list yet.
    QVERIFY(!m_app->menuAction("AblageOpenRecent")->isEnabled());
}

void TestApp::menusAreEnabledAfreshWhenOpened()
{
    QAction *save = m_app->menuAction("MenuSave");
    // Installing a skin directly does not update the menus, so Save stays disabled until the File
    // menu is about to show.
    m_app->document().installSkin(Skin());
    QVERIFY(!save->isEnabled());
    // Emitting aboutToShow does what opening the menu does: enabling is worked out afresh at that
    // moment.
    emit m_app->menu("AblageMenu")->aboutToShow();
    QVERIFY(save->isEnabled());
}

void TestApp::openRecentNeedsARecentEntry_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("recent_0") << "recent_0" << true;
    // The key matches regardless of letter case, but only recent_0 counts, so a lone recent_1
    // leaves Open Recent disabled.
    QTest::newRow("letter case ignored") << "RECENT_0" << true;
    QTest::newRow("only a later entry") << "recent_1" << false;
}

void TestApp::openRecentNeedsARecentEntry()
{
    QFETCH(QString, key);
    QFETCH(bool, enabled);

    // The value is set straight in the preferences; the item reads them only when the File menu
    // opens.
    m_app->prefs().setValue(key, QStringLiteral("skin.txt"));
    emit m_app->menu("AblageMenu")->aboutToShow();
    QCOMPARE(m_app->menuAction("AblageOpenRecent")->isEnabled(), enabled);
}

void TestApp::closeSavesThePreferences()
{
    m_app->prefs().setValue(QStringLiteral("recent_0"), QStringLiteral("skin.txt"));
    // A separate BPrefs object, not the App's own, does the check, so it sees what Close left
    // behind.
    m_app->Close();
    QVERIFY(BPrefs().HasKey(QStringLiteral("recent_0")));
}

QStringList TestApp::recentCaptions() const
{
    QStringList captions;
    for (const QAction *item : m_app->menu("AblageOpenRecentMenu")->actions())
        captions << item->text();
    return captions;
}

QAction *TestApp::recentItem(int index) const
{
    return m_app->menu("AblageOpenRecentMenu")->findChild<QAction *>(QStringLiteral("MenuRecent%1").arg(index));
}

// Three skins whose main files share a name are listed by their paths, survive the
// end of the run, and reopening one moves it to the top; a vanished one is named and
// stays listed.
void TestApp::openRecentAcrossRuns()
{
    // Open shows the windows, and the reads that follow fill the recent list.
    m_app->Open();
    QStringList paths;
    // Each path is prepended, so the list ends newest first, as Open Recent lists it: s2, s1, s0.
    // All three are titled S with main file skin.txt, so their captions must be full paths.
    for (int i = 0; i < 3; ++i) {
        paths.prepend(writeSkin(m_dir->filePath(QStringLiteral("s%1").arg(i)), "S"));
        QVERIFY(read(paths.first()));
    }
    QCOMPARE(recentCaptions(), paths);
    // Close writes the list out, and the App built below reads it back as the next run would.
    m_app->Close();

    m_app = std::make_unique<App>(std::make_unique<ScriptedPrompts>());
    m_app->setDialogRunner(m_dialogs.runner());
    // The static_cast holds because this App was built with a ScriptedPrompts, and the pointer
    // could only be taken back through prompts() after the move.
    m_prompts = static_cast<ScriptedPrompts *>(&m_app->prompts());
    m_app->Open();
    QCOMPARE(recentCaptions(), paths);
    emit m_app->menu("AblageMenu")->aboutToShow();
    QVERIFY(m_app->menuAction("AblageOpenRecent")->isEnabled());

    // Entry 2 is the oldest skin, s0; opening it moves s0 to the top and shifts the other two
    // down.
    recentItem(2)->trigger();
    // AbsolutPathToSkin holds the folder with a trailing slash.
    QCOMPARE(m_app->document().skin().AbsolutPathToSkin, m_dir->filePath("s0/"));
    QCOMPARE(recentCaptions(), (QStringList{paths.at(2), paths.at(0), paths.at(1)}));

    // After the reorder the list reads s0, s2, s1, so entry 2 is now s1, which is deleted here.
    QVERIFY(QDir(m_dir->filePath("s1")).removeRecursively());
    recentItem(2)->trigger();
    // A vanished skin gets a plain message, the open skin stays, and the list keeps all three
    // entries.
    QCOMPARE(m_prompts->lastMessage(), QStringLiteral("Attention:\n\nFile does not exists!"));
    QCOMPARE(m_prompts->messages.last().icon, Prompts::Icon::Plain);
    QCOMPARE(m_app->document().skin().AbsolutPathToSkin, m_dir->filePath("s0/"));
    QCOMPARE(recentCaptions().size(), 3);
}

void TestApp::openRecentAsksToSaveFirst_data()
{
    QTest::addColumn<SaveChoice>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("Cancel") << SaveChoice::Cancel << false;
    QTest::newRow("Don't Save") << SaveChoice::DontSave << true;
}

void TestApp::openRecentAsksToSaveFirst()
{
    QFETCH(SaveChoice, answer);
    QFETCH(bool, opened);
    m_app->Open();
    QVERIFY(read(writeSkin(m_dir->filePath("a"), "A")));
    // After reading A and then B, entry 0 is B and entry 1 is A.
    QVERIFY(read(writeSkin(m_dir->filePath("b"), "B")));
    // Marking B as modified forces Open Recent to ask before it replaces B.
    changeSkin(m_app->document());
    m_prompts->saveAnswers.enqueue(answer);

    recentItem(1)->trigger();
    // Exactly one save question is asked either way; Cancel keeps B, while Don't Save goes on and
    // reads A.
    QCOMPARE(m_prompts->questions.size(), 1);
    QCOMPARE(m_app->document().skin().SkinTitle, QByteArray(opened ? "A" : "B"));
}

// --- reading

void TestApp::readingShowsTheFirstPageOrPopup_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("popups");
    QTest::addColumn<bool>("popupMode");

    // With pages, page 0 opens in page mode; with popups only, popup mode opens on popup 0; with
    // neither, page mode remains.
    QTest::newRow("pages and popups") << 2 << 1 << false;
    QTest::newRow("popups only") << 0 << 2 << true;
    QTest::newRow("neither") << 0 << 0 << false;
}

void TestApp::readingShowsTheFirstPageOrPopup()
{
    QFETCH(int, pages);
    QFETCH(int, popups);
    QFETCH(bool, popupMode);

    // The document is modified before the read, so the read must clear that mark.
    changeSkin(m_app->document());
    // The title is given as one Latin-1 byte and must appear in the window title as the matching
    // character.
    QVERIFY(read(writeSkin(m_dir->filePath("skin"), "Caf\xe9", pages, popups)));

    const SkinDocument &document = m_app->document();
    QCOMPARE(document.isPopupMode(), popupMode);
    if (pages > 0)
        QCOMPARE(document.ActivePage(), 0);
    if (popupMode)
        QCOMPARE(document.ActivePopup(), 0);
    QVERIFY(!document.isSkinModified());
    QVERIFY(!m_app->mainWindow()->isWindowModified());
    QCOMPARE(m_app->mainWindow()->windowTitle(), QStringLiteral("Caf\u00e9[*]"));
    QVERIFY(m_prompts->messages.isEmpty());
    // Either no loading window was made, or it is hidden again once reading ends.
    QVERIFY(!m_app->loadingWindow() || !m_app->loadingWindow()->isVisible());
}

void TestApp::refusedFileKeepsWhatWasOpen_data()
{
    QTest::addColumn<bool>("skinOpenBefore");
    QTest::addColumn<QByteArray>("refused");

    const QByteArray twoValues = "TITLE=\"Only\"\rAUTHOR=\"Two\"\rPAGE=0,\"page_0\",\"Page\"\r";
    // The explicit length of 6 keeps the embedded zero bytes, where the plain C-string constructor
    // would stop at the first one.
    const QByteArray picture = QByteArray("BM\x36\x00\x00\x00", 6) + QByteArray(48, '\0');
    QTest::newRow("too few values, skin open") << true << twoValues;
    QTest::newRow("picture, skin open") << true << picture;
    QTest::newRow("too few values, nothing open") << false << twoValues;
}

void TestApp::refusedFileKeepsWhatWasOpen()
{
    QFETCH(bool, skinOpenBefore);
    QFETCH(QByteArray, refused);

    const QString skinFolder = m_dir->filePath("skin");
    if (skinOpenBefore) {
        QVERIFY(read(writeSkin(skinFolder, "Kept")));
        // The skin is marked modified before the refused read, so the test can check that the mark
        // survives too.
        changeSkin(m_app->document());
    }
    const QString notASkin = m_dir->filePath("notaskin.txt");
    QVERIFY(TestFiles::write(notASkin, refused));

    // readMainSkinFile is called directly, because read would also require a skin to be loaded.
    QVERIFY(!m_app->readMainSkinFile(notASkin));

    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->lastMessage(), QString::fromLatin1(NotASkinMessage));
    QCOMPARE(m_prompts->messages.first().icon, Prompts::Icon::Plain);
    const Skin &skin = m_app->document().skin();
    // With nothing open before, nothing is loaded after; with a skin open before, it stays loaded,
    // unchanged and still modified.
    QCOMPARE(m_app->document().isSkinLoaded(), skinOpenBefore);
    QCOMPARE(m_app->menuAction("MenuSave")->isEnabled(), skinOpenBefore);
    if (skinOpenBefore) {
        QCOMPARE(skin.SkinTitle, QByteArray("Kept"));
        QCOMPARE(skin.AbsolutPathToSkin, skinFolder + QLatin1Char('/'));
        QVERIFY(m_app->document().isSkinModified());
        QVERIFY(m_app->mainWindow()->isWindowModified());
    }
}

void TestApp::cancelledOpenDialogChangesNothing()
{
    QVERIFY(read(writeSkin(m_dir->filePath("skin"), "Kept")));

    QVERIFY(m_app->readMainSkinFile()); // the scripted open dialog is cancelled
    QCOMPARE(m_app->document().skin().SkinTitle, QByteArray("Kept"));
    QVERIFY(m_prompts->messages.isEmpty());
}

void TestApp::openAtStart_data()
{
    QTest::addColumn<QByteArray>("contents"); // of the file given; empty for a skin
    QTest::addColumn<QString>("message");
    // Empty contents leave writeSkin's file as it is.
    QTest::newRow("a skin") << QByteArray() << QString();
    QTest::newRow("no skin") << QByteArray("TITLE=\"Only\"\r") << QString::fromLatin1(NotASkinMessage);
}

// The file given on the command line opens as "Open..." would open it: the same message
// for a file that is no skin, and the skin at the top of "Open Recent" when it is one.
void TestApp::openAtStart()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    QString file = writeSkin(m_dir->filePath("skin"), "Given");
    // Overwriting skin.txt keeps the folder's page files but makes the main file no skin.
    if (!contents.isEmpty())
        QVERIFY(TestFiles::write(file, contents));

    // Open with a path is the start from the command line; the main window must be visible
    // whichever way the read goes.
    m_app->Open(file);

    const bool opened = message.isEmpty();
    QVERIFY(m_app->mainWindow()->isVisible());
    QCOMPARE(m_app->document().isSkinLoaded(), opened);
    // With nothing open, the title falls back to the program's name; [*] is Qt's placeholder for
    // the modified mark.
    QCOMPARE(m_app->mainWindow()->windowTitle(), opened ? QStringLiteral("Given[*]") : QStringLiteral("Morvanta[*]"));
    // A single entry is captioned by its file name alone, while openRecentAcrossRuns shows that
    // names which clash are listed by full path.
    QCOMPARE(recentCaptions(), opened ? QStringList{"skin.txt"} : QStringList{});
    QCOMPARE(m_prompts->lastMessage(), message);
    // No save question is asked, since nothing was open that could be lost.
    QVERIFY(m_prompts->questions.isEmpty());
}

// --- the save prompt

void TestApp::saveChangesDialogAnswers_data()
{
    QTest::addColumn<SaveChoice>("answer");
    QTest::addColumn<bool>("folderRemoved");
    QTest::addColumn<bool>("reportsCancel");
    QTest::addColumn<bool>("stillModified");

    // The save fails because the skin's folder is removed. saveChangesDialog returns true when the
    // caller must stop, which covers both Cancel and a failed save.
    QTest::newRow("Save") << SaveChoice::Save << false << false << false;
    QTest::newRow("Save fails") << SaveChoice::Save << true << true << true;
    QTest::newRow("Don't Save") << SaveChoice::DontSave << false << false << true;
    QTest::newRow("Cancel") << SaveChoice::Cancel << false << true << true;
}

void TestApp::saveChangesDialogAnswers()
{
    QFETCH(SaveChoice, answer);
    QFETCH(bool, folderRemoved);
    QFETCH(bool, reportsCancel);
    QFETCH(bool, stillModified);

    const QString folder = m_dir->filePath("skin");
    const QString mainFile = writeSkin(folder, "Before");
    QVERIFY(read(mainFile));
    // The title is changed in memory, so a save that succeeds can be seen in the file.
    m_app->document().skin().SkinTitle = "After";
    changeSkin(m_app->document());
    if (folderRemoved)
        QVERIFY(QDir(folder).removeRecursively());
    m_prompts->saveAnswers.enqueue(answer);

    // Don't Save lets the caller go on but leaves the skin modified, as stillModified shows.
    QCOMPARE(m_app->saveChangesDialog(), reportsCancel);

    // The explanation ends in a space, and that space is part of the expected text.
    QCOMPARE(m_prompts->questions,
             QStringList{"Do you want to save changes to this document before closing?\n"
                         "If you don't save, your changes will be lost. "});
    QCOMPARE(m_app->document().isSkinModified(), stillModified);
    QCOMPARE(m_app->mainWindow()->isWindowModified(), stillModified);
    const bool written = answer == SaveChoice::Save && !folderRemoved;
    // TestFiles::read gives a marker for a missing file that never holds the title line, so a
    // removed folder counts as not written.
    QCOMPARE(TestFiles::read(mainFile).contains("TITLE=\"After\""), written);
    if (folderRemoved) {
        QCOMPARE(m_prompts->messages.size(), 1);
        QCOMPARE(m_prompts->messages.first().icon, Prompts::Icon::Caution);
        // A failed save reports the folder's path in a Caution message.
        QVERIFY2(m_prompts->lastMessage().contains(folder), qPrintable(m_prompts->lastMessage()));
    } else {
        QVERIFY(m_prompts->messages.isEmpty());
    }
}

void TestApp::unsavedChangesAreNeverDiscardedSilently_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<SaveChoice>("answer");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("goesAhead");

    // "drop": a file dropped on the editor window, which opens as "Open..." does.
    for (const char *item : {"MenuOpen", "MenuNew", "AblageBeen", "drop"}) {
        // Each way of leaving the open skin is tried with every answer; only a Save that succeeds,
        // or Don't Save, lets the action go ahead.
        QTest::addRow("%s, Cancel", item) << item << SaveChoice::Cancel << false << false;
        QTest::addRow("%s, Save fails", item) << item << SaveChoice::Save << true << false;
        QTest::addRow("%s, Save", item) << item << SaveChoice::Save << false << true;
        QTest::addRow("%s, Don't Save", item) << item << SaveChoice::DontSave << false << true;
    }
}

void TestApp::unsavedChangesAreNeverDiscardedSilently()
{
    QFETCH(QString, item);
    QFETCH(SaveChoice, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, goesAhead);

    m_app->Open();
    const QString folder = m_dir->filePath("first");
    QVERIFY(read(writeSkin(folder, "First")));
    changeSkin(m_app->document());
    // Removing the folder makes the Save answer fail.
    if (saveFails)
        QVERIFY(QDir(folder).removeRecursively());
    m_prompts->saveAnswers.enqueue(answer);
    // Open and drop use this path and New Skin uses the save path below; Quit uses neither, so
    // unused answers are expected.
    m_prompts->openFileAnswers.enqueue(writeSkin(m_dir->filePath("second"), "Second"));
    // The folder for New Skin's answer is made in advance, as in
    // newSkinStartsEmptyInTheChosenFolder.
    QDir().mkpath(m_dir->filePath("new"));
    m_prompts->saveFileAnswers.enqueue(m_dir->filePath("new/new.txt"));

    if (item == QLatin1String("drop"))
        emit m_app->mainWindow()->skinFileDropped(m_prompts->openFileAnswers.head());
    else
        m_app->menuAction(item)->trigger();

    QCOMPARE(m_prompts->questions.size(), 1);
    // Quit goes ahead by hiding the main window. The others go ahead by replacing the skin, which
    // shows in a new title or main file name: Open and drop read Second, New Skin sets new.txt.
    if (item == QLatin1String("AblageBeen")) {
        QCOMPARE(m_app->mainWindow()->isVisible(), !goesAhead);
    } else {
        const Skin &skin = m_app->document().skin();
        const bool replaced = skin.SkinTitle != "First" || skin.MainSkinFile != "skin.txt";
        QCOMPARE(replaced, goesAhead);
    }
    if (!goesAhead) {
        // A stopped action must leave the skin modified.
        QVERIFY(m_app->document().isSkinModified());
        // The action stopped at the prompt: no file dialog was shown.
        QCOMPARE(m_prompts->openFileAnswers.size(), 1);
        QCOMPARE(m_prompts->saveFileAnswers.size(), 1);
    }
}

void TestApp::noPromptWithoutChanges_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("Open") << "MenuOpen";
    QTest::newRow("New Skin") << "MenuNew";
    QTest::newRow("Quit") << "AblageBeen";
}

void TestApp::noPromptWithoutChanges()
{
    QFETCH(QString, item);

    // Open comes first, so Quit has a shown window to close. A skin just read has no changes, so
    // no item asks anything.
    m_app->Open();
    QVERIFY(read(writeSkin(m_dir->filePath("first"), "First")));
    m_app->menuAction(item)->trigger();
    QVERIFY(m_prompts->questions.isEmpty());
}

// Nothing of a skin that was open, edited and selected in, reaches the editor, the
// model or the window title once another skin is read.
void TestApp::readingAnotherSkinLeavesNothingOfTheFirst()
{
    m_app->Open();
    const QString first = m_dir->filePath("first");
    QVERIFY(read(writeSkin(first, "First", 1, 1)));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(first + "/b.bmp", "BMP"));
    SkinDocument &document = m_app->document();
    // Button slot 0 of page 0 gets x 10, y 20 and the bitmap, so the editor has an element to show
    // and select.
    document.skin().ButtonProperties.setRecord(0, 0, {"10", "20", "101", "", "b.bmp", ""});
    // A pending deletion that must not carry over into the second skin.
    document.skin().DeleteFiles << "popup_0";
    MainWindow *editor = m_app->mainWindow();
    // The rebuild puts the button on the page canvas, so Canvas1 holds it when initializeCanvas
    // selects it with a click point of (12, 47).
    document.requestRebuild(Surface::Page);
    QVERIFY(editor->initializeCanvas(0, editor->Canvas1().value(0), "Bt", QPoint(12, 47), false));
    changeSkin(document);
    // Choosing this entry creates PopupBackground, which the second read must remove.
    m_app->drawer()->PopupMenuItems->setCurrentIndex(1); // the popup over the page
    QVERIFY(editor->PopupBackground);

    QVERIFY(read(writeSkin(m_dir->filePath("second"), "Second")));
    // Widgets released with deleteLater only disappear once deferred deletes run, so the canvases
    // counted below are only the live ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QList<ElementCanvas *> shown = editor->phoneView()->findChildren<ElementCanvas *>();
    // Only the background canvas may remain on the phone view.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first(), editor->Background);
    QVERIFY(!editor->ActiveCanvas && !editor->ActiveCanvasObject && !editor->PopupBackground);
    QCOMPARE(editor->getElementCounter("Bt"), 0);
    QCOMPARE(document.skin().SkinTitle, QByteArray("Second"));
    QVERIFY(document.skin().DeleteFiles.isEmpty());
    QVERIFY(!document.skin().ButtonProperties.isUsed(0, 0, ButtonColumn::Bitmap));
    QVERIFY(document.ActiveElement().isEmpty());
    // -1 means that no canvas is active.
    QCOMPARE(document.ActiveCanvasIndex(), -1);
    QVERIFY(document.ElementArr().isEmpty());
    QVERIFY(!document.isPopupMode());
    QVERIFY(!document.isSkinModified());
    QCOMPARE(editor->windowTitle(), QStringLiteral("Second[*]"));
    QVERIFY(!editor->isWindowModified());
}

void TestApp::savingClearsTheMissingMarks()
{
    // Two pages are listed, then page_1 is deleted so that it is missing when the skin is read.
    const QString main = writeSkin(m_dir->filePath("skin"), "Skin", 2);
    QVERIFY(QFile::remove(m_dir->filePath("skin/page_1")));
    QVERIFY(read(main));
    const QListWidget *pages = m_app->drawer()->TableItems;
    // The drawer marks a missing page with " !!!" after its caption.
    QCOMPARE(pages->item(1)->text(), QStringLiteral("Page 1 !!!"));
    // Writing the skin creates the missing page file and clears the mark.
    QVERIFY(m_app->write());
    QCOMPARE(pages->item(1)->text(), QStringLiteral("Page 1"));
    QVERIFY(QFileInfo::exists(m_dir->filePath("skin/page_1")));
}

void TestApp::newSkinStartsEmptyInTheChosenFolder()
{
    // An old skin with pages, a popup and a pending deletion is read first, so that any leak into
    // the new skin would show.
    QVERIFY(read(writeSkin(m_dir->filePath("old"), "Old", 2, 1)));
    m_app->document().skin().DeleteFiles << "page_1";
    const QString folder = m_dir->filePath("fresh");
    QDir().mkpath(folder);
    // The save dialog's answer sets both the folder and the main file name of the new skin.
    m_prompts->saveFileAnswers.enqueue(folder + QStringLiteral("/main.skin"));

    m_app->menuAction("MenuNew")->trigger();

    const Skin &skin = m_app->document().skin();
    QCOMPARE(skin.AbsolutPathToSkin, folder + QLatin1Char('/'));
    QCOMPARE(skin.MainSkinFile, QStringLiteral("main.skin"));
    QVERIFY(m_app->document().isSkinLoaded());
    QVERIFY(!m_app->document().newSkin());
    QVERIFY(skin.SkinTitle.isEmpty());
    // Counters of -1 mean no page and no popup yet.
    QCOMPARE(skin.pageCounter(), -1);
    QCOMPARE(skin.popupCounter(), -1);
    // Names of the old skin's removed pages must never reach the new folder's save.
    QVERIFY(skin.DeleteFiles.isEmpty());
    QVERIFY(!m_app->document().isPopupMode());
    QCOMPARE(m_app->drawer()->TableItems->count(), 0); // no rows of the old skin
    QVERIFY(m_app->drawer()->AddButton->isEnabled());
    QVERIFY(m_app->menuAction("MenuSave")->isEnabled());
    QVERIFY(QDir(folder).isEmpty()); // nothing is written before Save
}

// New Skin asks for title, author and comment, with no way around it; Skin ▸ Properties
// opens the same dialog for the open skin, and its OK shows the new title.
void TestApp::skinDialogOpensForNewSkinAndProperties()
{
    // New Skin asks for the path first, then shows Properties through the dialog runner.
    m_prompts->saveFileAnswers.enqueue(m_dir->filePath("new.skin"));
    bool cancelShown = true;
    // The action records whether Cancel is visible, fills every line edit and the comment, and
    // presses OK; it captures by reference so that it can write cancelShown.
    m_dialogs.actions.enqueue([&](QDialog &dialog) {
        auto &skinDialog = dynamic_cast<PropertyDialog &>(dialog);
        cancelShown = !skinDialog.ButtonCancel->isHidden();
        for (auto *field : dialog.findChildren<QLineEdit *>())
            field->setText(field->accessibleName() == QLatin1String("Skin Name") ? "Fresh" : "Someone");
        dialog.findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("A comment"));
        skinDialog.ButtonOk->click();
        // The dialog's result after the click is reported back as acceptance.
        return dialog.result() == QDialog::Accepted;
    });
    m_app->menuAction("MenuNew")->trigger();
    QCOMPARE(m_dialogs.titles, QStringList{"Properties"});
    // cancelShown stays true if the action never ran, so this check also proves that the dialog
    // was shown.
    QVERIFY(!cancelShown);
    QCOMPARE(m_app->document().skin().SkinTitle, QByteArray("Fresh"));
    QCOMPARE(m_app->mainWindow()->windowTitle(), QStringLiteral("Fresh[*]"));
    QVERIFY(m_app->document().isSkinModified());

    // No action is left in the queue, so the runner rejects this second dialog and the title stays
    // as it was.
    m_app->menuAction("MenuSkinEigenschaften")->trigger();
    QCOMPARE(m_dialogs.titles, (QStringList{"Properties", "Properties"}));
    QCOMPARE(m_app->document().skin().SkinTitle, QByteArray("Fresh")); // closed as by Esc
}

void TestApp::closingTheEditorAsksToSave_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<SaveChoice>("answer");
    QTest::addColumn<bool>("staysOpen");
    // With nothing modified no question is asked, so the queued Cancel is never used and the
    // window closes.
    QTest::newRow("nothing to save") << false << SaveChoice::Cancel << false;
    QTest::newRow("cancelled") << true << SaveChoice::Cancel << true;
    QTest::newRow("don't save") << true << SaveChoice::DontSave << false;
}

// The window's own close button, as well as Quit.
void TestApp::closingTheEditorAsksToSave()
{
    QFETCH(bool, modified);
    QFETCH(SaveChoice, answer);
    QFETCH(bool, staysOpen);
    m_app->Open();
    QVERIFY(read(writeSkin(m_dir->filePath("skin"), "Skin")));
    if (modified)
        changeSkin(m_app->document());
    m_prompts->saveAnswers.enqueue(answer);

    // close() sends a close event, the same path the window's close button takes.
    m_app->mainWindow()->close();
    QCOMPARE(m_app->mainWindow()->isVisible(), staysOpen);
    QCOMPARE(m_prompts->questions.size(), modified ? 1 : 0);
}

// --- windows and help

bool TestApp::readSkinWithAButton()
{
    const QString folder = m_dir->filePath("edit");
    // Two pages, so that undoShowsWhereTheStepWasMade has a second page without a button.
    const QString main = writeSkin(folder, "Edit", 2);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The Bitmaps folder must exist before the picture can be saved into it.
    QDir(folder).mkpath(QStringLiteral("Bitmaps"));
    // page_0 is rewritten after writeSkin to add one button using the 20 x 10 picture; the &&
    // chain stops at the first failure.
    return !main.isEmpty() && picture.save(folder + QStringLiteral("/Bitmaps/b.bmp"), "BMP")
        && TestFiles::write(folder + "/page_0",
                            "FULLSCREEN=0\rBACKGROUND=\"\"\rBUTTON=10,40,101,\"\",\"Bitmaps/b.bmp\"\r")
        && read(main);
}

QList<QByteArray> TestApp::buttonXs() const
{
    const ElementTable &buttons = m_app->document().skin().ButtonProperties;
    QList<QByteArray> xs;
    // One X per slot, left empty for an unused slot.
    for (int slot = 0; slot < buttons.slotCount(); ++slot)
        xs << buttons.value(0, slot, ButtonColumn::X);
    // Trailing empty slots are dropped, so a gap in the middle still shows as an empty entry.
    // Example: slots "10", "10", "", "" give {"10", "10"}.
    while (!xs.isEmpty() && xs.last().isEmpty())
        xs.removeLast();
    return xs;
}

// Each item is enabled just when it can act, and acts as the contextual menu and the
// drawer do; undo and redo say what they would take back.
void TestApp::editItemsActOnTheSelectedElement()
{
    m_app->Open();
    QVERIFY(readSkinWithAButton());
    SkinDocument &document = m_app->document();
    const auto item = [&](const QString &name) { return m_app->menuAction(name); };
    const auto enabled = [&](const QString &name) { return item(name)->isEnabled(); };
    const QString cut = QStringLiteral("BearbeitenAusschneiden"), copy = QStringLiteral("BearbeitenKopieren"),
                  paste = QStringLiteral("BearbeitenEinsetzen"), remove = QStringLiteral("BearbeitenLöschen"),
                  undo = QStringLiteral("BearbeitenWiderrufen"), redo = QStringLiteral("BearbeitenWiederholen");
    // After reading, nothing is selected and nothing has been copied.
    QVERIFY(!enabled(copy) && !enabled(cut) && !enabled(remove) && !enabled(paste));

    // Chosen in the drawer, as a click on the phone also does.
    document.setSelection(QStringLiteral("Bt"), 0);
    // The selection is set the way the drawer sets it, then the element array is built for it.
    document.initializeElementArr();
    QVERIFY(enabled(copy) && enabled(cut) && enabled(remove));
    QVERIFY(!enabled(paste) && !enabled(undo) && !enabled(redo));
    item(copy)->trigger();
    QVERIFY(enabled(paste));
    item(paste)->trigger();
    // The paste lands in the next slot with the copied X of 10, which gives two buttons.
    QCOMPARE(buttonXs(), QList<QByteArray>({"10", "10"})); // at the copied element's place
    // After the colon, the undo caption names the step it would take back.
    QCOMPARE(item(undo)->text(), QStringLiteral("Rückgängig: Paste"));
    QVERIFY(enabled(undo) && !enabled(redo));

    item(undo)->trigger();
    QCOMPARE(buttonXs(), QList<QByteArray>({"10"}));
    QCOMPARE(item(redo)->text(), QStringLiteral("Wiederholen: Paste"));
    QCOMPARE(item(undo)->text(), QStringLiteral("Rückgängig"));
    // Undoing the only step returns the skin to unmodified, and the undo caption loses its suffix.
    QVERIFY(!enabled(undo) && enabled(redo) && !document.isSkinModified());
    QVERIFY(!enabled(copy)); // nothing stays selected

    document.setSelection(QStringLiteral("Bt"), 0);
    // Delete asks first, and a No leaves the button in place.
    m_prompts->confirmAnswers.enqueue(false);
    item(remove)->trigger();
    QCOMPARE(buttonXs(), QList<QByteArray>({"10"}));
    QCOMPARE(m_prompts->questions.last(), QStringLiteral("Attention\n\nThis will delete the Element! Sure?"));
    m_prompts->confirmAnswers.enqueue(true);
    item(remove)->trigger();
    QVERIFY(buttonXs().isEmpty());
    QCOMPARE(item(undo)->text(), QStringLiteral("Rückgängig: Remove Element"));
    QVERIFY(!enabled(redo)); // a new step drops the one undone
    // Undoing the removal brings the button back for the cut checks.
    item(undo)->trigger();

    document.setSelection(QStringLiteral("Bt"), 0);
    document.initializeElementArr();
    const int questions = int(m_prompts->questions.size());
    item(cut)->trigger();
    QVERIFY(buttonXs().isEmpty());
    QCOMPARE(m_prompts->questions.size(), questions); // cut asks nothing: it can be undone
    QCOMPARE(item(undo)->text(), QStringLiteral("Rückgängig: Cut"));
    item(paste)->trigger();
    QCOMPARE(buttonXs(), QList<QByteArray>({"10"}));
    item(undo)->trigger();
    // Two undos take back the paste and then the cut, which leaves one button and no changes.
    item(undo)->trigger();
    QCOMPARE(buttonXs(), QList<QByteArray>({"10"}));
    QVERIFY(!document.isSkinModified());
    QVERIFY(!m_app->mainWindow()->isWindowModified());
}

// Undo shows the page the step was made on, in the editor and in the drawer.
void TestApp::undoShowsWhereTheStepWasMade()
{
    m_app->Open();
    QVERIFY(readSkinWithAButton());
    Drawer1 *drawer = m_app->drawer();
    // Choosing row 1 in the drawer makes page 1 active, so the removal is made on page 1.
    drawer->TableItems->setCurrentRow(1);
    QCOMPARE(m_app->document().ActivePage(), 1);
    // Removing a page asks for confirmation, and true lets it go ahead.
    m_prompts->confirmAnswers.enqueue(true);
    drawer->RemoveButton_Action();
    QCOMPARE(drawer->TableItems->count(), 1);
    QCOMPARE(m_app->menuAction("BearbeitenWiderrufen")->text(), QStringLiteral("Rückgängig: Remove Page"));

    // Undo puts the page back and shows it again: row 1 in the drawer and page 1 in the editor.
    m_app->menuAction("BearbeitenWiderrufen")->trigger();
    QCOMPARE(drawer->TableItems->count(), 2);
    QCOMPARE(drawer->TableItems->currentRow(), 1);
    QCOMPARE(m_app->document().ActivePage(), 1);
    QVERIFY(m_app->mainWindow()->Canvas1().isEmpty()); // page 1 has no button

    // Redo removes the page again and falls back to page 0, whose button reappears on the canvas.
    m_app->menuAction("BearbeitenWiederholen")->trigger();
    QCOMPARE(drawer->TableItems->count(), 1);
    QCOMPARE(m_app->document().ActivePage(), 0);
    QCOMPARE(m_app->mainWindow()->Canvas1().size(), 1);
}

void TestApp::openShowsTheEditorAndPlacesTheToolbox()
{
    m_app->Open();
    const MainWindow *editor = m_app->mainWindow();
    const ToolWindow *toolbox = m_app->toolWindow();
    QVERIFY(editor->isVisible());
    QVERIFY(toolbox->isVisible());
    const QRect frame = editor->frameGeometry();
    // The toolbox sits 40 pixels right of the editor's frame and 50 pixels below its top.
    QCOMPARE(toolbox->frameGeometry().topLeft(), QPoint(frame.x() + frame.width() + 40, frame.y() + 50));
}

// The toolbox sets the zoom the editor shows, and shows the position the editor
// announces; neither window knows the other.
void TestApp::toolboxAndEditorAreWired()
{
    m_app->Open();
    const QString folder = m_dir->filePath("skin");
    QVERIFY(read(writeSkin(folder, "Skin")));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(folder + "/b.bmp", "BMP"));
    m_app->document().skin().ButtonProperties.setRecord(0, 0, {"12", "34", "101", "", "b.bmp", ""});
    ToolWindow *toolbox = m_app->toolWindow();
    MainWindow *editor = m_app->mainWindow();

    // Index 2 of the zoom chooser is factor 2.0.
    toolbox->PopupZoom->setCurrentIndex(2);
    QCOMPARE(m_app->viewOptions().ZoomFaktor(), 2.0);
    // At factor 2 the phone view is 416 by 640 pixels.
    QCOMPARE(editor->phoneView()->size(), QSize(416, 640));
    QVERIFY(toolbox->isVisible());
    // right() is the frame's last pixel, so adding 1 gives its edge; the 40-pixel gap must still
    // hold after the zoom resized the editor.
    QCOMPARE(toolbox->x(), editor->frameGeometry().right() + 1 + 40);
    ElementCanvas *button = editor->Canvas1().value(0);
    QVERIFY(button);
    // The 4 x 4 bitmap shows as 8 x 8 at factor 2.
    QCOMPARE(button->size(), QSize(8, 8));

    // Selecting the button through the editor announces its position, which the toolbox shows as
    // the record's 12 and 34 rather than zoomed pixels.
    QVERIFY(editor->initializeCanvas(0, button, "Bt", button->geometry().center(), false));
    QCOMPARE(toolbox->xcoord->text(), QStringLiteral("12"));
    QCOMPARE(toolbox->ycoord->text(), QStringLiteral("34"));
}

void TestApp::helpPagesOpenInTheBrowser_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("page");

    QTest::newRow("help") << "MenuHelp" << "help.html";
    QTest::newRow("FAQ") << "MenuFAQ" << "faq.html";
}

void TestApp::helpPagesOpenInTheBrowser()
{
    QFETCH(QString, item);
    QFETCH(QString, page);

    // Routing file URLs to recordUrl captures the URL instead of opening a browser; the handler is
    // removed straight after, so no other test is affected.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "recordUrl");
    m_app->menuAction(item)->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    QCOMPARE(m_openedUrls.size(), 1);
    const QFileInfo opened(m_openedUrls.first().toLocalFile());
    QCOMPARE(opened.fileName(), page);
    // The page is a real file on disk, read back to check that it holds a heading.
    const QByteArray html = TestFiles::read(opened.filePath());
    QVERIFY(html.contains("<h1>"));
    // Its stylesheet and the pages it links to are copied beside it.
    QVERIFY(QFileInfo::exists(opened.dir().filePath("style.css")));
    QVERIFY(QFileInfo::exists(opened.dir().filePath("faq.html")));
    QVERIFY(m_prompts->messages.isEmpty());
}

// QTEST_MAIN creates the QApplication that the windows need, then runs every private slot.
QTEST_MAIN(TestApp)
#include "tst_app.moc"
