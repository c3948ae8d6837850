/*
 * Tests the undo history of SkinDocument. Each test installs the same two-page, two-popup skin,
 * makes changes the way the windows make them, and checks what undo and redo bring back. Two
 * things are compared after each step: the bytes the writer would produce, and which page or popup
 * the editor shows. Further tests cover the modified mark around a save, dropping redo steps after
 * a new change, merging arrow-key nudges into one step, and the bound on the history's length.
 */
#include "document/skindocument.h"
#include "document/skinwriter.h"
#include "testfiles.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

// Two pages and two popups; page 1 holds button 0 and label 0, popup 1 a button.
Skin twoOfEach(const QString &folder)
{
    Skin skin;
    skin.setMainSkinFile(folder + QStringLiteral("/main.skin"));
    skin.SkinTitle = "Title";
    skin.SkinAuthor = "Author";
    skin.SkinComment = "Comment";
    skin.PageProperties = {{"0", "page_0", "A"}, {"1", "page_1", "B"}};
    skin.PopUpProperties = {{"0", "popup_0", "C"}, {"1", "popup_1", "D"}};
    // The tables are sized only after both property lists are filled, and before any setRecord
    // below stores into them.
    skin.sizePageTables();
    skin.sizePopupTables();
    skin.FullscreenProperties = {"0", "0"};
    skin.BackgroundProperties = {"Bitmaps:a.bmp", "Bitmaps:b.bmp"};
    skin.PopupBackgroundProperties = {"Bitmaps:c.bmp", "Bitmaps:d.bmp"};
    // Page 1, slot 0: X 10 and Y 20. Later tests check that undo brings these values back.
    skin.ButtonProperties.setRecord(1, 0, {"10", "20", "102", "arg", "Bitmaps:b.bmp", ""});
    skin.LabelProperties.setRecord(1, 0, {"1", "2", "30", "10", "Sans", "9", "000000", "1", "0", "0", "text"});
    for (int popup = 0; popup < 2; ++popup) {
        // Both popups get a location and a behaviour record in slot 0, but only popup 1 gets a
        // button.
        skin.PopupLocationProperties.setRecord(popup, 0, {"10", "40", "100", "80"});
        skin.PopupBehaviourProperties.setRecord(popup, 0, {"1", "1", "1", "0"});
    }
    skin.PopupButtonProperties.setRecord(1, 0, {"5", "6", "101", "", "Bitmaps:e.bmp", ""});
    return skin;
}

// Every file the writer would produce, in one buffer.
QByteArray written(const Skin &skin)
{
    // Every page and popup file is joined to the main file with a separator. A change in any of
    // them then shows up in a single byte comparison.
    QByteArray bytes = SkinWriter::mainSkinFileBytes(skin);
    for (int page = 0; page < skin.PageProperties.size(); ++page)
        bytes += "\n--- page\n" + SkinWriter::pageFileBytes(skin, page);
    for (int popup = 0; popup < skin.PopUpProperties.size(); ++popup)
        bytes += "\n--- popup\n" + SkinWriter::popupFileBytes(skin, popup);
    return bytes;
}

void showPage(SkinDocument &document, int page)
{
    // The order matters: popup mode first, then the page, then the surface. This is how the editor
    // switches views.
    document.setPopupMode(false);
    document.setActivePage(page, Surface::Page);
    document.setActiveSurface(Surface::Page);
}

void showPopup(SkinDocument &document, int popup)
{
    document.setPopupMode(true);
    document.setActivePage(popup, Surface::Popup);
    document.setActiveSurface(Surface::Popup);
}

// Selects an element as a click or the drawer does, its record in the working copy.
void select(SkinDocument &document, const char *identifier, int slot)
{
    document.setSelection(QString::fromLatin1(identifier), slot);
    document.initializeElementArr();
}

// What the editor shows: popup mode, the active page and the active popup.
struct Shown
{
    bool popupMode;
    int page;
    int popup;
    // Compared field by field. In page mode the popup is expected to be -1, and in popup mode the
    // page.
    bool operator==(const Shown &other) const
    {
        return popupMode == other.popupMode && page == other.page && popup == other.popup;
    }
};

Shown shownBy(const SkinDocument &document)
{
    return {document.isPopupMode(), document.ActivePage(), document.ActivePopup()};
}

// Lets QCOMPARE print a Shown when a comparison fails, as "pages page 1 popup -1" for example.
char *toString(const Shown &shown)
{
    return QTest::toString(QStringLiteral("%1 page %2 popup %3")
                               .arg(shown.popupMode ? QStringLiteral("popups") : QStringLiteral("pages"))
                               .arg(shown.page)
                               .arg(shown.popup));
}

