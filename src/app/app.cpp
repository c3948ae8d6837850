/*
 * Builds the editor's windows around one document and view, ties the menus to the actions that
 * change them, and keeps the prefs store for the recent list. The constructor creates the main
 * window, the drawer docked inside it and a separate tool window, then builds the menus; Open
 * shows the windows and may read a first skin. Reading goes through the loading window and
 * SkinReader, then installSkin and the recent list. Menus and items live in two maps keyed by
 * object name, which EnableMenuItems and enableEditItems look up, so buildMenus has to run before
 * the first enabling. Opening, recent files, New and closing the window ask about unsaved changes
 * first.
 */
#include "app.h"

#include "helppages.h"
#include "morvantaversion.h"
#include "qtprompts.h"

#include "dialogs/dialogs.h"
#include "document/skinreader.h"
#include "document/validation.h"
#include "editor/mainwindow.h"
#include "navigator/drawer1.h"
#include "prefs/recentfiles.h"
#include "toolbox/toolwindow.h"
#include "widgets/aboutwindow.h"
#include "widgets/loadingwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

namespace {

// Tests can hand in their own Prompts; a null pointer falls back to real dialogs, so m_prompts is
// never null afterwards and is dereferenced freely below.
std::unique_ptr<Prompts> realDialogsUnlessGiven(std::unique_ptr<Prompts> prompts)
{
    if (prompts)
        return prompts;
    return std::make_unique<QtPrompts>();
}

// Every size the desktop's icon theme gets, so that the window manager picks the one
// drawn for its size rather than a blurred copy of the largest.
QIcon applicationIcon()
{
    // Each folder under the hicolor resource is one size, and one file per folder is added to the
    // icon.
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons/hicolor"));
    for (const QString &size : sizes.entryList(QDir::Dirs))
        icon.addFile(sizes.filePath(size + QStringLiteral("/apps/morvanta.png")));
    return icon;
}

} // namespace

App::App(std::unique_ptr<Prompts> prompts, QObject *parent)
    : QObject(parent)
    , m_prompts(realDialogsUnlessGiven(std::move(prompts)))
{
    // Both resource sets are registered before anything reads from them, starting with the icon
    // folder read on the next line.
    Q_INIT_RESOURCE(morvanta);
    Q_INIT_RESOURCE(help);
    QApplication::setWindowIcon(applicationIcon());

    // The main window is given no parent here and is deleted in the destructor. The event filter
    // lets App see its close event in eventFilter.
    m_mainWindow = new MainWindow(m_document, m_view, *m_prompts);
    m_mainWindow->installEventFilter(this);
    // The drawer is parented to the main window and is destroyed with it. The two dialog requests
    // are forwarded to Dialogs together with m_runDialog.
    m_drawer = new Drawer1(m_document, m_view, *m_prompts, m_mainWindow);
    m_mainWindow->addDockWidget(Qt::RightDockWidgetArea, m_drawer);
    connect(m_drawer, &Drawer1::planeDialogRequested, this, [this](Surface surface) {
        Dialogs::openPlaneDialog(surface, m_document, *m_prompts, m_mainWindow, m_runDialog);
    });
    connect(m_drawer, &Drawer1::elementDialogRequested, this,
            [this] { Dialogs::openElementDialog(m_document, *m_prompts, m_view, m_mainWindow, m_runDialog); });
    // The tool window is a separate top-level window with no parent; the destructor deletes it.
    m_toolWindow = new ToolWindow(m_view);
    // Closing the editor window ends the run; the toolbox goes with it.
    m_toolWindow->setAttribute(Qt::WA_QuitOnClose, false);
    m_toolWindow->followWindow(m_mainWindow);
    connect(m_mainWindow, &MainWindow::positionChanged, m_toolWindow, &ToolWindow::showPosition);
    connect(m_mainWindow, &MainWindow::skinFileDropped, this, &App::openSkinFile);
    // buildMenus must come first: EnableMenuItems looks its items up by name and calls through the
    // pointers it gets, and a name not yet inserted would give null.
    buildMenus();
    EnableMenuItems();
    // Close runs when the event loop ends, so prefs are saved on a normal quit whichever way it
    // was reached.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &App::Close);
}

// Only the two parentless windows are deleted here; the drawer goes with the main window.
App::~App()
{
    delete m_toolWindow;
    delete m_mainWindow;
}

