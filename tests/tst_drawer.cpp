/*
 * Drives the Drawer1 dock against a real editor window and checks what it lists, selects, enables
 * and changes in the document. Each test builds a DrawerFixture, which docks a Drawer1 on the
 * editor window, installs a generated skin in a temporary folder and has the drawer show it. Tests
 * then work the drawer through its widgets or its action slots. They compare list rows, selection,
 * button state, document state and the prompts the fixture records. Answers to any prompt must be
 * queued on f.prompts (menuAnswers, confirmAnswers) before the action that asks, and the menus,
 * questions and messages shown are read back afterwards.
 */
#include "editor/elementcanvas.h"
#include "changedskin.h"
#include "editorfixture.h"
#include "document/skinlimits.h"
#include "navigator/drawer1.h"
#include "refusedreferences.h"
#include "widgets/namedcombobox.h"

#include <QListWidget>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

namespace {

// The editor with the drawer attached, on a skin of pages "Page 0" … and popups
// "Popup 0" … in a temporary folder.
struct DrawerFixture : EditorFixture
{
    // Set in the constructor before open() runs, because open() ends with drawer->showSkin();
    // addDockWidget puts the widget under the main window.
    Drawer1 *drawer = nullptr;

    // The base fixture is built with NoSkin(), so the only skin is the one open() installs at the
    // end; the Bitmaps subfolder is made under the temporary folder first.
    explicit DrawerFixture(int pages = 3, int popups = 2)
        : EditorFixture(EditorFixture::NoSkin())
    {
        QDir(dir.path()).mkpath(QStringLiteral("Bitmaps"));
        drawer = new Drawer1(document, view, prompts, window.get());
        window->addDockWidget(Qt::RightDockWidgetArea, drawer);
        open(pages, popups);
    }

    // Builds a new Skin from scratch: page i gets key "i", file "page_i" and name "Page i", and
    // popups get "popup_i" and "Popup i". Every page is marked not full screen and every popup
    // gets one location record. pagesMissing is applied by index and cut at pages, so open(3, 2,
    // {false, true, false}) sets the loading error of page 1 only. Calling it again replaces the
    // installed skin and makes the drawer show the new one.
    void open(int pages, int popups, const QList<bool> &pagesMissing = {})
    {
        Skin s;
        s.AbsolutPathToSkin = dir.path() + QLatin1Char('/');
        for (int i = 0; i < pages; ++i)
            s.PageProperties << PageRow{QByteArray::number(i), "page_" + QByteArray::number(i),
                                        "Page " + QByteArray::number(i)};
        for (int i = 0; i < popups; ++i)
            s.PopUpProperties << PageRow{QByteArray::number(i), "popup_" + QByteArray::number(i),
                                         "Popup " + QByteArray::number(i)};
        // Called after every row is appended, because the writes by index below
        // (FullscreenProperties[i], PageLoadingError[i]) rely on the per-page and per-popup tables
        // having an entry for each row.
        s.sizePageTables();
        s.sizePopupTables();
        for (int i = 0; i < pages; ++i)
            s.FullscreenProperties[i] = "0";
        for (int i = 0; i < pagesMissing.size() && i < pages; ++i)
            s.PageLoadingError[i] = pagesMissing.at(i);
        for (int i = 0; i < popups; ++i)
            s.PopupLocationProperties.setRecord(i, 0, {"10", "20", "100", "50"});
        document.installSkin(s);
        drawer->showSkin();
    }

    // Returns the item texts in row order, and an empty list for an empty widget.
    QStringList rows(const QListWidget *list) const
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
    QStringList itemRows() const { return rows(drawer->TableItems); }
    QStringList elementRows() const { return rows(drawer->TableElements); }
    // Returns the row of the first selected item, or -1 when nothing is selected; the tests read
    // -1 as nothing chosen.
    int selectedRow(const QListWidget *list) const
    {
        const QList<QListWidgetItem *> selected = list->selectedItems();
        return selected.isEmpty() ? -1 : list->row(selected.first());
    }
    // True only when both Remove and Properties are enabled, so a false result proves only that at
    // least one of them is disabled.
    bool buttonsEnabled() const
    {
        return drawer->RemoveButton->isEnabled() && drawer->PrefButton->isEnabled();
    }
    // The Elements tab with a filter of the chosen pages or popups.
    void showElements(int filter)
    {
        // Tab 1 is the Elements tab, as controls() checks. The filter is an index into
        // PopupElements, where the tests use 0 for pictures, 2 for buttons and 4 for labels.
        drawer->TabSkin->setCurrentIndex(1);
        drawer->PopupElements->setCurrentIndex(filter);
    }
};

} // namespace

