/*
 * Exercises the skin editor's element handling: dragging and nudging buttons, labels, popup
 * elements and the popup itself within their limits, resizing labels, and copy and paste through
 * the contextual menu. DragFixture extends EditorFixture with a shown window and a popup in mode
 * 0. Each test writes skin records with set or setRecord, rebuilds with PageAction or showPopup,
 * and then drives mouse or key events. It then checks widget geometry, the skin tables, the
 * modified flag, the undo history or the queued menu answers. Screen positions are skin positions
 * times zoom, shifted down by the page top, which is 25 at 100 % and 50 at 200 %.
 */
#include "editor/elementcanvas.h"
#include "editor/mystatictext.h"
#include "editorfixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The editor shown, so that the mouse can be grabbed, with a page in mode "0" (page
// area from 25 to 301) and a popup at (10, 40) of 100 x 60.
struct DragFixture : EditorFixture
{
    // Writes the popup's location and a 100 x 60 blue background before showing the window, so
    // that any later showPopup finds them.
    explicit DragFixture(double zoom = 1.0)
        : EditorFixture(zoom)
    {
        // Popup location columns hold x, y, width and height as text.
        skin().PopupLocationProperties.setRecord(0, 0, {"10", "40", "100", "60"});
        skin().PopupBackgroundProperties[0] = picture(QStringLiteral("popup.bmp"), 100, 60, Qt::blue);
        window->show();
        // Tests that need the mouse grabbed check this flag with QVERIFY before dragging.
        exposed = QTest::qWaitForWindowExposed(window.get());
    }

    bool exposed = false;

    // Moves and releases go to the phone view, because the pressed element is hidden while it is
    // dragged.
    QWidget *phone() { return editor().phoneView(); }

    // Presses on a control at a point of its own, moves the mouse through phone-view
    // points and releases it at the last.
    void drag(QWidget *control, QPoint at, const QList<QPoint> &through, bool release = true)
    {
        // The press goes to the element itself; every later event goes to the phone view.
        QTest::mousePress(control, Qt::LeftButton, {}, at);
        for (const QPoint &point : through)
            QTest::mouseMove(phone(), point);
        // With no points the release lands on the press point mapped into the phone view, which
        // makes a plain click. Passing false leaves the drag open, so a test can look at it
        // mid-way or lose the release.
        if (release)
            QTest::mouseRelease(phone(), Qt::LeftButton, {}, through.isEmpty() ? control->mapTo(phone(), at) : through.last());
    }

    void contextClick(QWidget *control, QPoint at)
    {
        QTest::mouseClick(control, Qt::RightButton, {}, at);
    }

    // Writes button slot 0 with a width by height picture, rebuilds the page and returns its first
    // canvas, or null when none was built.
    ElementCanvas *showButton(const QByteArray &x, const QByteArray &y, int width = 50, int height = 20)
    {
        set("Bt", 0, {x, y, "101", "", picture(QStringLiteral("b.bmp"), width, height), ""});
        editor().PageAction();
        return editor().Canvas1().value(0);
    }
};

// A 60 x 20 label at skin (10, 20), shown at (10, 45) at 100 %, shared by the label tests.
const QList<QByteArray> label60x20{"10", "20", "60", "20", "Tahoma", "9", "000000", "1", "0", "0", "text"};

} // namespace

class TestDragging : public QObject
{
    Q_OBJECT

private slots:
    // Keeps QStandardPaths out of the user's real locations for the whole run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void dragLimits_data();
    void dragLimits();
    void popupElementStaysInItsPopup();
    void readOutFollowsTheDrag_data();
    void readOutFollowsTheDrag();
    void hoverOutline();
    void pageElementsInertOverAPopup();
    void arrowKeysActOnTheSelectionOnly();
    void nudgeLimits_data();
    void nudgeLimits();
    void nudgeLabelsAndPopupElements();
    void lostReleaseStillWrites();
    void nothingToGrabWithoutAPage();
    void popupDragTakesItsElements();
    void labelZones_data();
    void labelZones();
    void labelLimits_data();
    void labelLimits();
    void labelResizeAt200();
    void pageLabelsInertOverAPopup();
    void contextualClickCopiesAndPutsBack();
    void pasteOffered_data();
    void pasteOffered();
    void pasteAtTheMouse_data();
    void pasteAtTheMouse();
    void pasteBetweenPageAndPopup();
    void pasteWhenFullIsRefused();
};

