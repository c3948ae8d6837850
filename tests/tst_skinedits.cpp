/*
 * Tests SkinEdits, the functions that add and remove planes (pages or popups) and single elements
 * of a Skin, and the SkinDocument calls built on them. Every edit keeps the row list, each element
 * table of the surface, the loading-error list and, for pages, the full-screen and background
 * lists at one entry per plane. Removing a plane renumbers the rows after it, moves their tables
 * down, renumbers the page and popup numbers that buttons show, and queues the removed plane's
 * file in DeleteFiles, which takes effect only at the next write. The document adds selection and
 * new-page bookkeeping around these edits.
 */
#include "document/skindocument.h"
#include "document/skinedits.h"
#include "testfiles.h"

#include <QtTest>

namespace {

// Pages (or popups) named "A", "B", "C" … with files "f0", "f1" …; each plane holds a
// picture whose file names its plane, and pages have their full-screen mode and
// background.
Skin threeOf(Surface surface, int count = 3)
{
    Skin skin;
    QList<PageRow> &rows = surface == Surface::Page ? skin.PageProperties : skin.PopUpProperties;
    for (int i = 0; i < count; ++i)
        rows << PageRow{QByteArray::number(i), "f" + QByteArray::number(i), QByteArray(1, char('A' + i))};
    skin.sizePageTables();
    skin.sizePopupTables();
    // Pic and PPic are the picture kinds of pages and popups respectively.
    const ElementKind &picture = ElementKinds::get(surface == Surface::Page ? KindId::Pic : KindId::PPic);
    for (int i = 0; i < count; ++i) {
        // Slot 0 of plane i shows Bitmaps:pi.bmp, so a plane that moved is recognised by its
        // picture.
        skin.table(picture).setRecord(i, 0, {"1", "2", "Bitmaps:p" + QByteArray::number(i) + ".bmp"});
        if (surface == Surface::Page) {
            // Modes 0, 1, 2 in turn, so each of three pages has a different mode to track through
            // a removal.
            skin.FullscreenProperties[i] = QByteArray::number(i % 3);
            skin.BackgroundProperties[i] = "Bitmaps:bg" + QByteArray::number(i) + ".bmp";
        }
    }
    return skin;
}

QByteArray pictureOf(const Skin &skin, Surface surface, int plane)
{
    // The picture file in slot 0 of a plane, the marker threeOf puts there.
    const ElementKind &picture = ElementKinds::get(surface == Surface::Page ? KindId::Pic : KindId::PPic);
    return skin.table(picture).value(plane, 0, PictureColumn::Bitmap);
}

} // namespace

class TestSkinEdits : public QObject
{
    Q_OBJECT

private slots:
    void addPlane_data();
    void addPlane();
    void freeFileName_data();
    void freeFileName();
    void addingAPageKeepsSurplusElements();
    void removePlane_data();
    void removePlane();
    void removeOnlyOneElement_data();
    void removeOnlyOneElement();
    void buttonsFollowTheirPages_data();
    void buttonsFollowTheirPages();
    void documentAddsAndRemoves();
    void documentTakesBackANewPlane();
    void newElementTakesTheFirstFreeSlot();
    void removedPageIsDeletedOnSave();
};

void TestSkinEdits::addPlane_data()
{
    QTest::addColumn<Surface>("surface");
    QTest::addColumn<QByteArray>("file");
    // The new file is named after the surface with the new plane's number, 3, since three rows
    // already exist.
    QTest::newRow("page") << Surface::Page << QByteArray("page_3");
    QTest::newRow("popup") << Surface::Popup << QByteArray("popup_3");
}