// QtTest runs each private slot in declaration order, and for a slot with a matching _data slot it
// runs it once per data row, taken through QFETCH.
class TestDrawer : public QObject
{
    Q_OBJECT

private slots:
    // Test mode makes QStandardPaths return test-only locations, so settings written while the
    // tests run stay out of the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void controls_data();
    void controls();
    void heightFollowsTheZoom_data();
    void heightFollowsTheZoom();
    void pageList();
    void scrollBars_data();
    void scrollBars();
    void choosingShowsInTheEditor();
    void popupsOnlySkinListsPopups();
    void noPopupsChosen();
    void selectionCannotBeCleared();
    void thumbnailSize_data();
    void thumbnailSize();
    void elementRows();
    void refusedPicturesHaveNoThumbnail_data();
    void refusedPicturesHaveNoThumbnail();
    void rowsKeepTheirSlots();
    void pageOnlyFiltersListNothingForPopups();
    void followsTheEditorsSelection();
    void addMenu_data();
    void addMenu();
    void addPage_data();
    void addPage();
    void addingAnElementLeavesNothingBehind();
    void addingToAFullKindIsRefused();
    void addingPastThePlaneLimitIsRefused_data();
    void addingPastThePlaneLimitIsRefused();
    void removeAsks_data();
    void removeAsks();
    void removePage();
    void removeTheOnlyPage();
    void removeElement();
    void removingAPageNamesItsButtons();
};

// Each row gives a control's name, its expected rectangle in the drawer's own coordinates and its
// accessible name. For tool buttons the accessible name is also the expected tooltip.
void TestDrawer::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in the drawer's coordinates
    QTest::addColumn<QString>("accessibleName");
    QTest::newRow("PopupMenuItems") << "PopupMenuItems" << QRect(5, 36, 150, 20) << "Pages or Popups";
    QTest::newRow("TableItems") << "TableItems" << QRect(5, 63, 150, 180) << "Pages";
    QTest::newRow("AddButton") << "AddButton" << QRect(0, 255, 30, 22) << "Add";
    QTest::newRow("RemoveButton") << "RemoveButton" << QRect(29, 255, 23, 22) << "Remove";
    QTest::newRow("PrefButton") << "PrefButton" << QRect(57, 255, 26, 22) << "Properties";
}

// The window is shown and exposed first, so layouts have run before sizes and positions are
// measured. A 165 x 280 drawer and nine filter entries are expected in every row.
void TestDrawer::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, accessibleName);
    DrawerFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    Drawer1 &d = *f.drawer;
    QCOMPARE(d.size(), QSize(165, 280));
    QCOMPARE(d.TabSkin->count(), 2);
    QCOMPARE(d.TabSkin->tabText(0), QStringLiteral("Skin"));
    QCOMPARE(d.TabSkin->tabText(1), QStringLiteral("Elements"));
    QCOMPARE(d.PopupElements->count(), 9);
    QCOMPARE(d.PopupElements->itemText(8), QStringLiteral("Lockicon"));

    const QMap<QString, QWidget *> controls{{"PopupMenuItems", d.PopupMenuItems}, {"TableItems", d.TableItems},
                                            {"AddButton", d.AddButton}, {"RemoveButton", d.RemoveButton},
                                            {"PrefButton", d.PrefButton}};
    QWidget *control = controls.value(name);
    // mapTo with the origin gives the control's top-left corner relative to the drawer, which,
    // together with its size, must match the row's rectangle.
    QCOMPARE(QRect(control->mapTo(&d, QPoint(0, 0)), control->size()), geometry);
    QCOMPARE(control->accessibleName(), accessibleName);
    // qobject_cast returns null for the combo box and the list, so only the three tool buttons
    // also get their tooltip and icon checked.
    if (auto *button = qobject_cast<QToolButton *>(control)) {
        QCOMPARE(button->toolTip(), accessibleName);
        QVERIFY(!button->icon().isNull());
    }
}

// The expected height is linear in the zoom, 280 + 320 × (zoom − 1): at 1.5 that is 280 + 160 =
// 440.
void TestDrawer::heightFollowsTheZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("height");
    QTest::newRow("150 %") << 1.5 << 440;
    QTest::newRow("200 %") << 2.0 << 600;
    QTest::newRow("200 % and back") << 1.0 << 280;
}

// Taller, the lists grow and the buttons stay at the bottom.
void TestDrawer::heightFollowsTheZoom()
{
    QFETCH(double, zoom);
    QFETCH(int, height);
    DrawerFixture f;
    // Zooming to 2.0 first makes the 1.0 row check that the drawer shrinks back to 280.
    f.view.setZoomFaktor(2.0);
    f.view.setZoomFaktor(zoom);
    Drawer1 &d = *f.drawer;
    QCOMPARE(d.size(), QSize(165, height));
    // At 440 the list is 340 high and the Add button's top is at 415, so the list takes the whole
    // growth and the buttons keep 25 pixels from the bottom.
    QCOMPARE(d.TableItems->height(), height - 100);
    QCOMPARE(d.AddButton->mapTo(&d, QPoint(0, 0)).y(), height - 25);
}