void TestDragging::dragLimits_data()
{
    QTest::addColumn<QList<QPoint>>("moves"); // the mouse, grabbed at the element's top-left corner
    QTest::addColumn<QPoint>("ends");         // the element's place on screen
    // A 50 x 20 button at skin (100, 100), on screen (100, 125).
    QTest::newRow("largest left 157") << QList<QPoint>{{157, 125}} << QPoint(157, 125);
    // Largest left is 157 because the 50-wide button must leave the last of the 208 columns free:
    // 157 + 50 = 207. The move to 158 is refused and the element stays at 157.
    QTest::newRow("158 is one too far") << QList<QPoint>{{157, 125}, {158, 125}} << QPoint(157, 125);
    // A single jump past the border is refused outright, so the element stays where it was and
    // does not go to the border.
    QTest::newRow("fast drag past the border stays put") << QList<QPoint>{{300, 125}} << QPoint(100, 125);
    QTest::newRow("top 25 is the page's top") << QList<QPoint>{{100, 25}} << QPoint(100, 25);
    // 24 lies above the page top at 25, so the move is refused and the button stays at 125.
    QTest::newRow("top 24 is above it") << QList<QPoint>{{100, 24}} << QPoint(100, 125);
    // 281 + 20 = 301, the page bottom; 282 would pass it.
    QTest::newRow("top 281 is the lowest") << QList<QPoint>{{100, 281}, {100, 282}} << QPoint(100, 281);
    // x -5 is refused while y 200 is taken, so each axis is limited on its own.
    QTest::newRow("each axis alone") << QList<QPoint>{{-5, 200}} << QPoint(100, 200);
}

// The element stops at its last allowed place; the release writes it.
void TestDragging::dragLimits()
{
    QFETCH(QList<QPoint>, moves);
    QFETCH(QPoint, ends);
    DragFixture f;
    QVERIFY(f.exposed);
    ElementCanvas *button = f.showButton("100", "100");
    QVERIFY(button);
    // A press and a release at the same point with no moves between them.
    f.drag(button, QPoint(1, 1), {});
    QCOMPARE(button->pos(), QPoint(100, 125)); // a click leaves it where it was
    // Grabbed one pixel in, so that the mouse minus one is the element's corner.
    QList<QPoint> mouse;
    for (const QPoint &point : moves)
        mouse << point + QPoint(1, 1);

    f.drag(button, QPoint(1, 1), mouse);
    QCOMPARE(button->pos(), ends);
    QVERIFY(button->isVisible());
    // The release ends the drag and clears the active canvas.
    QVERIFY(!f.editor().ActiveCanvas);
    QCOMPARE(f.skin().ButtonProperties.value(0, 0, ButtonColumn::X), QByteArray::number(ends.x()));
    // The record's Y is the screen y less the page top of 25.
    QCOMPARE(f.skin().ButtonProperties.value(0, 0, ButtonColumn::Y), QByteArray::number(ends.y() - 25));
    QVERIFY(f.document.isSkinModified());
}

// A popup button at 200 % in a popup at (10, 40) of 100 x 60 keeps its left between 20
// and 220 less its width; the popup itself may reach the page's right edge.
void TestDragging::popupElementStaysInItsPopup()
{
    DragFixture f(2.0);
    f.set("PBt", 0, {"5", "5", "111", "", f.picture(QStringLiteral("pb.bmp"), 10, 10), ""});
    f.showPopup();
    ElementCanvas *button = f.editor().CanvasPBt().value(0);
    QVERIFY(button);
    // At 200 %, x = (10 + 5) * 2 = 30 and y = 25 * 2 + 40 * 2 + 5 * 2 = 140.
    QCOMPARE(button->pos(), QPoint(30, 50 + 80 + 10));

    // Grabbed at x 0, so the mouse x is the element's left. The 20-wide button (10 at 200 %) may
    // go to 200 but not 201.
    f.drag(button, QPoint(0, 1), {QPoint(200, 141), QPoint(201, 141)});
    QCOMPARE(button->x(), 200); // 220 - 20
    f.drag(button, QPoint(0, 1), {QPoint(20, 141), QPoint(19, 141)});
    QCOMPARE(button->x(), 20);
    // Left 20 is the popup's own left (10 * 2), so the record's X is 0.
    QCOMPARE(f.skin().PopupButtonProperties.value(0, 0, ButtonColumn::X), QByteArray("0"));

    // The popup itself, 100 wide at 100 %: its largest left is 108.
    DragFixture g;
    g.showPopup();
    ElementCanvas *popup = g.editor().PopupBackground;
    // Grabbed at (1, 1): 109 puts the left at 108 and 110 would put it at 109. 108 + 100 = 208 is
    // the page's full width, so the popup may take the last column that elements must leave free.
    g.drag(popup, QPoint(1, 1), {QPoint(109, 66), QPoint(110, 66)});
    QCOMPARE(popup->x(), 108);
    QCOMPARE(g.skin().PopupLocationProperties.value(0, 0, LocationColumn::X), QByteArray("108"));
}