// The new one is empty everywhere and the others keep everything.
void TestSkinEdits::addPlane()
{
    QFETCH(Surface, surface);
    QFETCH(QByteArray, file);
    Skin skin = threeOf(surface);

    // addPlane returns the index of the plane it appended.
    QCOMPARE(SkinEdits::addPlane(skin, surface), 3);
    const QList<PageRow> &rows = surface == Surface::Page ? skin.PageProperties : skin.PopUpProperties;
    QCOMPARE(rows.size(), 4);
    // The new row carries its number and file but an empty name.
    QCOMPARE(rows.at(3), (PageRow{"3", file, {}}));
    QCOMPARE((surface == Surface::Page ? skin.PageLoadingError : skin.PopupLoadingError).size(), 4);
    // Every table of the surface grows to four planes, and every slot of the new plane is a record
    // of empty values.
    for (const ElementKind *kind : ElementKinds::inFileOrder(surface)) {
        const ElementTable &table = skin.table(*kind);
        QCOMPARE(table.planeCount(), 4);
        for (int slot = 0; slot < table.slotCount(); ++slot)
            QCOMPARE(table.record(3, slot), QList<QByteArray>(table.columnCount()));
    }
    QCOMPARE(pictureOf(skin, surface, 2), QByteArray("Bitmaps:p2.bmp"));
    if (surface == Surface::Page) {
        QCOMPARE(skin.FullscreenProperties.size(), 4);
        // The new page's background is empty while page 2 keeps its own.
        QCOMPARE(skin.BackgroundProperties.value(3), QByteArray());
        QCOMPARE(skin.BackgroundProperties.value(2), QByteArray("Bitmaps:bg2.bmp"));
    } else {
        QCOMPARE(skin.PopupBackgroundProperties.size(), 4);
    }
}

void TestSkinEdits::freeFileName_data()
{
    QTest::addColumn<Surface>("surface");
    QTest::addColumn<QList<QByteArray>>("rowFiles");
    QTest::addColumn<QStringList>("filesOnDisk");
    QTest::addColumn<QByteArray>("expected");
    // Row files page_0 and page_1 leave page_2 free, so the first number tried, 2, is taken.
    QTest::newRow("free") << Surface::Page << QList<QByteArray>{"page_0", "page_1"} << QStringList() << QByteArray("page_2");
    // page_2 is held by a row, so the search moves on to page_3.
    QTest::newRow("taken by a page after removals")
        << Surface::Page << QList<QByteArray>{"page_0", "page_2"} << QStringList() << QByteArray("page_3");
    // A popup row's file counts too, and the comparison ignores letter case: PAGE_2 blocks page_2.
    QTest::newRow("taken by a popup") << Surface::Page << QList<QByteArray>{"x", "PAGE_2"} << QStringList()
                                      << QByteArray("page_3");
    // Files already in the skin folder count as taken, again without regard to case, so Popup_2
    // and popup_3 push the answer to popup_4.
    QTest::newRow("a file on disk, other letter case")
        << Surface::Popup << QList<QByteArray>{"a", "b"} << QStringList{"Popup_2", "popup_3"} << QByteArray("popup_4");
}

void TestSkinEdits::freeFileName()
{
    QFETCH(Surface, surface);
    QFETCH(QList<QByteArray>, rowFiles);
    QFETCH(QStringList, filesOnDisk);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    for (const QString &file : filesOnDisk)
        QVERIFY(TestFiles::write(dir.filePath(file), "old"));
    Skin skin;
    // The folder searched for existing files, given with a trailing slash.
    skin.AbsolutPathToSkin = dir.path() + QLatin1Char('/');
    for (int i = 0; i < rowFiles.size(); ++i)
        (i == 0 ? skin.PageProperties : skin.PopUpProperties) << PageRow{"0", rowFiles.at(i), {}};
    QCOMPARE(SkinEdits::freeFileName(skin, surface, 2), expected);
}

// Adding a page gives the trash table two slots, but never drops a trash icon read
// into a third.
void TestSkinEdits::addingAPageKeepsSurplusElements()
{
    Skin skin = threeOf(Surface::Page, 1);
    // Three trash records on the single page, one more slot than a page's trash table is sized to.
    for (int slot = 0; slot < 3; ++slot)
        skin.TrashProperties.setRecord(0, slot, {"1", "1", "Bitmaps:t" + QByteArray::number(slot) + ".bmp", ""});
    SkinEdits::addPlane(skin, Surface::Page);
    // Sizing for the new page only grows a table, so the third slot read earlier stays.
    QCOMPARE(skin.TrashProperties.slotCount(), 3);
    QCOMPARE(skin.TrashProperties.value(0, 2, PictureMaskColumn::Bitmap), QByteArray("Bitmaps:t2.bmp"));
    // The lock icon table, with no surplus, has exactly two slots, and buttons keep the default
    // count.
    QCOMPARE(skin.LockIconProperties.slotCount(), 2);
    QCOMPARE(skin.ButtonProperties.slotCount(), ElementKinds::DefaultSlots);
}

void TestSkinEdits::removePlane_data()
{
    QTest::addColumn<Surface>("surface");
    QTest::newRow("page 1 of three") << Surface::Page;
    QTest::newRow("popup 1 of three") << Surface::Popup;
}