using Change = std::function<void(SkinDocument &)>;

} // namespace

// Registering both types lets them pass through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Shown)

class TestHistory : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for each row its _data function adds.
    void everyChangeUndoesAndRedoes_data();
    void everyChangeUndoesAndRedoes();
    void undoBackToTheSavedStepClearsModified();
    void aChangeAfterUndoDropsTheRedoSteps();
    void nudgesOfOneElementAreOneStep();
    void historyIsBoundedAndEmptiedByAnotherSkin();
};

// Each change as the windows make it; the page or popup shown before it and after it.
void TestHistory::everyChangeUndoesAndRedoes_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<Shown>("before");
    QTest::addColumn<Shown>("after");
    // Page 1 in page mode, and popup 1 in popup mode. Every change below starts from one of these
    // two views.
    const Shown page1{false, 1, -1};
    const Shown popup1{true, -1, 1};

    QTest::newRow("drag released") << Change([](SkinDocument &d) {
        showPage(d, 1);
        select(d, "Bt", 0);
        d.setElementValue(ButtonColumn::X, "44");
        d.setElement(QStringLiteral("Move"));
    }) << "Move" << page1 << page1;
    QTest::newRow("label resized") << Change([](SkinDocument &d) {
        showPage(d, 1);
        select(d, "Lab", 0);
        d.setElementValue(LabelColumn::Width, "60");
        d.setElement(QStringLiteral("Resize"));
    }) << "Resize" << page1 << page1;
    QTest::newRow("popup moved") << Change([](SkinDocument &d) {
        showPopup(d, 1);
        select(d, "PBac", 0);
        d.setElementValue(LocationColumn::Y, "50");
        d.setElement(QStringLiteral("Move Popup"));
    }) << "Move Popup" << popup1 << popup1;
    QTest::newRow("paste") << Change([](SkinDocument &d) {
        showPopup(d, 1);
        // Slot 1 of popup 1 is empty, and the pasted record is put straight into the working copy.
        // There is no initializeElementArr, so the clipboard's record replaces whatever the slot
        // held.
        d.setSelection(QStringLiteral("PBt"), 1);
        d.setElementArr({"7", "8", "101", "", "Bitmaps:b.bmp", ""});
        d.setElement(QStringLiteral("Paste"));
    }) << "Paste" << popup1 << popup1;
    QTest::newRow("add element") << Change([](SkinDocument &d) {
        showPage(d, 1);
        // The new element's record has three fields, X, Y and the picture, filled after the kind
        // is chosen.
        QVERIFY(d.selectNewElement(ElementKinds::get(KindId::Pic)));
        d.setElementArr({"3", "4", "Bitmaps:p.bmp"});
        d.setElement(QStringLiteral("Add Element"));
    }) << "Add Element" << page1 << page1;
    QTest::newRow("remove element") << Change([](SkinDocument &d) {
        showPage(d, 1);
        select(d, "Bt", 0);
        QVERIFY(d.removeSelectedElement(Surface::Page));
    }) << "Remove Element" << page1 << page1;
    // The new page is shown after adding it; taking it back shows the page before.
    QTest::newRow("add page") << Change([](SkinDocument &d) {
        showPage(d, 1);
        // Edits made between addPlane and recordChange belong to the same step. The new page is
        // index 2, after pages 0 and 1.
        d.addPlane(Surface::Page);
        d.skin().PageProperties.last().Name = "New";
        d.recordChange(QStringLiteral("Add Page"));
    }) << "Add Page" << page1 << Shown{false, 2, -1};
    QTest::newRow("remove page") << Change([](SkinDocument &d) {
        showPage(d, 1);
        // Makes its own step with the caption "Remove Page", and leaves page 0 shown.
        d.removeActivePlane(Surface::Page);
    }) << "Remove Page" << page1 << Shown{false, 0, -1};
    QTest::newRow("add popup") << Change([](SkinDocument &d) {
        showPopup(d, 1);
        d.addPlane(Surface::Popup);
        // The new popup is index 2. Its location record is set before the step is recorded.
        d.skin().PopupLocationProperties.setRecord(2, 0, {"0", "0", "50", "50"});
        d.recordChange(QStringLiteral("Add Popup"));
    }) << "Add Popup" << popup1 << Shown{true, -1, 2};
    QTest::newRow("remove popup") << Change([](SkinDocument &d) {
        showPopup(d, 1);
        d.removeActivePlane(Surface::Popup);
    }) << "Remove Popup" << popup1 << Shown{true, -1, 0};
    QTest::newRow("page dialog") << Change([](SkinDocument &d) {
        showPage(d, 1);
        // Index 1 is page 1's fullscreen flag.
        d.skin().FullscreenProperties[1] = "1";
        d.skin().PageProperties[1].Name = "Renamed";
        d.recordChange(QStringLiteral("Page Properties"));
    }) << "Page Properties" << page1 << page1;
    QTest::newRow("popup dialog") << Change([](SkinDocument &d) {
        showPopup(d, 1);
        d.skin().PopupBehaviourProperties.setValue(1, 0, BehaviourColumn::FocusLost, "0");
        d.recordChange(QStringLiteral("Popup Properties"));
    }) << "Popup Properties" << popup1 << popup1;
    QTest::newRow("skin dialog") << Change([](SkinDocument &d) {
        showPage(d, 1);
        d.skin().SkinTitle = "Other";
        d.skin().isSkinUIColors = true;
        d.recordChange(QStringLiteral("Skin Properties"));
    }) << "Skin Properties" << page1 << page1;
    // The file copied into "Bitmaps" is no part of the skin; the record is.
    QTest::newRow("picture chosen") << Change([](SkinDocument &d) {
        showPage(d, 1);
        select(d, "Bt", 0);
        d.setElementValue(ButtonColumn::Bitmap, "Bitmaps:chosen.bmp");
        d.setElement(QStringLiteral("Element Properties"));
    }) << "Element Properties" << page1 << page1;
}