void TestDragging::readOutFollowsTheDrag_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("200 %") << 2.0;
}

// While dragging the toolbox shows the place in skin pixels, and the release writes
// the same into the record.
void TestDragging::readOutFollowsTheDrag()
{
    QFETCH(double, zoom);
    DragFixture f(zoom);
    ElementCanvas *button = f.showButton("20", "30", 10, 10);
    // Records every position the editor reports while the mouse moves.
    QSignalSpy shown(&f.editor(), &MainWindow::positionChanged);
    // The mouse's start in phone-view points, where the (2, 2) grab lies.
    const QPoint start = button->pos() + QPoint(2, 2);
    f.drag(button, QPoint(2, 2), {start + QPoint(13, 9), start + QPoint(31, 17)});
    // Each of the two moves is expected to report at least once.
    QVERIFY(shown.size() >= 2);
    const QString x = shown.last().at(0).toString();
    const QString y = shown.last().at(1).toString();
    QCOMPARE(f.skin().ButtonProperties.value(0, 0, ButtonColumn::X), x.toLatin1());
    QCOMPARE(f.skin().ButtonProperties.value(0, 0, ButtonColumn::Y), y.toLatin1());
    // The read-out is the screen x divided by the zoom and rounded, so it matches the record at
    // every zoom.
    QCOMPARE(x.toInt(), qRound((button->x()) / zoom));
}

void TestDragging::hoverOutline()
{
    DragFixture f;
    ElementCanvas *button = f.showButton("10", "10");
    // Entering the canvas outlines it and leaving removes the outline.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(button, &enter);
    QVERIFY(button->isOutlined());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    QVERIFY(!button->isOutlined());
}

// While a popup is worked on, the page under it does not react.
void TestDragging::pageElementsInertOverAPopup()
{
    DragFixture f;
    f.showButton("10", "10");
    f.showPopup();
    ElementCanvas *button = f.editor().Canvas1().value(0);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(button, &enter);
    QVERIFY(!button->isOutlined());
    f.drag(button, QPoint(2, 2), {QPoint(60, 60)});
    // (10, 35) is skin (10, 10) plus the page top of 25: the drag did not move it.
    QCOMPARE(button->pos(), QPoint(10, 35));
    QVERIFY(f.document.ActiveElement().isEmpty());
    QVERIFY(!f.document.isSkinModified());
}

// Only the arrow keys act on the selected element; the others, and the arrows with
// nothing selected, go their usual way.
void TestDragging::arrowKeysActOnTheSelectionOnly()
{
    DragFixture f;
    ElementCanvas *button = f.showButton("10", "10");
    // Sends the key straight to the editor and reports whether it was accepted, which shows
    // whether the editor handled it.
    const auto accepted = [&](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&f.editor(), &event);
        return event.isAccepted();
    };
    // Nothing is selected yet, so the arrow is passed on.
    QVERIFY(!accepted(Qt::Key_Right));

    // A click with no moves selects the button.
    f.drag(button, QPoint(2, 2), {});
    QVERIFY(!accepted(Qt::Key_A));
    QVERIFY(accepted(Qt::Key_Right));
    // One plain arrow step is one skin pixel: 10 becomes 11.
    QCOMPARE(f.skin().ButtonProperties.value(0, 0, ButtonColumn::X), QByteArray("11"));

    // Rebuilding the page drops the selection, so the arrows are passed on again.
    f.editor().PageAction();
    QVERIFY(!accepted(Qt::Key_Right));
}