// The recent menu is filled from prefs before the window shows. An empty path opens the window
// with no skin.
void App::Open(const QString &mainSkinFile)
{
    buildRecentMenu();
    EnableMenuItems();
    m_mainWindow->show();
    m_toolWindow->placeBesideWindow();
    m_toolWindow->show();
    if (!mainSkinFile.isEmpty())
        readMainSkinFile(mainSkinFile);
}

void App::Close()
{
    // At the very end there is no one left to tell; a store that cannot be written
    // costs only the recent list.
    m_prefs.Save();
}

// --- reading and writing

bool App::readMainSkinFile(const QString &path)
{
    // An empty path means ask the user. An empty choice, meaning the dialog was cancelled, counts
    // as success, so callers report nothing.
    const QString file = path.isEmpty() ? m_prompts->chooseFileToOpen(QStringLiteral("Open...")) : path;
    if (file.isEmpty())
        return true;

    // The loading window is made on the first read and reused afterwards.
    if (!m_loadingWindow)
        m_loadingWindow = new LoadingWindow(m_mainWindow);
    m_loadingWindow->setProgress(QFileInfo(file).fileName(), 0);
    m_loadingWindow->showNow();
    Skin read;
    // The callback moves the loading window on for each file and percentage the reader reports.
    const Result result = SkinReader::readMainSkinFile(
        file, read, [this](const QString &fileName, int percent) { m_loadingWindow->setProgress(fileName, percent); });
    m_loadingWindow->hide();

    if (!result.ok()) {
        // The skin that was open stays open, so Save can never write an empty skin.
        m_prompts->showMessage(result.heading() + QStringLiteral("\n\n") + result.text(), Prompts::Icon::Plain);
        return false;
    }
    // The skin is installed before the recent list is updated, because HandleRecentFiles takes the
    // file name and folder from the document's skin.
    installSkin(std::move(read));
    HandleRecentFiles();
    return true;
}

void App::installSkin(Skin &&skin)
{
    m_document.installSkin(std::move(skin));
    m_drawer->showSkin();
    EnableMenuItems();
}

void App::HandleRecentFiles()
{
    const Skin &skin = m_document.skin();
    // A store that cannot be written costs only the list of the next run; the run's
    // own menu is right either way, so this is not worth a message at every opening.
    RecentFiles(m_prefs).add(skin.MainSkinFile, skin.AbsolutPathToSkin + skin.MainSkinFile);
    buildRecentMenu();
}

void App::buildRecentMenu()
{
    QMenu *recent = m_menus.value(QStringLiteral("AblageOpenRecentMenu"));
    // The entries are rebuilt from scratch each time. Each item captures its index by value, so it
    // opens its own entry even after the list changes.
    recent->clear();
    for (const RecentFiles::Entry &entry : RecentFiles(m_prefs).entries()) {
        QAction *item = recent->addAction(entry.caption());
        item->setObjectName(QStringLiteral("MenuRecent%1").arg(entry.index));
        connect(item, &QAction::triggered, this, [this, index = entry.index] { MenuRecent_Action(index); });
    }
}

void App::openSkinFile(const QString &path)
{
    // saveChangesDialog returns true when the caller must stop, which is on Cancel or on a save
    // that failed.
    if (saveChangesDialog())
        return;
    readMainSkinFile(path);
}

void App::MenuRecent_Action(int index)
{
    if (saveChangesDialog())
        return;
    const QString path = RecentFiles(m_prefs).path(index);
    // A listed path that is no longer a file only gives a message, and the open skin stays.
    if (!QFileInfo(path).isFile()) {
        m_prompts->showMessage(QStringLiteral("Attention:\n\nFile does not exists!"), Prompts::Icon::Plain);
        return;
    }
    readMainSkinFile(path);
}

bool App::write()
{
    // With no skin open there is nothing to save; this returns false without a message.
    if (!m_document.isSkinLoaded())
        return false;
    const Result result = m_document.write();
    // What was written is no longer missing.
    m_drawer->refreshItems();
    if (!result.ok())
        report(result);
    EnableMenuItems();
    return result.ok();
}

void App::report(const Result &result)
{
    Validation::ErrorMessage(result.heading(), result.text(), *m_prompts);
}