void TestDrawer::pageList()
{
    DrawerFixture f;
    // Page 1 is reported missing and is listed with " !!!" after its name.
    f.open(3, 2, {false, true, false});
    QCOMPARE(f.itemRows(), (QStringList{"Page 0", "Page 1 !!!", "Page 2"}));
    QCOMPARE(f.selectedRow(f.drawer->TableItems), 0);
    QVERIFY(f.drawer->PopupMenuItems->isEnabled());
    QVERIFY(f.drawer->AddButton->isEnabled());
    QVERIFY(f.buttonsEnabled());

    // A popup without a name goes by its file.
    f.skin().PopUpProperties[1].Name.clear();
    f.drawer->PopupMenuItems->setCurrentIndex(1);
    QCOMPARE(f.itemRows(), (QStringList{"Popup 0", "popup_1"}));
    QCOMPARE(f.drawer->TableItems->accessibleName(), QStringLiteral("Popups"));

    // Saving clears the marks; the selection stays.
    f.drawer->PopupMenuItems->setCurrentIndex(0);
    f.drawer->TableItems->setCurrentRow(2);
    f.skin().PageLoadingError = {false, false, false};
    // refreshItems rebuilds the rows from the current errors and keeps the row chosen before it,
    // here row 2.
    f.drawer->refreshItems();
    QCOMPARE(f.itemRows(), (QStringList{"Page 0", "Page 1", "Page 2"}));
    QCOMPARE(f.selectedRow(f.drawer->TableItems), 2);
}

// Ten pages fit without a scroll bar and eleven need one; eight elements fit and ten do not.
void TestDrawer::scrollBars_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("elements");
    QTest::addColumn<bool>("pageBar");
    QTest::addColumn<bool>("elementBar");
    QTest::newRow("ten and eight") << 10 << 8 << false << false;
    QTest::newRow("eleven and ten") << 11 << 10 << true << true;
    // Nine rows of 22 pixels do not fit the list's 180: they get the bar all the same.
    QTest::newRow("nine elements") << 1 << 9 << false << true;
}

void TestDrawer::scrollBars()
{
    QFETCH(int, pages);
    QFETCH(int, elements);
    QFETCH(bool, pageBar);
    QFETCH(bool, elementBar);
    // The skin has no popups, so the page list is what TableItems shows when the window appears.
    DrawerFixture f(pages, 0);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QCOMPARE(f.drawer->TableItems->verticalScrollBar()->isVisible(), pageBar);
    // Each slot of page 0 gets the same label record with the text "t", so the label filter lists
    // exactly elements rows.
    for (int slot = 0; slot < elements; ++slot)
        f.skin().LabelProperties.setRecord(0, slot, {"0", "0", "10", "10", "F", "9", "000000", "1", "0", "0", "t"});
    f.showElements(4);
    QCOMPARE(f.drawer->TableElements->count(), elements);
    // QTRY_COMPARE keeps processing events until the comparison holds or times out, which lets the
    // scroll bar's visibility follow the layout of the refilled list.
    QTRY_COMPARE(f.drawer->TableElements->verticalScrollBar()->isVisible(), elementBar);
}

// Choosing a page or a popup shows it; the popup goes when pages are chosen again.
void TestDrawer::choosingShowsInTheEditor()
{
    DrawerFixture f;
    // The existing comment below calls page 2 full screen once its value is "2", and the editor's
    // top border is expected to be 0.
    f.skin().FullscreenProperties[2] = "2";
    f.drawer->TableItems->setCurrentRow(2);
    QCOMPARE(f.document.ActivePage(), 2);
    QCOMPARE(f.editor().CanvasBorderTop, 0); // page 2 is full screen
    QVERIFY(f.document.isPageActive());

    // Switching to popups selects row 0 and activates popup mode, while the page shown before
    // stays behind the popup.
    f.drawer->PopupMenuItems->setCurrentIndex(1);
    QVERIFY(f.document.isPopupMode());
    QCOMPARE(f.selectedRow(f.drawer->TableItems), 0);
    QVERIFY(f.editor().PopupBackground);
    QVERIFY(f.editor().Background); // over the page shown last
    f.drawer->TableItems->setCurrentRow(1);
    QCOMPARE(f.document.ActivePopup(), 1);
    QVERIFY(f.document.isPopupActive());

    // Back on pages, the row chosen before the switch, 2, is selected again and the popup
    // background is gone.
    f.drawer->PopupMenuItems->setCurrentIndex(0);
    QVERIFY(!f.editor().PopupBackground);
    QCOMPARE(f.selectedRow(f.drawer->TableItems), 2);
    QVERIFY(f.document.isPageActive());
}

void TestDrawer::popupsOnlySkinListsPopups()
{
    // With no pages the drawer starts on popups, index 1, and the editor already shows a popup
    // background.
    DrawerFixture f(0, 2);
    QCOMPARE(f.drawer->PopupMenuItems->currentIndex(), 1);
    QVERIFY(f.document.isPopupMode());
    QCOMPARE(f.itemRows(), (QStringList{"Popup 0", "Popup 1"}));
    QVERIFY(f.editor().PopupBackground);
}