void TestDragging::nudgeLimits_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("start"); // a 50 x 20 button, skin pixels
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPoint>("ends");
    // The page area is 208 x 276 skin pixels: X from 0 to 157 (the last column stays
    // free), Y from 0 to 256, at every zoom.
    for (const double zoom : {1.0, 1.5, 2.0}) {
        // Row prefix such as "150 % ", so that names stay distinct across the zooms.
        const QByteArray at = QByteArray::number(int(zoom * 100)) + " % ";
        QTest::newRow(at + "right") << zoom << QPoint(100, 100) << int(Qt::Key_Right) << false << QPoint(101, 100);
        // A shifted press moves 10 pixels: 150 + 10 = 160, clamped to 157.
        QTest::newRow(at + "shift right to the border") << zoom << QPoint(150, 100) << int(Qt::Key_Right) << true << QPoint(157, 100);
        QTest::newRow(at + "right at the border") << zoom << QPoint(157, 100) << int(Qt::Key_Right) << false << QPoint(157, 100);
        // 3 - 10 = -7, clamped to 0.
        QTest::newRow(at + "shift left to the border") << zoom << QPoint(3, 100) << int(Qt::Key_Left) << true << QPoint(0, 100);
        QTest::newRow(at + "up at the border") << zoom << QPoint(10, 0) << int(Qt::Key_Up) << false << QPoint(10, 0);
        QTest::newRow(at + "shift up") << zoom << QPoint(10, 30) << int(Qt::Key_Up) << true << QPoint(10, 20);
        // 250 + 10 = 260, clamped to 256, because 256 + 20 = 276, the page height.
        QTest::newRow(at + "shift down to the border") << zoom << QPoint(10, 250) << int(Qt::Key_Down) << true << QPoint(10, 256);
        QTest::newRow(at + "down at the border") << zoom << QPoint(10, 256) << int(Qt::Key_Down) << false << QPoint(10, 256);
    }
}

// A nudge goes as far as a drag could, writes the model, tells the toolbox and leaves
// the element where a rebuild puts it; a run of nudges is one step.
void TestDragging::nudgeLimits()
{
    QFETCH(double, zoom);
    QFETCH(QPoint, start);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QPoint, ends);
    DragFixture f(zoom);
    QVERIFY(f.exposed);
    ElementCanvas *button = f.showButton(QByteArray::number(start.x()), QByteArray::number(start.y()));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(2, 2));
    QSignalSpy shown(&f.editor(), &MainWindow::positionChanged);
    const int stepsBefore = f.document.history().count();

    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::keyClick(&f.editor(), Qt::Key(key), modifiers);
    QTest::keyClick(&f.editor(), Qt::Key(key), modifiers);
    // A press on the other axis and, below, its opposite leave that axis where it started; for
    // example Down then Up takes y 100 to 101 and back.
    QTest::keyClick(&f.editor(), Qt::Key(key == Qt::Key_Left || key == Qt::Key_Right ? Qt::Key_Down : Qt::Key_Left));
    QTest::keyClick(&f.editor(), Qt::Key(key == Qt::Key_Left || key == Qt::Key_Right ? Qt::Key_Up : Qt::Key_Right));
    // Each row gives the result of one press and the test makes two. For example, shift right from
    // 150 gives 150 + 2 * 7 = 164, which the clamp brings back to 157; shift up from 30 gives 10.
    const QPoint twice = start + (ends - start) * 2;
    const QPoint expected(qBound(0, twice.x(), 157), qBound(0, twice.y(), 256));
    const ElementTable &buttons = f.skin().ButtonProperties;
    QCOMPARE(QPoint(buttons.value(0, 0, ButtonColumn::X).toInt(), buttons.value(0, 0, ButtonColumn::Y).toInt()), expected);
    // A nudge that cannot move is not expected to report a position.
    if (expected != start) {
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().at(0).toString(), QString::number(expected.x()));
        QCOMPARE(shown.last().at(1).toString(), QString::number(expected.y()));
    }
    // Two nudges ahead, one aside and one back: one step.
    QCOMPARE(f.document.history().count() - stepsBefore, 1);
    // The position left by the nudges must equal the one a full rebuild gives.
    const QPoint onScreen = f.editor().Canvas1().value(0)->pos();
    f.editor().PageAction();
    QCOMPARE(f.editor().Canvas1().value(0)->pos(), onScreen);
}