// The later one moves down with its number, and keeps its file, name, mode,
// background and elements; the removed one's file is to be deleted.
void TestSkinEdits::removePlane()
{
    QFETCH(Surface, surface);
    Skin skin = threeOf(surface);

    // An empty list means no button showed the removed plane.
    QVERIFY(SkinEdits::removePlane(skin, surface, 1).isEmpty());
    const QList<PageRow> &rows = surface == Surface::Page ? skin.PageProperties : skin.PopUpProperties;
    // The row that was 2 takes number 1 but keeps its file f2 and name C.
    QCOMPARE(rows, (QList<PageRow>{{"0", "f0", "A"}, {"1", "f2", "C"}}));
    // Only the removed plane's file is queued; nothing is deleted before a write.
    QCOMPARE(skin.DeleteFiles, QList<QByteArray>{"f1"});
    QCOMPARE(pictureOf(skin, surface, 0), QByteArray("Bitmaps:p0.bmp"));
    QCOMPARE(pictureOf(skin, surface, 1), QByteArray("Bitmaps:p2.bmp"));
    for (const ElementKind *kind : ElementKinds::inFileOrder(surface))
        QCOMPARE(skin.table(*kind).planeCount(), 2);
    if (surface == Surface::Page) {
        QCOMPARE(skin.FullscreenProperties, (QList<QByteArray>{"0", "2"}));
        QCOMPARE(skin.BackgroundProperties, (QList<QByteArray>{"Bitmaps:bg0.bmp", "Bitmaps:bg2.bmp"}));
        QCOMPARE(skin.PageLoadingError.size(), 2);
    } else {
        QCOMPARE(skin.PopupLoadingError.size(), 2);
    }
}

void TestSkinEdits::removeOnlyOneElement_data()
{
    QTest::addColumn<int>("used");
    QTest::addColumn<int>("removed");
    // With five used and slot 2 removed, slots 3 and 4 move to 2 and 3 and slot 4 becomes empty.
    QTest::newRow("the third of five") << 5 << 2;
    // Twenty used slots test removal at both ends of a full table.
    QTest::newRow("the first of twenty") << 20 << 0;
    QTest::newRow("the last of twenty") << 20 << 19;
}

void TestSkinEdits::removeOnlyOneElement()
{
    QFETCH(int, used);
    QFETCH(int, removed);
    Skin skin = threeOf(Surface::Page, 2);
    // Each picture names its plane and slot, such as p1s3, so a shifted record is recognised.
    const auto name = [](int plane, int slot) { return "p" + QByteArray::number(plane) + "s" + QByteArray::number(slot); };
    for (int plane = 0; plane < 2; ++plane) {
        for (int slot = 0; slot < used; ++slot)
            skin.PictureProperties.setRecord(plane, slot, {"1", "2", name(plane, slot)});
    }

    // Only plane 1 is edited; plane 0 must stay as it was.
    SkinEdits::removeOnlyOneElement(skin.PictureProperties, 1, removed);
    for (int slot = 0; slot < ElementKinds::DefaultSlots; ++slot) {
        // Slots before the removed one keep their record, and each later slot holds what was one
        // slot further on.
        const int from = slot < removed ? slot : slot + 1;
        // Past the used slots the values are empty.
        QCOMPARE(skin.PictureProperties.value(1, slot, PictureColumn::Bitmap), from < used ? name(1, from) : QByteArray());
        QCOMPARE(skin.PictureProperties.value(0, slot, PictureColumn::Bitmap), slot < used ? name(0, slot) : QByteArray());
    }
    // The last used slot is emptied, leaving a record of empty values rather than a shorter table.
    QCOMPARE(skin.PictureProperties.record(1, used - 1), QList<QByteArray>(PictureColumn::Count));
}

void TestSkinEdits::buttonsFollowTheirPages_data()
{
    QTest::addColumn<Surface>("removed");
    QTest::addColumn<QList<QByteArray>>("pageArguments"); // of the 101 buttons, after page or popup 1 went
    QTest::addColumn<QList<QByteArray>>("popupArguments"); // of the 110 buttons
    QTest::addColumn<QStringList>("lost");
    // Before: 101 buttons show pages "1", "2", "3", "x"; 110 buttons popups "1", "2", "3".
    QTest::newRow("page 1") << Surface::Page << QList<QByteArray>{"1", "2", "2", "x"}
                            << QList<QByteArray>{"1", "2", "3"} << QStringList{"page \"A\": Bt 1"};
    // Removing popup 1 renumbers only the 110 buttons: "3" falls to "2", and slot 1, which showed
    // popup 1, keeps "2" and is named as lost.
    QTest::newRow("popup 1") << Surface::Popup << QList<QByteArray>{"1", "2", "3", "x"}
                             << QList<QByteArray>{"1", "2", "2"} << QStringList{"popup \"A\": PBtM 1"};
}