// A skin without popups with "Popups" chosen: nothing listed, nothing to act on.
void TestDrawer::noPopupsChosen()
{
    DrawerFixture f(2, 0);
    f.drawer->PopupMenuItems->setCurrentIndex(1);
    // Nothing is selected, so the buttons that act on a chosen row are both disabled.
    QVERIFY(f.itemRows().isEmpty());
    QCOMPARE(f.selectedRow(f.drawer->TableItems), -1);
    QVERIFY(!f.drawer->RemoveButton->isEnabled());
    QVERIFY(!f.drawer->PrefButton->isEnabled());
}

// A click below the last row keeps the active page chosen.
void TestDrawer::selectionCannotBeCleared()
{
    DrawerFixture f;
    f.drawer->TableItems->setCurrentRow(1);
    // clearSelection is undone: row 1 stays selected and page 1 stays active.
    f.drawer->TableItems->clearSelection();
    QCOMPARE(f.selectedRow(f.drawer->TableItems), 1);
    QCOMPARE(f.document.ActivePage(), 1);
}

// A null QSize means no thumbnail at all. The 50 x 200 picture is cut to a tenth, 5 x 20, while 50
// x 20 is kept as it is.
void TestDrawer::thumbnailSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("thumbnail");
    QTest::newRow("50 x 200") << QSize(50, 200) << QSize(5, 20);
    QTest::newRow("50 x 20 as it is") << QSize(50, 20) << QSize(50, 20);
    QTest::newRow("300 high is 6 %, not 6.67") << QSize(300, 300) << QSize(18, 20);
    QTest::newRow("over 2000 high: none") << QSize(100, 2500) << QSize();
}

void TestDrawer::thumbnailSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, thumbnail);
    // thumbnailSize is called on the class, so no fixture or window is needed.
    QCOMPARE(Drawer1::thumbnailSize(picture), thumbnail);
}

// Pictures by their file's name with a thumbnail, or by the stored reference when the
// file is missing; labels by their text; today views by their slot.
void TestDrawer::elementRows()
{
    DrawerFixture f;
    QImage tall(50, 200, QImage::Format_RGB32);
    tall.fill(Qt::red);
    // The picture is written under the fixture's folder and its returned reference is stored in
    // slot 0. The row is expected to show "logo", the file's name without its suffix.
    const QByteArray logo = f.picture(QStringLiteral("logo.BMP"), tall);
    f.skin().PictureProperties.setRecord(0, 0, {"0", "0", logo});
    f.skin().PictureProperties.setRecord(0, 1, {"0", "0", "Bitmaps:gone.BMP"});
    f.skin().LabelProperties.setRecord(0, 0, {"0", "0", "10", "10", "F", "9", "000000", "1", "0", "2", ""});
    f.skin().TodayProperties.setRecord(0, 0, {"10", "50", "222222", "E21313", "3388CC", "40"});

    f.showElements(0);
    QCOMPARE(f.elementRows(), (QStringList{"logo", "Bitmaps:gone.BMP"}));
    // The icon's size, 5 x 20, matches the thumbnailSize row for a 50 x 200 picture.
    QCOMPARE(f.drawer->TableElements->item(0)->icon().availableSizes().value(0), QSize(5, 20));
    // The reference to the missing file is listed as it is stored and has no icon.
    QVERIFY(f.drawer->TableElements->item(1)->icon().isNull());
    QVERIFY(!f.buttonsEnabled()); // nothing chosen yet

    f.drawer->PopupElements->setCurrentIndex(4);
    // Filter 4 lists labels; this label has an empty text yet is listed as "Status".
    QCOMPARE(f.elementRows(), QStringList{"Status"});
    f.drawer->PopupElements->setCurrentIndex(5);
    QCOMPARE(f.elementRows(), QStringList{"Today 0"});
}

void TestDrawer::refusedPicturesHaveNoThumbnail_data()
{
    // Each case string is handed to RefusedReferences::make, which builds the situation in the
    // skin folder and returns the reference to store. An empty expected row means the stored
    // reference itself is listed without an icon.
    QTest::addColumn<QString>("how"); // a case of RefusedReferences
    QTest::addColumn<QString>("row"); // empty: the stored reference
    QTest::newRow("FIFO") << "fifo" << QString();
    QTest::newRow("out by ..") << "parent" << QString();
    QTest::newRow("linked out") << "link out" << QString();
    QTest::newRow("in a folder linked out") << "folder link out" << QString();
    QTest::newRow("linked inside is read") << "link inside" << "in";
}