void TestHistory::everyChangeUndoesAndRedoes()
{
    QFETCH(Change, change);
    QFETCH(QString, caption);
    QFETCH(Shown, before);
    QFETCH(Shown, after);
    QTemporaryDir dir;
    SkinDocument document;
    document.installSkin(twoOfEach(dir.path()));
    const QByteArray bytesBefore = written(document.skin());
    QSignalSpy restored(&document, &SkinDocument::skinRestored);
    QSignalSpy rebuilt(&document, &SkinDocument::rebuildRequested);

    change(document);
    const QByteArray bytesAfter = written(document.skin());
    // If the change wrote the same bytes, the undo checks below would prove nothing.
    QVERIFY(bytesAfter != bytesBefore);
    QCOMPARE(shownBy(document), after);
    QVERIFY(document.isSkinModified());
    // One change is one step, whatever number of document calls made it.
    QCOMPARE(document.history().count(), 1);
    QCOMPARE(document.history().undoText(), caption);
    showPage(document, 0); // elsewhere: undo goes back to where the change was made

    // Clears the rebuild requests the change itself made, so only the undo's requests are counted.
    rebuilt.clear();
    document.history().undo();
    QCOMPARE(written(document.skin()), bytesBefore);
    QCOMPARE(shownBy(document), before);
    QVERIFY(!document.isSkinModified());
    // After undo, no canvas is active.
    QCOMPARE(document.ActiveCanvasIndex(), -1);
    QCOMPARE(restored.size(), 1);
    // Two rebuild requests are expected when the view restored is a popup, and one when it is a
    // page.
    QCOMPARE(rebuilt.size(), before.popupMode ? 2 : 1);
    QCOMPARE(document.history().redoText(), caption);

    // Redo restores the changed bytes and the view shown after the change.
    document.history().redo();
    QCOMPARE(written(document.skin()), bytesAfter);
    QCOMPARE(shownBy(document), after);
    QVERIFY(document.isSkinModified());
    QCOMPARE(restored.size(), 2);
}

// Saving marks the step; undoing or redoing back to it clears the modified mark.
void TestHistory::undoBackToTheSavedStepClearsModified()
{
    QTemporaryDir dir;
    SkinDocument document;
    document.installSkin(twoOfEach(dir.path()));
    // Expected transitions: record (on), write (off), record (on), undo (off), undo (on), redo
    // (off), six in all.
    QSignalSpy modified(&document, &SkinDocument::modifiedChanged);
    showPage(document, 1);
    document.skin().SkinTitle = "Saved";
    document.recordChange(QStringLiteral("Skin Properties"));
    QVERIFY(document.write().ok());
    // The bytes on disk after saving. They are compared with the skin after undoing back to this
    // step.
    const QByteArray saved = TestFiles::read(dir.filePath(QStringLiteral("main.skin")));
    QVERIFY(!document.isSkinModified());

    document.skin().SkinTitle = "Later";
    document.recordChange(QStringLiteral("Skin Properties"));
    QVERIFY(document.isSkinModified());
    document.history().undo();
    QVERIFY(!document.isSkinModified());
    QCOMPARE(SkinWriter::mainSkinFileBytes(document.skin()), saved);
    // Goes one step before the save, to the skin as installed. The skin is modified again, because
    // what is on disk is the "Saved" title.
    document.history().undo();
    QVERIFY(document.isSkinModified());
    document.history().redo();
    QVERIFY(!document.isSkinModified());
    QCOMPARE(modified.size(), 6);
}

