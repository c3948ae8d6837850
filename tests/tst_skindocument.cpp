/*
 * Tests SkinDocument, which holds one installed Skin together with the editing session around it:
 * the active page and popup, the surface shown, the selected element and canvas slot, a working
 * copy of that element's record, the undo history and the modified mark. Each test builds a fresh
 * document, installs a skin, sets the selection through its setters and only then calls
 * initializeElementArr, whose copy setElement later writes back. Signal spies count what the
 * document announces.
 */
#include "document/skindocument.h"
#include "changedskin.h"
#include "testfiles.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Two pages and two popups; page 1 holds a button in slot 1, popup 1 its location.
Skin twoOfEach()
{
    // Rows are {number, file, name}; the tables are sized after the rows are set, giving one plane
    // per row for the records below.
    Skin skin;
    skin.PageProperties = {{"0", "p0", "A"}, {"1", "p1", "B"}};
    skin.PopUpProperties = {{"0", "q0", "C"}, {"1", "q1", "D"}};
    skin.sizePageTables();
    skin.sizePopupTables();
    // Slot 1 of page 1's button table is filled; slot 0 stays free, which the "free slot" row of
    // workingCopy reads.
    skin.ButtonProperties.setRecord(1, 1, {"10", "20", "102", "arg", "Bitmaps:b.bmp", ""});
    // Popup 1's location record sits in slot 0, the record the "PBac" row with slot 0 reads.
    skin.PopupLocationProperties.setRecord(1, 0, {"1", "2", "100", "50"});
    return skin;
}

} // namespace

class TestSkinDocument : public QObject
{
    Q_OBJECT

private slots:
    void getActivePage_data();
    void getActivePage();
    void setActivePage_data();
    void setActivePage();
    void workingCopy_data();
    void workingCopy();
    void setElementWritesBackAsOneStep();
    void installingASkinStartsAFreshSession();
    void writeClearsModifiedOnlyWhenAllWasWritten();
};

void TestSkinDocument::getActivePage_data()
{
    QTest::addColumn<int>("shown"); // 0 nothing, 1 the page, 2 a popup
    QTest::addColumn<int>("expected");
    // The active page is 2 and the active popup 7 in every row.
    QTest::newRow("page shown") << 1 << 2;
    // With the popup surface shown, getActivePage answers the active popup, 7, instead of the
    // page.
    QTest::newRow("popup shown") << 2 << 7;
    // With no surface set, the active page, 2, is the answer, and neither isPageActive nor
    // isPopupActive holds.
    QTest::newRow("neither shown") << 0 << 2;
}

void TestSkinDocument::getActivePage()
{
    QFETCH(int, shown);
    QFETCH(int, expected);
    SkinDocument document;
    // One number is kept per kind, so the popup call does not replace the page set just before.
    document.setActivePage(2, QStringLiteral("page"));
    document.setActivePage(7, QStringLiteral("popup"));
    // Row "neither shown" leaves the surface unset.
    if (shown > 0)
        document.setActiveSurface(shown == 1 ? Surface::Page : Surface::Popup);
    QCOMPARE(document.getActivePage(), expected);
    QCOMPARE(document.isPageActive(), shown == 1);
    QCOMPARE(document.isPopupActive(), shown == 2);
}

void TestSkinDocument::setActivePage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("activePage");
    QTest::addColumn<int>("activePopup");
    // -1 means no active page or popup on a fresh document.
    QTest::newRow("page") << "page" << 3 << -1;
    // The kind is matched without regard to letter case.
    QTest::newRow("upper-case popup") << "POPUP" << -1 << 3;
    // A kind other than page or popup changes neither number and announces nothing.
    QTest::newRow("other kind") << "skin" << -1 << -1;
}