// A label keeps to the page area as its drag does; a popup's element to its popup.
void TestDragging::nudgeLabelsAndPopupElements()
{
    DragFixture f;
    QVERIFY(f.exposed);
    // An 8-wide label at x 200 reaches column 208, so right nudges are refused, plain or shifted.
    f.set("Lab", 0, {"200", "20", "8", "10", "Tahoma", "9", "000000", "1", "0", "0", "t"});
    f.editor().PageAction();
    MyStaticText *label = f.editor().Label1().value(0);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, 5));
    QTest::keyClick(&f.editor(), Qt::Key_Right);
    QTest::keyClick(&f.editor(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(f.skin().LabelProperties.value(0, 0, LabelColumn::X), QByteArray("200"));
    QTest::keyClick(&f.editor(), Qt::Key_Left);
    QCOMPARE(f.skin().LabelProperties.value(0, 0, LabelColumn::X), QByteArray("199"));

    f.showPopup();
    // A 50 x 20 popup button at (45, 35) in the 100 x 60 popup.
    f.set("PBt", 0, {"45", "35", "101", "", f.picture(QStringLiteral("pb.bmp"), 50, 20), ""});
    // Rebuilds the popup so the new record gets a canvas.
    f.editor().PopupAction();
    QTest::mouseClick(f.editor().CanvasPBt().value(0), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::keyClick(&f.editor(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&f.editor(), Qt::Key_Down, Qt::ShiftModifier);
    // The popup is 100 x 60: X up to 50, Y up to 40.
    QCOMPARE(f.skin().PopupButtonProperties.value(0, 0, ButtonColumn::X), QByteArray("50"));
    QCOMPARE(f.skin().PopupButtonProperties.value(0, 0, ButtonColumn::Y), QByteArray("40"));
}

// A release the window never got: the next press ends the drag where the element
// stands, written, before it starts anything new.
void TestDragging::lostReleaseStillWrites()
{
    DragFixture f;
    ElementCanvas *button = f.showButton("10", "10");
    // Grabbed at (2, 2) and moved to (62, 72), so the element's corner is at (60, 70). The release
    // is held back.
    f.drag(button, QPoint(2, 2), {QPoint(62, 72)}, false);
    QVERIFY(f.editor().ActiveCanvas);
    // The dragged element is hidden while the drag lasts.
    QVERIFY(button->isHidden());

    // A press anywhere ends the open drag before it does anything else.
    QTest::mouseClick(f.phone(), Qt::LeftButton, {}, QPoint(200, 300));
    QVERIFY(!f.editor().ActiveCanvas);
    QVERIFY(button->isVisible());
    QCOMPARE(button->pos(), QPoint(60, 70));
    QCOMPARE(f.skin().ButtonProperties.value(0, 0, ButtonColumn::X), QByteArray("60"));
    // 70 less the page top of 25.
    QCOMPARE(f.skin().ButtonProperties.value(0, 0, ButtonColumn::Y), QByteArray("45"));

    f.set("Lab", 0, label60x20);
    f.editor().PageAction();
    MyStaticText *label = f.editor().Label1().value(0);
    // A press inside the label starts a move, and the move shifts it by (10, 5).
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(30, 10));
    QTest::mouseMove(label, QPoint(40, 15));
    QTest::mouseClick(f.phone(), Qt::LeftButton, {}, QPoint(200, 300));
    // The lost release is ended too: the label leaves its move mode.
    QCOMPARE(label->m_intModus, int(MyStaticText::None));
    QCOMPARE(f.skin().LabelProperties.value(0, 0, LabelColumn::X), QByteArray("20"));
    // From skin (10, 20) moved by (10, 5).
    QCOMPARE(f.skin().LabelProperties.value(0, 0, LabelColumn::Y), QByteArray("25"));
}

void TestDragging::nothingToGrabWithoutAPage()
{
    DragFixture f;
    f.editor().ContextualMenu1_Action(QStringLiteral("Copy"), {}); // an empty copy
    // With an empty skin installed, the right click below finds no page and offers no menu, even
    // with a copy held.
    f.document.installSkin(Skin());
    QTest::mouseClick(f.phone(), Qt::RightButton, {}, QPoint(50, 50));
    QVERIFY(f.prompts.menus.isEmpty());
}

// The popup moves alone, and its elements come back at its new place.
void TestDragging::popupDragTakesItsElements()
{
    DragFixture f;
    f.set("PPic", 0, {"5", "5", f.picture(QStringLiteral("pp.bmp"), 10, 10)});
    f.showPopup();
    // (10 + 5, 25 + 40 + 5).
    QCOMPARE(f.editor().CanvasPPic().value(0)->pos(), QPoint(15, 70));
    ElementCanvas *popup = f.editor().PopupBackground;
    // Grabbed at (1, 1) and moved to (31, 86), so the popup's corner is at screen (30, 85), skin
    // (30, 60).
    f.drag(popup, QPoint(1, 1), {QPoint(31, 86)}, false);
    // Runs the pending deletions so that the element canvases dropped during the drag are gone
    // before they are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.editor().getElementCounter("PPic"), 0);
    QTest::mouseRelease(f.phone(), Qt::LeftButton, {}, QPoint(31, 86));
    QCOMPARE(f.skin().PopupLocationProperties.record(0, 0), (QList<QByteArray>{"30", "60", "100", "60"}));
    // Rebuilt at the popup's new place: (30 + 5, 25 + 60 + 5).
    QCOMPARE(f.editor().CanvasPPic().value(0)->pos(), QPoint(35, 90));
}

void TestDragging::labelZones_data()
{
    QTest::addColumn<QPoint>("at"); // in the 60 x 20 label
    QTest::addColumn<QRect>("after"); // dragged by (10, 5)
    // Dragging the top-left corner by (10, 5) moves it and keeps the bottom-right fixed: 60 x 20
    // becomes 50 x 15.
    QTest::newRow("top-left corner resizes") << QPoint(2, 2) << QRect(20, 50, 50, 15);
    QTest::newRow("top edge does nothing") << QPoint(30, 2) << QRect(10, 45, 60, 20);
    QTest::newRow("inside moves") << QPoint(30, 10) << QRect(20, 50, 60, 20);
    // Dragging the bottom-right corner keeps the top-left fixed and grows the label to 70 x 25.
    QTest::newRow("bottom-right corner resizes") << QPoint(58, 18) << QRect(10, 45, 70, 25);
}

void TestDragging::labelZones()
{
    QFETCH(QPoint, at);
    QFETCH(QRect, after);
    DragFixture f;
    f.set("Lab", 0, label60x20);
    f.editor().PageAction();
    MyStaticText *label = f.editor().Label1().value(0);
    QCOMPARE(label->geometry(), QRect(10, 45, 60, 20));
    QTest::mousePress(label, Qt::LeftButton, {}, at);
    QTest::mouseMove(label, at + QPoint(10, 5));
    QTest::mouseRelease(label, Qt::LeftButton, {}, at + QPoint(10, 5));
    QCOMPARE(label->geometry(), after);
    QCOMPARE(f.skin().LabelProperties.value(0, 0, LabelColumn::Width), QByteArray::number(after.width()));
    QCOMPARE(label->m_intModus, int(MyStaticText::None));
}

void TestDragging::labelLimits_data()
{
    QTest::addColumn<bool>("popup");
    QTest::addColumn<QPoint>("at");     // grabbed there
    QTest::addColumn<QPoint>("by");     // and dragged so far
    QTest::addColumn<QRect>("after");
    // A 50 x 20 label at skin (100, 100) on the page, at (20, 20) in the popup.
    QTest::newRow("page: left 158 touches the border") << false << QPoint(25, 10) << QPoint(58, 0)
                                                       << QRect(158, 125, 50, 20);
    QTest::newRow("page: one further stays") << false << QPoint(25, 10) << QPoint(59, 0) << QRect(100, 125, 50, 20);
    QTest::newRow("page: right edge stops at the border") << false << QPoint(48, 10) << QPoint(70, 0)
                                                          << QRect(100, 125, 50, 20);
    // 100 + 108 = 208, the page's full width. A label may touch the border, unlike a button.
    QTest::newRow("page: grows to the border") << false << QPoint(48, 18) << QPoint(58, 0) << QRect(100, 125, 108, 20);
    // A height of 220 would put the bottom at 345, below the page bottom at 301, so the resize is
    // refused and nothing changes.
    QTest::newRow("page: bottom edge stops at the border") << false << QPoint(48, 18) << QPoint(0, 200)
                                                           << QRect(100, 125, 50, 20);
    // The popup spans x 10 to 110, so a left of 60 puts the 50-wide label's right edge at 110. The
    // popup label is shown at x 30, y 25 + 40 + 20 = 85.
    QTest::newRow("popup: left 60 is the last") << true << QPoint(25, 10) << QPoint(30, 0) << QRect(60, 85, 50, 20);
    QTest::newRow("popup: no further") << true << QPoint(25, 10) << QPoint(31, 0) << QRect(30, 85, 50, 20);
    // Pulling the top-left corner up by 30 would put the top at 55, above the popup's top at 65,
    // so the resize is refused.
    QTest::newRow("popup: top stays in it") << true << QPoint(2, 2) << QPoint(0, -30) << QRect(30, 85, 50, 20);
}

// A label moves and resizes within the page area or its popup, every edge of it.
void TestDragging::labelLimits()
{
    QFETCH(bool, popup);
    QFETCH(QPoint, at);
    QFETCH(QPoint, by);
    QFETCH(QRect, after);
    DragFixture f;
    if (popup) {
        // The same popup the fixture already writes, kept beside the popup rows' numbers.
        f.skin().PopupLocationProperties.setRecord(0, 0, {"10", "40", "100", "60"});
        f.set("PLab", 0, {"20", "20", "50", "20", "Tahoma", "9", "000000", "1", "0", "0", "p"});
        f.showPopup();
    } else {
        f.set("Lab", 0, {"100", "100", "50", "20", "Tahoma", "9", "000000", "1", "0", "0", "p"});
        f.editor().PageAction();
    }
    MyStaticText *label = popup ? f.editor().LabelPopup().value(0) : f.editor().Label1().value(0);
    QTest::mousePress(label, Qt::LeftButton, {}, at);
    QTest::mouseMove(label, at + by);
    QTest::mouseRelease(label, Qt::LeftButton, {}, at + by);
    QCOMPARE(label->geometry(), after);
}

// 80 x 30 on screen at 200 % is 40 x 15 in the record.
void TestDragging::labelResizeAt200()
{
    DragFixture f(2.0);
    f.set("Lab", 0, label60x20);
    f.editor().PageAction();
    MyStaticText *label = f.editor().Label1().value(0);
    QCOMPARE(label->size(), QSize(120, 40));
    // Grabbed at the bottom-right corner and pulled in by (40, 10).
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(118, 38));
    QTest::mouseMove(label, QPoint(78, 28));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(78, 28));
    QCOMPARE(label->size(), QSize(80, 30));
    // The position is kept and the size is divided by the zoom: 80 x 30 becomes 40 x 15.
    QCOMPARE(f.skin().LabelProperties.record(0, 0).mid(0, 4), (QList<QByteArray>{"10", "20", "40", "15"}));
}