// Buttons show pages and popups by number; those numbers follow a removal, and buttons
// that showed the removed one are named.
void TestSkinEdits::buttonsFollowTheirPages()
{
    QFETCH(Surface, removed);
    QFETCH(QList<QByteArray>, pageArguments);
    QFETCH(QList<QByteArray>, popupArguments);
    QFETCH(QStringList, lost);
    Skin skin = threeOf(Surface::Page);
    skin.PopUpProperties = {{"0", "q0", "A"}, {"1", "q1", "B"}, {"2", "q2", "C"}};
    skin.sizePopupTables();
    // The numbers count from 1, so "2" names page 1: removing page 1 leaves slot 1's "2" as it was
    // and reports it as lost, "3" falls to "2", and "x", no number, is left alone.
    const QList<QByteArray> pages{"1", "2", "3", "x"};
    for (int slot = 0; slot < pages.size(); ++slot)
        skin.ButtonProperties.setRecord(0, slot, {"0", "0", "101", pages.at(slot), "Bitmaps:b.bmp", ""});
    for (int slot = 0; slot < 3; ++slot) {
        const QByteArray popup = QByteArray::number(slot + 1);
        // The 110 buttons on popup 0 show popups 1, 2 and 3.
        skin.PopupButtonMaskProperties.setRecord(0, slot, {"0", "0", "110", popup, "Bitmaps:b.bmp", "", "", ""});
    }

    // Each lost button is named by its plane's surface and name, its kind identifier and its slot.
    QCOMPARE(SkinEdits::removePlane(skin, removed, 1), lost);
    const int buttonsPlane = 0; // page 0 and popup 0 stay where they are
    for (int slot = 0; slot < pageArguments.size(); ++slot)
        QCOMPARE(skin.ButtonProperties.value(buttonsPlane, slot, ButtonColumn::Argument), pageArguments.at(slot));
    for (int slot = 0; slot < popupArguments.size(); ++slot)
        QCOMPARE(skin.PopupButtonMaskProperties.value(buttonsPlane, slot, ButtonMaskColumn::Argument),
                 popupArguments.at(slot));
}

void TestSkinEdits::documentAddsAndRemoves()
{
    SkinDocument document;
    document.installSkin(threeOf(Surface::Page));
    document.setActivePage(1, QStringLiteral("page"));

    // The document appends page 3, makes it active and marks it as new.
    QCOMPARE(document.addPlane(Surface::Page), 3);
    QCOMPARE(document.ActivePage(), 3);
    QVERIFY(document.newPage());
    QVERIFY(!document.isSkinModified()); // its dialog's OK marks it

    document.setActivePage(1, QStringLiteral("page"));
    // An empty answer again means no button lost its page.
    QVERIFY(document.removeActivePlane(Surface::Page).isEmpty());
    QCOMPARE(document.skin().pageCounter(), 2);
    // After page 1 is removed, the active page becomes 0.
    QCOMPARE(document.ActivePage(), 0);
    // The removed page's file is queued for deletion at the next write.
    QCOMPARE(document.skin().DeleteFiles, QList<QByteArray>{"f1"});

    // With no active page, removeActivePlane has nothing to remove.
    document.setActivePage(-1, QStringLiteral("page"));
    QVERIFY(document.removeActivePlane(Surface::Page).isEmpty());
    QCOMPARE(document.skin().pageCounter(), 2); // nothing active, nothing removed
}

// A new page whose dialog is cancelled goes again, leaving no file to delete.
void TestSkinEdits::documentTakesBackANewPlane()
{
    SkinDocument document;
    document.installSkin(threeOf(Surface::Page));
    document.takeBackNewPlane(Surface::Page); // nothing new: nothing taken back
    QCOMPARE(document.skin().pageCounter(), 2);

    document.addPlane(Surface::Page);
    // The page just added goes again, with its full-screen entry and its table planes.
    document.takeBackNewPlane(Surface::Page);
    QCOMPARE(document.skin().pageCounter(), 2);
    QCOMPARE(document.skin().FullscreenProperties.size(), 3);
    QCOMPARE(document.skin().ButtonProperties.planeCount(), 3);
    // Taking back the new page leaves page 0 active and clears the new-page mark.
    QCOMPARE(document.ActivePage(), 0);
    QVERIFY(!document.newPage());
    // The new page never had a file, so nothing is queued for deletion.
    QVERIFY(document.skin().DeleteFiles.isEmpty());
    QVERIFY(!document.isSkinModified());
}