// One announcement for a change, none for setting what is already set.
void TestSkinDocument::setActivePage()
{
    QFETCH(QString, kind);
    QFETCH(int, activePage);
    QFETCH(int, activePopup);
    SkinDocument document;
    QSignalSpy changed(&document, &SkinDocument::activePageChanged);
    document.setActivePage(3, kind);
    // The repeat sets the number already set, so it must not announce again.
    document.setActivePage(3, kind);
    QCOMPARE(document.ActivePage(), activePage);
    QCOMPARE(document.ActivePopup(), activePopup);
    // For "other kind" both numbers stay -1 and sum to -2, the only row with no announcement;
    // otherwise 3 + -1 = 2 and exactly one signal is expected.
    QCOMPARE(changed.size(), activePage + activePopup > -2 ? 1 : 0);
    if (!changed.isEmpty())
        QCOMPARE(changed.first().at(0).value<Surface>(), activePage == 3 ? Surface::Page : Surface::Popup);
}

void TestSkinDocument::workingCopy_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<QByteArray>>("expected");
    const QList<QByteArray> button{"10", "20", "102", "arg", "Bitmaps:b.bmp", ""};
    const QList<QByteArray> location{"1", "2", "100", "50"};
    QTest::newRow("page button") << "Bt" << 1 << button;
    QTest::newRow("popup background row 0") << "PBac" << 0 << location;
    // An empty slot still yields a full record of ButtonColumn::Count empty values, so its columns
    // can be filled in.
    QTest::newRow("free slot") << "Bt" << 0 << QList<QByteArray>(ButtonColumn::Count);
    // An identifier of no known element kind gives an empty working copy.
    QTest::newRow("unknown identifier") << "Nope" << 0 << QList<QByteArray>();
}

// Page 1 and popup 1 are active, so the identifier alone picks the table.
void TestSkinDocument::workingCopy()
{
    QFETCH(QString, identifier);
    QFETCH(int, slot);
    QFETCH(QList<QByteArray>, expected);
    SkinDocument document;
    document.installSkin(twoOfEach());
    document.setActivePage(1, QStringLiteral("page"));
    document.setActivePage(1, QStringLiteral("popup"));
    // The popup identifier used here starts with 'P', so this picks the surface that matches the
    // identifier.
    document.setActiveSurface(identifier.startsWith(QLatin1Char('P')) ? Surface::Popup : Surface::Page);
    document.setActiveElement(identifier);
    document.setActiveCanvasIndex(slot);

    // The working copy is taken from the table only here, after the selection is complete.
    document.initializeElementArr();
    QCOMPARE(document.ElementArr(), expected);
    for (int column = 0; column < expected.size(); ++column)
        QCOMPARE(document.getElement(column), expected.at(column));
    // getElement answers an empty value for any column outside the copy, at either end, rather
    // than failing.
    QCOMPARE(document.getElement(int(expected.size())), QByteArray());
    QCOMPARE(document.getElement(-1), QByteArray());
}

void TestSkinDocument::setElementWritesBackAsOneStep()
{
    Skin skin = twoOfEach();
    // A used label in slot 2 of page 0, the record the edits below change.
    skin.LabelProperties.setRecord(0, 2, {"1", "2", "3", "4", "Sans", "9", "000000", "1", "0", "0", "text"});
    SkinDocument document;
    document.installSkin(skin);
    document.setActivePage(0, QStringLiteral("page"));
    document.setActiveSurface(Surface::Page);
    // A reference into the installed skin, so later reads see what setElement wrote.
    const ElementTable &labels = document.skin().LabelProperties;
    const QList<QByteArray> before = labels.record(0, 2);
    // Created before any edit, so it counts every change of the modified mark.
    QSignalSpy modified(&document, &SkinDocument::modifiedChanged);

    document.setActiveElement(QStringLiteral("Lab"));
    document.setActiveCanvasIndex(2);
    document.initializeElementArr();
    // Writing back what is there is no change: no step, not modified.
    document.setElement(QStringLiteral("Move"));
    QCOMPARE(labels.record(0, 2), before);
    QVERIFY(!document.isSkinModified());
    QCOMPARE(document.history().count(), 0);

    document.setElementValue(LabelColumn::LabelText, "changed");
    document.setElementValue(LabelColumn::Color, QByteArray()); // empty entries are written too
    // A column past the record's end is ignored: the copy keeps LabelColumn::Count entries, as
    // checked below.
    document.setElementValue(LabelColumn::Count, "beyond the record");
    // The text given to setElement names the undo step.
    document.setElement(QStringLiteral("Move"));
    QCOMPARE(labels.value(0, 2, LabelColumn::LabelText), QByteArray("changed"));
    QCOMPARE(labels.value(0, 2, LabelColumn::Color), QByteArray());
    QCOMPARE(document.ElementArr().size(), LabelColumn::Count);
    QVERIFY(document.isSkinModified());
    // The mark went from clear to set once, so there is one announcement.
    QCOMPARE(modified.size(), 1);
    QCOMPARE(document.history().undoText(), QStringLiteral("Move"));
}