bool App::saveChangesDialog()
{
    // An unmodified skin goes ahead without asking. The return value is true only when the caller
    // must not go on.
    if (!m_document.isSkinModified())
        return false;
    const Prompts::SaveChoice choice =
        m_prompts->askToSave(QStringLiteral("Do you want to save changes to this document before closing?"),
                             QStringLiteral("If you don't save, your changes will be lost. "));
    switch (choice) {
    case Prompts::SaveChoice::Save:
        // Changes that could not be written must not be thrown away by the caller.
        return !write();
    case Prompts::SaveChoice::DontSave:
        return false;
    case Prompts::SaveChoice::Cancel:
        break;
    }
    return true;
}

// --- menus

QMenu *App::addMenu(const QString &name, const QString &caption)
{
    // Each menu is stored under its object name, which is the key the enabling code uses.
    QMenu *menu = m_mainWindow->menuBar()->addMenu(caption);
    menu->setObjectName(name);
    // Enabling is worked out each time a menu opens, as well as after every change.
    connect(menu, &QMenu::aboutToShow, this, &App::EnableMenuItems);
    m_menus.insert(name, menu);
    return menu;
}

QAction *App::addMenuItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    m_actions.insert(name, action);
    return action;
}

void App::buildMenus()
{
    // At 100 % the window is only as wide as the phone's screen; tighter items keep all
    // four menus in view instead of behind an overflow button.
    m_mainWindow->menuBar()->setStyleSheet(QStringLiteral("QMenuBar { spacing: 1px; } QMenuBar::item { padding: 2px 4px; }"));
    QMenu *file = addMenu(QStringLiteral("AblageMenu"), QStringLiteral("&Ablage"));
    connect(addMenuItem(file, QStringLiteral("MenuNew"), QStringLiteral("New Skin"), QKeySequence::New),
            &QAction::triggered, this, &App::MenuNew_Action);
    connect(addMenuItem(file, QStringLiteral("MenuOpen"), QStringLiteral("Open..."), QKeySequence::Open),
            &QAction::triggered, this, &App::MenuOpen_Action);
    // The recent submenu is not built with addMenu, so it gets no aboutToShow hook and is
    // registered by hand. Its menu action goes into m_actions so that EnableMenuItems can switch
    // it off when the list is empty.
    QMenu *recent = file->addMenu(QStringLiteral("Open Recent"));
    recent->setObjectName(QStringLiteral("AblageOpenRecentMenu"));
    m_menus.insert(recent->objectName(), recent);
    recent->menuAction()->setObjectName(QStringLiteral("AblageOpenRecent"));
    m_actions.insert(QStringLiteral("AblageOpenRecent"), recent->menuAction());
    connect(addMenuItem(file, QStringLiteral("MenuSave"), QStringLiteral("Save"), QKeySequence::Save),
            &QAction::triggered, this, &App::MenuSave_Action);
    // QuitRole lets Qt move the item to the platform's own place for Quit. Triggering it goes
    // through App::quit, so the unsaved-changes question is still asked.
    QAction *quitItem = addMenuItem(file, QStringLiteral("AblageBeen"), QStringLiteral("Quit"), QKeySequence::Quit);
    quitItem->setMenuRole(QAction::QuitRole);
    connect(quitItem, &QAction::triggered, this, &App::quit);

    buildEditMenu();

    QMenu *skinMenu = addMenu(QStringLiteral("SkinMenu"), QStringLiteral("Skin"));
    connect(addMenuItem(skinMenu, QStringLiteral("MenuSkinEigenschaften"), QStringLiteral("Properties")),
            &QAction::triggered, this, &App::MenuSkinEigenschaften_Action);
    // These two items are never connected; EnableMenuItems always disables them.
    addMenuItem(skinMenu, QStringLiteral("SkinBuild"), QStringLiteral("Build..."));
    addMenuItem(skinMenu, QStringLiteral("SkinBeamtoHandy"), QStringLiteral("Beam to Handy..."));

    QMenu *help = addMenu(QStringLiteral("HelpMenu"), QStringLiteral("Help"));
    connect(addMenuItem(help, QStringLiteral("MenuHelp"), QStringLiteral("Morvanta Help"), QKeySequence::HelpContents),
            &QAction::triggered, this, &App::MenuHelp_Action);
    connect(addMenuItem(help, QStringLiteral("MenuFAQ"), QStringLiteral("FAQ")), &QAction::triggered, this,
            &App::MenuFAQ_Action);
    help->addSeparator();
    QAction *about = addMenuItem(help, QStringLiteral("MenuAbout"), QStringLiteral("About Morvanta"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, &App::MenuAbout_Action);
}

void App::EnableMenuItems()
{
    const bool skinOpen = m_document.isSkinLoaded();
    // Every item is enabled first, then the exceptions are turned off, so an item added to
    // m_actions without a rule stays enabled.
    for (QAction *action : std::as_const(m_actions))
        action->setEnabled(true);
    m_actions.value(QStringLiteral("AblageOpenRecent"))->setEnabled(hasRecentFiles());
    m_actions.value(QStringLiteral("MenuSave"))->setEnabled(skinOpen);
    m_actions.value(QStringLiteral("MenuSkinEigenschaften"))->setEnabled(skinOpen);
    // Morvanta does not talk to the phone.
    m_actions.value(QStringLiteral("SkinBuild"))->setEnabled(false);
    m_actions.value(QStringLiteral("SkinBeamtoHandy"))->setEnabled(false);
    enableEditItems();
}

// --- the Edit menu

void App::buildEditMenu()
{
    QMenu *edit = addMenu(QStringLiteral("BearbeitenMenu"), QStringLiteral("&Bearbeiten"));
    // Undo and redo act on the document's QUndoStack directly, with nothing from App in between.
    QUndoStack &history = m_document.history();
    connect(addMenuItem(edit, QStringLiteral("BearbeitenWiderrufen"), QStringLiteral("Rückgängig"), QKeySequence::Undo),
            &QAction::triggered, &history, &QUndoStack::undo);
    QAction *redo = addMenuItem(edit, QStringLiteral("BearbeitenWiederholen"), QStringLiteral("Wiederholen"));
    // Redo is bound explicitly to both Ctrl+Shift+Z and Ctrl+Y.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(redo, &QAction::triggered, &history, &QUndoStack::redo);
    edit->addSeparator();
    connect(addMenuItem(edit, QStringLiteral("BearbeitenAusschneiden"), QStringLiteral("Ausschneiden"), QKeySequence::Cut),
            &QAction::triggered, this, &App::MenuCut_Action);
    connect(addMenuItem(edit, QStringLiteral("BearbeitenKopieren"), QStringLiteral("Kopieren"), QKeySequence::Copy),
            &QAction::triggered, m_mainWindow, &MainWindow::copySelected);
    connect(addMenuItem(edit, QStringLiteral("BearbeitenEinsetzen"), QStringLiteral("Einfügen"), QKeySequence::Paste),
            &QAction::triggered, m_mainWindow, &MainWindow::pasteCopy);
    connect(addMenuItem(edit, QStringLiteral("BearbeitenLöschen"), QStringLiteral("Löschen"), QKeySequence::Delete),
            &QAction::triggered, m_drawer, &Drawer1::removeElement);

    // A disabled item's shortcut does nothing, so the items follow every change that
    // decides what they can do, not only the opening of the menu.
    const auto follow = [this] { enableEditItems(); };
    connect(&history, &QUndoStack::indexChanged, this, follow);
    connect(&history, &QUndoStack::cleanChanged, this, follow);
    connect(&m_document, &SkinDocument::selectionChanged, this, follow);
    connect(&m_document, &SkinDocument::rebuildRequested, this, follow);
    connect(&m_document, &SkinDocument::popupModeChanged, this, follow);
    connect(&m_document, &SkinDocument::skinReplaced, this, follow);
    connect(m_mainWindow, &MainWindow::copyMade, this, follow);
}

void App::enableEditItems()
{
    const QUndoStack &history = m_document.history();
    // A step with a name adds it to the caption: an undo text of "Move" gives "Rückgängig: Move",
    // and an empty one gives the plain verb.
    const auto captioned = [](const QString &verb, const QString &step) {
        return step.isEmpty() ? verb : verb + QStringLiteral(": ") + step;
    };
    QAction *undo = m_actions.value(QStringLiteral("BearbeitenWiderrufen"));
    undo->setEnabled(history.canUndo());
    undo->setText(captioned(QStringLiteral("Rückgängig"), history.undoText()));
    QAction *redo = m_actions.value(QStringLiteral("BearbeitenWiederholen"));
    redo->setEnabled(history.canRedo());
    redo->setText(captioned(QStringLiteral("Wiederholen"), history.redoText()));
    // Cut needs both removing and copying to be possible; Delete needs only removing, and Copy
    // only copying.
    const bool removable = m_drawer->canRemoveElement();
    m_actions.value(QStringLiteral("BearbeitenAusschneiden"))->setEnabled(removable && m_mainWindow->canCopySelected());
    m_actions.value(QStringLiteral("BearbeitenKopieren"))->setEnabled(m_mainWindow->canCopySelected());
    m_actions.value(QStringLiteral("BearbeitenEinsetzen"))->setEnabled(m_mainWindow->canPasteCopy());
    m_actions.value(QStringLiteral("BearbeitenLöschen"))->setEnabled(removable);
}

void App::MenuCut_Action()
{
    // Both conditions are checked again so that Cut never copies without removing or removes
    // without copying. The copy is made first, while the element is still there to copy.
    if (!m_drawer->canRemoveElement() || !m_mainWindow->canCopySelected())
        return;
    m_mainWindow->copySelected();
    m_drawer->takeOutElement(QStringLiteral("Cut"));
}

bool App::hasRecentFiles()
{
    return RecentFiles(m_prefs).hasEntries();
}

QAction *App::menuAction(const QString &name) const
{
    return m_actions.value(name);
}

QMenu *App::menu(const QString &name) const
{
    return m_menus.value(name);
}

void App::MenuNew_Action()
{
    // The new skin's file is chosen before anything changes; cancelling that choice leaves the
    // open skin as it was.
    if (saveChangesDialog())
        return;
    const QString file = m_prompts->chooseFileToSave(QStringLiteral("New Skin"));
    if (file.isEmpty())
        return;

    Skin fresh;
    fresh.setMainSkinFile(file);
    installSkin(std::move(fresh));

    // The flag is set only while the properties dialog is open, so the dialog can treat the skin
    // as new; it must be cleared again right after.
    m_document.setNewSkin(true);
    openSkinPropertiesDialog();
    m_document.setNewSkin(false);

    // The page surface is rebuilt and the title updated once the properties are set.
    m_document.requestRebuild(Surface::Page);
    m_mainWindow->updateWindowTitle();
}

void App::MenuOpen_Action()
{
    if (saveChangesDialog())
        return;
    readMainSkinFile();
}

void App::MenuSave_Action()
{
    write();
}

void App::MenuSkinEigenschaften_Action()
{
    openSkinPropertiesDialog();
    EnableMenuItems();
}

void App::openSkinPropertiesDialog()
{
    Dialogs::openSkinDialog(m_document, *m_prompts, m_mainWindow, m_runDialog);
    m_mainWindow->updateWindowTitle();
}

void App::openHelpPage(const QString &page)
{
    // A help page that cannot be opened is reported through Validation, naming the page.
    if (!HelpPages::open(page))
        report(Result::failure(QStringLiteral("The page could not be opened:"), page));
}

void App::MenuHelp_Action()
{
    openHelpPage(QStringLiteral("help.html"));
}

void App::MenuFAQ_Action()
{
    openHelpPage(QStringLiteral("faq.html"));
}

void App::MenuAbout_Action()
{
    // The About window is made once and kept. Each later call shows it again, raises it and gives
    // it focus.
    if (!m_aboutWindow) {
        m_aboutWindow = new AboutWindow(versionText(), m_mainWindow);
        connect(m_aboutWindow, &AboutWindow::homePageRequested, this,
                [this] { openHelpPage(QStringLiteral("home.html")); });
    }
    m_aboutWindow->show();
    m_aboutWindow->raise();
    m_aboutWindow->activateWindow();
}

bool App::eventFilter(QObject *watched, QEvent *event)
{
    // If the user cancels or the save fails, the close event is ignored and consumed, so the
    // window and the run stay open. Any other event goes on to QObject.
    if (watched == m_mainWindow && event->type() == QEvent::Close && saveChangesDialog()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void App::quit()
{
    // The editor window asks about unsaved changes; Cancel keeps it, and the run, going.
    if (m_mainWindow->close())
        QCoreApplication::quit();
}

QString App::versionText()
{
    // Joins "Version " with the text from MorvantaVersion.
    return QStringLiteral("Version ") + QLatin1String(MorvantaVersion::Text);
}