// A picture that leads out of the skin folder or to something other than a file is
// never read for its thumbnail: it is listed like a missing one.
void TestDrawer::refusedPicturesHaveNoThumbnail()
{
    QFETCH(QString, how);
    QFETCH(QString, row);
    DrawerFixture f;
    RefusedReferences references;
    const QByteArray reference = references.make(f.dir.path(), how);
    // An empty reference would mean the case was not set up, and the checks below would prove
    // nothing.
    QVERIFY(!reference.isEmpty());
    f.skin().PictureProperties.setRecord(0, 0, {"0", "0", reference});

    f.showElements(0);
    QCOMPARE(f.elementRows(), QStringList{row.isEmpty() ? QString::fromLatin1(reference) : row});
    // Only the "link inside" case is expected to be read, listed as "in" with an icon; every
    // refused case has a null icon.
    QCOMPARE(f.drawer->TableElements->item(0)->icon().isNull(), row.isEmpty());
    // For the FIFO case the helper also keeps the pipe, which must still be untouched after the
    // drawer has listed it.
    if (references.fifo)
        QVERIFY(references.fifo->untouched());
}

// A slot listed by a column other than its key: the row keeps the slot, and choosing
// it selects that slot, not the row's number.
void TestDrawer::rowsKeepTheirSlots()
{
    DrawerFixture f;
    // Slot 0 has a width but no font: listed, not an element the editor shows.
    f.skin().LabelProperties.setRecord(0, 1, {"0", "0", "", "10", "F", "9", "000000", "1", "0", "0", "one"});
    f.skin().LabelProperties.setRecord(0, 2, {"0", "0", "20", "10", "F", "9", "000000", "1", "0", "0", "two"});
    f.showElements(4);
    // Only the slot 2 record is listed, so row 0 has to map to slot 2 through slotOfRow and not to
    // its own number.
    QCOMPARE(f.elementRows(), QStringList{"two"});
    QCOMPARE(f.drawer->slotOfRow(0), 2);

    f.drawer->TableElements->setCurrentRow(0);
    // Choosing the row makes the label in slot 2 the document's active element, which is why its
    // text reads back as "two".
    QCOMPARE(f.document.ActiveElement(), QStringLiteral("Lab"));
    QCOMPARE(f.document.ActiveCanvasIndex(), 2);
    QCOMPARE(f.document.getElement(LabelColumn::LabelText), QByteArray("two"));
    QVERIFY(f.buttonsEnabled());
}

void TestDrawer::pageOnlyFiltersListNothingForPopups()
{
    DrawerFixture f;
    // A Today record on page 0 makes sure the empty lists come from popups being chosen and not
    // from an empty skin.
    f.skin().TodayProperties.setRecord(0, 0, {"10", "50", "222222", "E21313", "3388CC", "40"});
    f.drawer->PopupMenuItems->setCurrentIndex(1);
    // Filters 5 to 8 list nothing while popups are chosen, and neither Remove nor Properties may
    // be used.
    for (int filter = 5; filter <= 8; ++filter) {
        f.showElements(filter);
        QVERIFY(f.elementRows().isEmpty());
        QVERIFY(!f.buttonsEnabled());
    }
}

// A click on an element in the editor moves the drawer to it; the popup itself goes
// to the Skin tab; a page rebuild leaves nothing chosen and nothing to act on.
void TestDrawer::followsTheEditorsSelection()
{
    DrawerFixture f;
    const QByteArray picture = f.picture(QStringLiteral("b.bmp"), 4, 4);
    // Two buttons using the same picture go into slots 0 and 1 of page 0, so both rows read "b".
    f.skin().ButtonProperties.setRecord(0, 0, {"1", "1", "101", "", picture, ""});
    f.skin().ButtonProperties.setRecord(0, 1, {"9", "9", "101", "", picture, ""});
    MainWindow &e = f.editor();
    e.PageAction();

    // Reports the button in slot 1 as clicked in the editor; the drawer moves to the Elements tab
    // with filter 2 and selects row 1.
    QVERIFY(e.initializeCanvas(1, e.Canvas1().value(1), "Bt", QPoint(10, 35), false));
    QCOMPARE(f.drawer->TabSkin->currentIndex(), 1);
    QCOMPARE(f.drawer->PopupElements->currentIndex(), 2);
    QCOMPARE(f.elementRows(), (QStringList{"b", "b"}));
    QCOMPARE(f.selectedRow(f.drawer->TableElements), 1);
    QVERIFY(f.buttonsEnabled());

    // Rebuilding the page drops the active canvas to -1, and the drawer follows with no selection.
    e.PageAction();
    QCOMPARE(f.document.ActiveCanvasIndex(), -1);
    QCOMPARE(f.selectedRow(f.drawer->TableElements), -1);
    QVERIFY(!f.buttonsEnabled());

    f.drawer->PopupMenuItems->setCurrentIndex(1);
    QVERIFY(e.PopupBackground);
    // A click on the popup background sends the drawer to the Skin tab rather than to an element
    // filter.
    QVERIFY(e.initializeCanvas(0, e.PopupBackground, "PBac", QPoint(15, 50), false));
    QCOMPARE(f.drawer->TabSkin->currentIndex(), 0);
}