void TestDragging::pageLabelsInertOverAPopup()
{
    DragFixture f;
    f.set("Lab", 0, label60x20);
    f.editor().PageAction();
    f.showPopup();
    MyStaticText *label = f.editor().Label1().value(0);
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(30, 10));
    QTest::mouseMove(label, QPoint(40, 15));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(40, 15));
    // Unchanged from (10, 45), 60 x 20: with a popup open, page labels neither move nor resize.
    QCOMPARE(label->geometry(), QRect(10, 45, 60, 20));
    QVERIFY(!f.document.isSkinModified());
}

// The menu takes the release: the element comes back at once, and nothing is written.
void TestDragging::contextualClickCopiesAndPutsBack()
{
    DragFixture f;
    ElementCanvas *button = f.showButton("10", "10");
    // Chooses the first menu entry.
    f.prompts.menuAnswers.enqueue(0);
    QTest::mousePress(button, Qt::RightButton, {}, QPoint(2, 2));
    // Nothing is held yet, so the menu offers only Copy.
    QCOMPARE(f.prompts.menus, QList<QStringList>{{"Copy"}});
    QVERIFY(button->isVisible());
    QVERIFY(!f.editor().ActiveCanvas);
    QVERIFY(!f.document.isSkinModified());
    QVERIFY(f.editor().isCopyValue);
    QCOMPARE(f.editor().CopyElement, QStringLiteral("Bt"));
    QCOMPARE(f.editor().CopyArr, f.skin().ButtonProperties.record(0, 0));

    // A second copy replaces the first.
    f.set("Lab", 0, label60x20);
    f.editor().PageAction();
    f.prompts.menuAnswers.enqueue(0);
    // A Ctrl-click with the left button opens the same menu, and its Copy replaces the held
    // element.
    QTest::mouseClick(f.editor().Label1().value(0), Qt::LeftButton, Qt::ControlModifier, QPoint(30, 10));
    QCOMPARE(f.editor().CopyElement, QStringLiteral("Lab"));
    QCOMPARE(f.editor().CopyArr, label60x20);
}