void TestSkinEdits::newElementTakesTheFirstFreeSlot()
{
    SkinDocument document;
    Skin skin = threeOf(Surface::Page, 1);
    // Slot 0 holds threeOf's picture and slot 1 this one, so slots 0 and 1 are used.
    skin.PictureProperties.setRecord(0, 1, {"1", "2", "Bitmaps:second.bmp"});
    // One plane of two slots, both filled below, so the trash table has no free slot.
    skin.TrashProperties.resize(1, 2);
    skin.TrashProperties.setRecord(0, 0, {"1", "1", "Bitmaps:t.bmp", ""});
    skin.TrashProperties.setRecord(0, 1, {"1", "1", "Bitmaps:u.bmp", ""});
    document.installSkin(skin);
    document.setActivePage(0, QStringLiteral("page"));
    document.setActiveSurface(Surface::Page);

    // A new picture is placed in slot 2, the first empty one, and its working copy is an empty
    // record.
    QVERIFY(document.selectNewElement(ElementKinds::get(KindId::Pic)));
    QCOMPARE(document.ActiveElement(), QStringLiteral("Pic"));
    QCOMPARE(document.ActiveCanvasIndex(), 2);
    QCOMPARE(document.ElementArr(), QList<QByteArray>(PictureColumn::Count));
    // elementCount still counts two, because the new slot stays empty until its values are
    // written.
    QCOMPARE(SkinEdits::elementCount(document.skin(), ElementKinds::get(KindId::Pic), 0), 2);

    QVERIFY(!document.selectNewElement(ElementKinds::get(KindId::Tra))); // both slots hold one
    QCOMPARE(document.ActiveElement(), QStringLiteral("Pic"));
    // The refusal leaves the selection alone and does not grow the table.
    QCOMPARE(document.skin().TrashProperties.slotCount(), 2);

    // Sets the element identifier and the slot in one call.
    document.setSelection(QStringLiteral("Pic"), 0);
    QVERIFY(!document.removeSelectedElement(Surface::Popup)); // a page element while popups are chosen
    QVERIFY(document.removeSelectedElement(Surface::Page));
    // Removing slot 0 moves the picture of slot 1 down to slot 0.
    QCOMPARE(document.skin().PictureProperties.value(0, 0, PictureColumn::Bitmap), QByteArray("Bitmaps:second.bmp"));
    // The selection is cleared once its element is removed.
    QCOMPARE(document.ActiveCanvasIndex(), -1);
    QVERIFY(!document.removeSelectedElement(Surface::Page)); // nothing selected any more
}

// The removed page's file goes at the next save, and nothing else does.
void TestSkinEdits::removedPageIsDeletedOnSave()
{
    QTemporaryDir dir;
    Skin skin = threeOf(Surface::Page);
    skin.setMainSkinFile(dir.filePath(QStringLiteral("main.skin")));
    skin.SkinTitle = "T";
    SkinDocument document;
    document.installSkin(skin);
    // The first write puts f0, f1 and f2 beside main.skin.
    QVERIFY(document.write().ok());
    // A file under Bitmaps that no row names must survive the deletion.
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("Bitmaps/keep.bmp")), "picture"));

    document.setActivePage(1, QStringLiteral("page"));
    document.removeActivePlane(Surface::Page);
    // The queued file is still on disk before the write.
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("f1")))); // until saved
    QVERIFY(document.write().ok());

    QDir folder(dir.path());
    // QDir::Files lists only files in the top folder, so the Bitmaps folder does not appear.
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), (QStringList{"f0", "f2", "main.skin"}));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Bitmaps/keep.bmp"))));
    // The main file now lists the former page 2 as page 1, with its file and name.
    QVERIFY(TestFiles::read(dir.filePath(QStringLiteral("main.skin"))).contains("PAGE=1,\"f2\",\"C\""));
}

QTEST_GUILESS_MAIN(TestSkinEdits)
#include "tst_skinedits.moc"