void TestDrawer::addMenu_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("popups");
    QTest::addColumn<QString>("onPage"); // "", or kinds already on the active page
    // onPage holds space-separated identifiers, each filled into slot 0 of page 0. On the Skin tab
    // the menu offers a page and a popup even with no pages, one of each of the four page-only
    // kinds leaves only "Add Todayindicator" after the five shared rows, popups get only the five
    // shared rows, and with no page at all no menu opens.
    QTest::addColumn<QStringList>("rows"); // none: no menu at all
    const QStringList always{"Add Picture", "Add MaskPicture", "Add Button", "Add MaskButton", "Add Label"};
    QTest::newRow("skin tab") << 3 << 0 << false << "" << QStringList{"Add Page", "Add Popup"};
    QTest::newRow("skin tab of a skin without pages") << 0 << 0 << false << "" << QStringList{"Add Page", "Add Popup"};
    QTest::newRow("empty page")
        << 3 << 1 << false << ""
        << always + QStringList{"Add Today", "Add Todayindicator", "Add Trashicon", "Add Lockicon"};
    QTest::newRow("one of each on the page")
        << 3 << 1 << false << "To ToI Tra Lok" << always + QStringList{"Add Todayindicator"};
    QTest::newRow("popups") << 3 << 1 << true << "" << always;
    QTest::newRow("no page to hold an element") << 0 << 1 << false << "" << QStringList();
}

void TestDrawer::addMenu()
{
    QFETCH(int, pages);
    QFETCH(int, tab);
    QFETCH(bool, popups);
    QFETCH(QString, onPage);
    QFETCH(QStringList, rows);
    DrawerFixture f(pages, 2);
    // A skin without pages starts on popups, as popupsOnlySkinListsPopups shows, so pages are
    // chosen here to get the no-page case.
    if (pages == 0)
        f.drawer->PopupMenuItems->setCurrentIndex(0); // pages chosen, none there
    for (const QString &identifier : onPage.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Every column of the kind's format is set to "1", so the slot counts as used however its
        // kind is checked.
        QList<QByteArray> record(ElementKinds::find(identifier)->format->columnCount, "1");
        f.skin().tableForElement(identifier)->setRecord(0, 0, record);
    }
    if (popups)
        f.drawer->PopupMenuItems->setCurrentIndex(1);
    f.drawer->TabSkin->setCurrentIndex(tab);

    f.drawer->AddButton_Action(); // the scripted menu is dismissed
    // prompts.menus records each menu shown as its list of rows, so its size tells whether a menu
    // opened at all.
    QCOMPARE(f.prompts.menus.size(), rows.isEmpty() ? 0 : 1);
    if (!rows.isEmpty())
        QCOMPARE(f.prompts.menus.first(), rows);
}

void TestDrawer::addPage_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("popupsChosenFirst");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("file");
    // The new page or popup takes the next index, which equals the count before the add: three
    // pages give index 3 and file "page_3".
    QTest::newRow("a page") << "Add Page" << false << 3 << QByteArray("page_3");
    QTest::newRow("a page while popups are chosen") << "Add Page" << true << 3 << QByteArray("page_3");
    QTest::newRow("a popup") << "Add Popup" << false << 2 << QByteArray("popup_2");
}

// The new one is active, listed, chosen and shown while its dialog is open; its OK marks the skin modified.
void TestDrawer::addPage()
{
    QFETCH(QString, row);
    QFETCH(bool, popupsChosenFirst);
    QFETCH(int, index);
    QFETCH(QByteArray, file);
    DrawerFixture f;
    if (popupsChosenFirst)
        f.drawer->PopupMenuItems->setCurrentIndex(1);
    const bool page = row == QLatin1String("Add Page");

    // Its dialog comes while it is new, and its OK marks the skin modified.
    bool newDuringDialog = false;
    // The handler stands where the dialog would be: it notes whether the document still flags the
    // plane as new, then changes the skin, as OK would.
    QObject::connect(f.drawer, &Drawer1::planeDialogRequested, [&](Surface surface) {
        newDuringDialog = surface == Surface::Page ? f.document.newPage() : f.document.newPopup();
        changeSkin(f.document);
    });
    // Menu row 0 is "Add Page" and row 1 is "Add Popup" on the Skin tab.
    f.prompts.menuAnswers.enqueue(page ? 0 : 1);
    f.drawer->AddButton_Action();
    QVERIFY(newDuringDialog);
    // Adding a page while popups are listed switches the list back to pages, so the new row can be
    // chosen.
    QCOMPARE(f.drawer->PopupMenuItems->currentIndex(), page ? 0 : 1);
    const QList<PageRow> &rows = page ? f.skin().PageProperties : f.skin().PopUpProperties;
    QCOMPARE(rows.size(), index + 1);
    // The new row has its index as its key, the next file name and an empty name.
    QCOMPARE(rows.last(), (PageRow{QByteArray::number(index), file, {}}));
    QCOMPARE(page ? f.document.ActivePage() : f.document.ActivePopup(), index);
    QCOMPARE(f.itemRows().size(), index + 1);
    QCOMPARE(f.selectedRow(f.drawer->TableItems), index);
    // Once the dialog has been handled, neither plane is still flagged as new.
    QVERIFY(!f.document.newPage() && !f.document.newPopup());
    QVERIFY(f.document.isSkinModified());
    QVERIFY(f.window->isWindowModified());
}