void TestDragging::pasteOffered_data()
{
    QTest::addColumn<QString>("copied");
    QTest::addColumn<bool>("onPopup");
    QTest::addColumn<QString>("alreadyThere"); // a kind the page holds already
    QTest::addColumn<bool>("offered");
    QTest::newRow("trash icon on a page without one") << "Tra" << false << "" << true;
    QTest::newRow("trash icon on a page with one") << "Tra" << false << "Tra" << false;
    QTest::newRow("button on a page with a trash icon") << "Bt" << false << "Tra" << true;
    QTest::newRow("today indicator on a popup") << "ToI" << true << "" << false;
    QTest::newRow("button on a popup") << "Bt" << true << "" << true;
}

void TestDragging::pasteOffered()
{
    QFETCH(QString, copied);
    QFETCH(bool, onPopup);
    QFETCH(QString, alreadyThere);
    QFETCH(bool, offered);
    DragFixture f;
    if (!alreadyThere.isEmpty())
        f.skin().TrashProperties.setRecord(0, 0, {"150", "200", f.picture(QStringLiteral("t.bmp"), 8, 8), ""});
    f.editor().PageAction();
    f.editor().isCopyValue = true;
    f.editor().CopyElement = copied;
    // Gives the held record one "1" for each column of the copied kind's format.
    f.editor().CopyArr = QList<QByteArray>(ElementKinds::find(copied)->format->columnCount, "1");
    if (onPopup) {
        f.showPopup();
        // Popup rows right-click the popup background; page rows right-click the phone view below
        // the page top.
        f.contextClick(f.editor().PopupBackground, QPoint(20, 20));
    } else {
        f.contextClick(f.phone(), QPoint(20, 200));
    }
    QCOMPARE(f.prompts.menus.size(), offered ? 1 : 0);
    if (offered)
        QCOMPARE(f.prompts.menus.first(), QStringList{"Paste"});
}