// Nothing of the session around one skin may reach the next: not the selection, not
// the working copy, not a modified mark that would make Save write the new skin.
void TestSkinDocument::installingASkinStartsAFreshSession()
{
    SkinDocument document;
    document.installSkin(twoOfEach());
    document.setActivePage(1, QStringLiteral("page"));
    document.setActivePage(1, QStringLiteral("popup"));
    document.setActiveSurface(Surface::Popup);
    document.setPopupMode(true);
    document.setActiveElement(QStringLiteral("PBac"));
    document.setActiveCanvasIndex(0);
    document.initializeElementArr();
    // Marks the active page as newly added; installing must clear this too.
    document.setNewPage(true);
    // changeSkin leaves the document modified, so the install below has a mark to clear.
    changeSkin(document);
    // The spies start after the set-up, so they count only what installSkin announces.
    QSignalSpy replaced(&document, &SkinDocument::skinReplaced);
    QSignalSpy modified(&document, &SkinDocument::modifiedChanged);
    QSignalSpy popupMode(&document, &SkinDocument::popupModeChanged);

    Skin next;
    next.SkinTitle = "Next";
    document.installSkin(next);
    QCOMPARE(document.skin().SkinTitle, QByteArray("Next"));
    // The new skin has no pages, so its page counter is -1.
    QCOMPARE(document.skin().pageCounter(), -1);
    QVERIFY(document.isSkinLoaded());
    QCOMPARE(document.ActivePage(), -1);
    QCOMPARE(document.ActivePopup(), -1);
    QVERIFY(!document.isPageActive() && !document.isPopupActive());
    QVERIFY(!document.isPopupMode());
    QVERIFY(document.ActiveElement().isEmpty());
    QCOMPARE(document.ActiveCanvasIndex(), -1);
    QVERIFY(document.ElementArr().isEmpty());
    QVERIFY(!document.newPage());
    QVERIFY(!document.isSkinModified());
    QCOMPARE(replaced.size(), 1);
    // One announcement each, since the modified mark and popup mode both fall from set to clear.
    QCOMPARE(modified.size(), 1);
    QCOMPARE(popupMode.size(), 1);
}

void TestSkinDocument::writeClearsModifiedOnlyWhenAllWasWritten()
{
    QTemporaryDir dir;
    Skin skin;
    skin.setMainSkinFile(dir.filePath(QStringLiteral("main.skin")));
    // The colon in page 1's file acts as a folder separator, as the later read of missing/page_1
    // shows, so that page cannot be written while the folder is absent.
    skin.PageProperties = {{"0", "page_0", "Home"}, {"1", "missing:page_1", "Lost"}};
    skin.sizePageTables();
    SkinDocument document;
    document.installSkin(skin);
    changeSkin(document);
    QSignalSpy modified(&document, &SkinDocument::modifiedChanged);

    const Result failed = document.write(); // the folder of page 1 does not exist
    QVERIFY(!failed.ok());
    // The failure text names the file entry as the skin gives it.
    QVERIFY2(failed.text().contains(QLatin1String("missing:page_1")), qPrintable(failed.text()));
    QVERIFY(document.isSkinModified());
    // A write that leaves a file unwritten keeps the mark, so nothing is announced.
    QCOMPARE(modified.size(), 0);

    // Once the folder exists, every file can be written and the mark is cleared once.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("missing")));
    QVERIFY(document.write().ok());
    QVERIFY(!document.isSkinModified());
    QCOMPARE(modified.size(), 1);
    // A written page file begins with its FULLSCREEN line.
    QVERIFY(TestFiles::read(dir.filePath(QStringLiteral("missing/page_1"))).startsWith("FULLSCREEN="));
}

QTEST_GUILESS_MAIN(TestSkinDocument)
#include "tst_skindocument.moc"