// An add whose dialog is cancelled writes nothing, and
// no half-chosen kind or slot is left for Properties.
void TestDrawer::addingAnElementLeavesNothingBehind()
{
    DrawerFixture f;
    f.showElements(2);
    // No handler is connected for the element's dialog here.
    f.prompts.menuAnswers.enqueue(2); // "Add Button"
    f.drawer->AddButton_Action();
    QCOMPARE(f.prompts.menus.value(0).value(2), QStringLiteral("Add Button"));
    // Slot 0 of the button table holds no picture afterwards, and the document has neither an
    // active element nor an active canvas.
    QVERIFY(!f.skin().ButtonProperties.isUsed(0, 0, ButtonColumn::Bitmap));
    QVERIFY(f.document.ActiveElement().isEmpty());
    QCOMPARE(f.document.ActiveCanvasIndex(), -1);
    QVERIFY(!f.buttonsEnabled());
}

void TestDrawer::addingToAFullKindIsRefused()
{
    DrawerFixture f;
    // Every default slot of page 0 is given a button, so the kind has no free slot left.
    for (int slot = 0; slot < ElementKinds::DefaultSlots; ++slot)
        f.skin().ButtonProperties.setRecord(0, slot, {"0", "0", "101", "", "Bitmaps:b.bmp", ""});
    f.showElements(2);
    // The add is called with the menu text directly, skipping the menu.
    f.drawer->ContextualMenuAdd_Action(QStringLiteral("add button"));
    QCOMPARE(f.prompts.messages.size(), 1);
    QVERIFY(f.prompts.lastMessage().startsWith(QLatin1String("No room for another element:")));
    // Neither a slot is added nor any skin change recorded, and the one message is the refusal.
    QCOMPARE(f.skin().ButtonProperties.slotCount(), ElementKinds::DefaultSlots);
    QCOMPARE(f.document.ActiveCanvasIndex(), -1);
    QVERIFY(!f.document.isSkinModified());
}

void TestDrawer::addingPastThePlaneLimitIsRefused_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("heading");
    QTest::newRow("page") << "Add Page" << "No room for another page:";
    QTest::newRow("popup") << "Add Popup" << "No room for another popup:";
}

// The add menu offers a page or popup more, but a skin that holds as many as reading
// takes gets none, and no dialog opens.
void TestDrawer::addingPastThePlaneLimitIsRefused()
{
    QFETCH(QString, row);
    QFETCH(QString, heading);
    // The skin opens with exactly as many pages and popups as SkinLimits allows, so either add
    // goes past the limit.
    DrawerFixture f(SkinLimits::MaxPages, SkinLimits::MaxPopups);
    f.drawer->ContextualMenuAdd_Action(row);
    QCOMPARE(f.prompts.messages.size(), 1);
    QVERIFY(f.prompts.lastMessage().startsWith(heading));
    QCOMPARE(f.skin().PageProperties.size(), SkinLimits::MaxPages);
    QCOMPARE(f.skin().PopUpProperties.size(), SkinLimits::MaxPopups);
    // Both new flags being false shows that no page or popup was started before the refusal.
    QVERIFY(!f.document.newPage() && !f.document.newPopup());
    QVERIFY(!f.document.isSkinModified());
}

void TestDrawer::removeAsks_data()
{
    // The Skin tab asks about a page or a popup, depending on which list is chosen; the Elements
    // tab asks about the element.
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("popups");
    QTest::addColumn<QString>("question");
    QTest::newRow("page") << 0 << false << "Attention\n\nThis will delete the Page! Sure?";
    QTest::newRow("popup") << 0 << true << "Attention\n\nThis will delete the Popup! Sure?";
    QTest::newRow("element") << 1 << false << "Attention\n\nThis will delete the Element! Sure?";
}