void TestDragging::pasteAtTheMouse_data()
{
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QList<QByteArray>>("record");
    QTest::addColumn<QList<QByteArray>>("pasted");
    QTest::newRow("a picture at (100, 125)") << "Pic" << QList<QByteArray>{"1", "2", "Bitmaps:p.bmp"}
                                             << QList<QByteArray>{"100", "100", "Bitmaps:p.bmp"};
    // For "To" only the first column takes the mouse's skin y, 125 - 25 = 100; the other columns
    // are kept.
    QTest::newRow("the today view changes only its top")
        << "To" << QList<QByteArray>{"10", "50", "222222", "E21313", "3388CC", "40"}
        << QList<QByteArray>{"100", "50", "222222", "E21313", "3388CC", "40"};
}

void TestDragging::pasteAtTheMouse()
{
    QFETCH(QString, copied);
    QFETCH(QList<QByteArray>, record);
    QFETCH(QList<QByteArray>, pasted);
    DragFixture f;
    // Creates p.bmp so the pasted record's picture can be found.
    f.picture(QStringLiteral("p.bmp"), 4, 4);
    f.editor().PageAction();
    f.editor().isCopyValue = true;
    f.editor().CopyElement = copied;
    f.editor().CopyArr = record;
    f.prompts.menuAnswers.enqueue(0);
    f.contextClick(f.phone(), QPoint(100, 125));
    QCOMPARE(f.skin().tableForElement(copied)->record(0, 0), pasted);
    QVERIFY(f.document.isSkinModified());
    QCOMPARE(f.editor().getElementCounter(copied), 1);
}

// A button copied on the page becomes a popup button, placed relative to the popup.
void TestDragging::pasteBetweenPageAndPopup()
{
    DragFixture f;
    const QList<QByteArray> button{"10", "10", "101", "2", f.picture(QStringLiteral("b.bmp"), 8, 8), ""};
    f.set("Bt", 0, button);
    f.editor().PageAction();
    f.prompts.menuAnswers.enqueue(0);
    // Copies the page button through the menu.
    f.contextClick(f.editor().Canvas1().value(0), QPoint(2, 2));
    f.showPopup();
    f.prompts.menuAnswers.enqueue(0);
    // The paste at (20, 15) on the popup background gives the popup button X 20 and Y 15, relative
    // to the popup, with the other columns taken from the copy.
    f.contextClick(f.editor().PopupBackground, QPoint(20, 15));
    QCOMPARE(f.editor().CopyElement, QStringLiteral("PBt"));
    QList<QByteArray> expected = button;
    expected[ButtonColumn::X] = "20";
    expected[ButtonColumn::Y] = "15";
    QCOMPARE(f.skin().PopupButtonProperties.record(0, 0), expected);
    QCOMPARE(f.editor().CanvasPBt().size(), 1);
    QCOMPARE(f.document.ActiveCanvasIndex(), 0); // a popup rebuild keeps the pasted one selected
}

void TestDragging::pasteWhenFullIsRefused()
{
    DragFixture f;
    // Fills every default picture slot so that no slot is left for the paste.
    for (int slot = 0; slot < ElementKinds::DefaultSlots; ++slot)
        f.set("Pic", slot, {"0", "0", "Bitmaps:p.bmp"});
    f.picture(QStringLiteral("p.bmp"), 4, 4);
    f.editor().PageAction();
    f.editor().isCopyValue = true;
    f.editor().CopyElement = QStringLiteral("Pic");
    f.editor().CopyArr = {"1", "2", "Bitmaps:p.bmp"};
    f.prompts.menuAnswers.enqueue(0);
    f.contextClick(f.phone(), QPoint(100, 125));
    QVERIFY(f.prompts.lastMessage().startsWith(QLatin1String("No room for another element:")));
    // The refused paste adds no slot and leaves the skin unmodified.
    QCOMPARE(f.skin().PictureProperties.slotCount(), ElementKinds::DefaultSlots);
    QVERIFY(!f.document.isSkinModified());
}

QTEST_MAIN(TestDragging)
#include "tst_dragging.moc"