// The steps undone go once another change is made; the saved step with them, so the
// skin stays modified whatever is undone.
void TestHistory::aChangeAfterUndoDropsTheRedoSteps()
{
    QTemporaryDir dir;
    SkinDocument document;
    document.installSkin(twoOfEach(dir.path()));
    showPage(document, 1);
    document.skin().SkinTitle = "One";
    document.recordChange(QStringLiteral("Skin Properties"));
    document.skin().SkinTitle = "Two";
    document.recordChange(QStringLiteral("Skin Properties"));
    QVERIFY(document.write().ok());
    // Back at step "One". Step "Two", the saved one, is now only a redo step.
    document.history().undo();
    QVERIFY(document.history().canRedo());

    select(document, "Bt", 0);
    document.setElementValue(ButtonColumn::Y, "99");
    document.setElement(QStringLiteral("Move"));
    QVERIFY(!document.history().canRedo());
    // The two steps are "One" and "Move". "Two" is gone.
    QCOMPARE(document.history().count(), 2);
    QCOMPARE(document.skin().SkinTitle, QByteArray("One"));
    QVERIFY(document.isSkinModified());
    document.history().undo();
    QVERIFY(document.isSkinModified());
    // The button's Y goes back from 99 to the 20 set by twoOfEach.
    QCOMPARE(document.skin().ButtonProperties.value(1, 0, ButtonColumn::Y), QByteArray("20"));
}

// The arrow keys give each nudge the element as merge key: a run of them is one step,
// another element or another change starts a new one, and so does a save.
void TestHistory::nudgesOfOneElementAreOneStep()
{
    QTemporaryDir dir;
    SkinDocument document;
    document.installSkin(twoOfEach(dir.path()));
    showPage(document, 1);
    // Each nudge passes "identifier slot" as the merge key, "Bt 0" for example.
    const auto nudge = [&](const char *identifier, int column, const QByteArray &value) {
        select(document, identifier, 0);
        document.setElementValue(column, value);
        document.setElement(QStringLiteral("Move"), QString::fromLatin1(identifier) + QStringLiteral(" 0"));
    };
    nudge("Bt", ButtonColumn::X, "11");
    nudge("Bt", ButtonColumn::X, "12");
    // Same key, other column: still merged into the first nudge's step.
    nudge("Bt", ButtonColumn::Y, "21");
    QCOMPARE(document.history().count(), 1);
    nudge("Lab", LabelColumn::X, "2");
    QCOMPARE(document.history().count(), 2);
    QVERIFY(document.write().ok());
    // Same key as the step before, but a save came between them, so it is a new step.
    nudge("Lab", LabelColumn::X, "3");
    QCOMPARE(document.history().count(), 3);

    document.history().undo();
    document.history().undo();
    // Two undos take off both label steps, leaving X at twoOfEach's 1.
    QCOMPARE(document.skin().LabelProperties.value(1, 0, LabelColumn::X), QByteArray("1"));
    document.history().undo();
    // One undo takes back all three button nudges. X and Y go back to 10 and 20.
    QCOMPARE(document.skin().ButtonProperties.record(1, 0).mid(0, 2), QList<QByteArray>({"10", "20"}));
}

void TestHistory::historyIsBoundedAndEmptiedByAnotherSkin()
{
    QTemporaryDir dir;
    SkinDocument document;
    document.installSkin(twoOfEach(dir.path()));
    // Step i sets the comment to i, so the last HistoryLimit steps are those from 5 to
    // HistoryLimit + 4.
    for (int i = 0; i < SkinDocument::HistoryLimit + 5; ++i) {
        document.skin().SkinComment = QByteArray::number(i);
        document.recordChange(QStringLiteral("Skin Properties"));
    }
    QCOMPARE(document.history().count(), SkinDocument::HistoryLimit);
    QVERIFY(SkinDocument::HistoryLimit >= 100);
    while (document.history().canUndo())
        document.history().undo();
    // Undoing step 5 leaves the comment step 4 wrote, which is "4". Steps 0 to 4 fell off the
    // front.
    QCOMPARE(document.skin().SkinComment, QByteArray("4"));
    QVERIFY(document.isSkinModified()); // the skin as read is beyond the history

    // Installing a skin empties the history and clears the modified mark.
    document.installSkin(twoOfEach(dir.path()));
    QCOMPARE(document.history().count(), 0);
    QVERIFY(!document.isSkinModified());
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