// Cancel changes nothing.
void TestDrawer::removeAsks()
{
    QFETCH(int, tab);
    QFETCH(bool, popups);
    QFETCH(QString, question);
    DrawerFixture f;
    // A picture in slot 0 gives the Elements tab a row to select, so an element removal has a
    // target too.
    f.skin().PictureProperties.setRecord(0, 0, {"0", "0", "Bitmaps:p.bmp"});
    if (popups)
        f.drawer->PopupMenuItems->setCurrentIndex(1);
    f.showElements(0);
    f.drawer->TableElements->setCurrentRow(0);
    // The tab is chosen last, and it decides whether Remove acts on the listed page or popup or on
    // the selected element.
    f.drawer->TabSkin->setCurrentIndex(tab);

    f.drawer->RemoveButton_Action(); // answered Cancel
    // The question is asked once and, with no confirm answer queued, declined.
    QCOMPARE(f.prompts.questions, QStringList{question});
    QCOMPARE(f.skin().PageProperties.size(), 3);
    QCOMPARE(f.skin().PopUpProperties.size(), 2);
    QVERIFY(f.skin().PictureProperties.isUsed(0, 0, PictureColumn::Bitmap));
    QVERIFY(!f.document.isSkinModified());
}

// Removing page 1 of three: page 0 is shown, the old page 2 is listed as page 1.
void TestDrawer::removePage()
{
    DrawerFixture f;
    f.drawer->TableItems->setCurrentRow(1);
    // The queued true answers the removal question with yes.
    f.prompts.confirmAnswers.enqueue(true);
    f.drawer->RemoveButton_Action();
    QCOMPARE(f.itemRows(), (QStringList{"Page 0", "Page 2"}));
    QCOMPARE(f.selectedRow(f.drawer->TableItems), 0);
    QCOMPARE(f.document.ActivePage(), 0);
    // The removed page's file, "page_1", is recorded in DeleteFiles.
    QCOMPARE(f.skin().DeleteFiles, QList<QByteArray>{"page_1"});
    QVERIFY(f.window->isWindowModified());
}

// Nothing of the removed page stays on screen, and nothing is left to act on.
void TestDrawer::removeTheOnlyPage()
{
    DrawerFixture f(1, 1);
    f.skin().PictureProperties.setRecord(0, 0, {"0", "0", f.picture(QStringLiteral("p.bmp"), 4, 4)});
    // PageAction builds the page in the editor, so a background and the picture's canvas exist to
    // be removed.
    f.editor().PageAction();
    QVERIFY(f.editor().Background);
    f.prompts.confirmAnswers.enqueue(true);
    f.drawer->RemoveButton_Action();
    // Widgets scheduled with deleteLater are destroyed only when the deferred delete events are
    // handled, so they are flushed before findChildren counts canvases.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With the only page gone, pageCounter reports -1.
    QCOMPARE(f.skin().pageCounter(), -1);
    QVERIFY(f.itemRows().isEmpty());
    QVERIFY(!f.buttonsEnabled());
    QVERIFY(!f.editor().Background);
    QVERIFY(f.editor().phoneView()->findChildren<ElementCanvas *>().isEmpty());
}

// Removing the third of five pictures: the list and the editor show the other four.
void TestDrawer::removeElement()
{
    DrawerFixture f;
    for (int slot = 0; slot < 5; ++slot)
        f.skin().PictureProperties.setRecord(0, slot, {QByteArray::number(slot * 10), "0",
                                                       f.picture(QStringLiteral("p%1.bmp").arg(slot), 4, 4)});
    f.editor().PageAction();
    f.showElements(0);
    f.drawer->TableElements->setCurrentRow(2);
    f.prompts.confirmAnswers.enqueue(true);
    f.drawer->RemoveButton_Action();
    QCOMPARE(f.elementRows(), (QStringList{"p0", "p1", "p3", "p4"}));
    QCOMPARE(f.editor().Canvas3().size(), 4);
    // Slot 2 now holds X "30", the old slot 3, so later records move down by one and slot 4 is
    // left unused.
    QCOMPARE(f.skin().PictureProperties.value(0, 2, PictureColumn::X), QByteArray("30"));
    QVERIFY(!f.skin().PictureProperties.isUsed(0, 4, PictureColumn::Bitmap));
    QVERIFY(!f.buttonsEnabled());
    QVERIFY(f.document.isSkinModified());
}

void TestDrawer::removingAPageNamesItsButtons()
{
    DrawerFixture f;
    // A button in slot 0 of page 0 is the only element on the skin.
    f.skin().ButtonProperties.setRecord(0, 0, {"0", "0", "101", "2", f.picture(QStringLiteral("b.bmp"), 4, 4), ""});
    f.drawer->TableItems->setCurrentRow(1);
    f.prompts.confirmAnswers.enqueue(true);
    f.drawer->RemoveButton_Action();
    QCOMPARE(f.prompts.messages.size(), 1);
    // The one message must name the button as "Bt 0" under its page's name; QVERIFY2 prints the
    // whole message if it does not.
    QVERIFY2(f.prompts.lastMessage().contains(QLatin1String("page \"Page 0\": Bt 0")), qPrintable(f.prompts.lastMessage()));
}

// QTEST_MAIN supplies main, creates the application object and runs TestDrawer. The .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDrawer)
#include "tst_drawer.moc"
