/*
 * Qt Test cases that put the editor into popup mode and check how a popup is drawn. They cover
 * where its background and elements land at a given zoom, how a background picture is cut or
 * scaled, which background references are refused, how masks apply, which missing-image messages
 * appear, and the stacking of popup canvases above page canvases. Each case builds a PopupFixture,
 * fills skin records with pictures written through the fixture, calls show(), and then inspects
 * the editor's canvases and the prompts the fixture recorded.
 */
#include "editor/elementcanvas.h"
#include "editor/mainwindow.h"
#include "editor/mystatictext.h"
#include "editorfixture.h"
#include "refusedreferences.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every generated picture is filled with Red unless told otherwise, so a shown pixel can be told
// apart from a Green strip or a masked one.
const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 255, 0);

// A fresh application in popup mode, its popup at `location`.
struct PopupFixture : EditorFixture
{
    // Location fields are text for X, Y, width and height. The constructor only edits the skin and
    // the document's mode, so tests can change more records before show() builds anything.
    explicit PopupFixture(double zoom = 1.0, const QList<QByteArray> &location = {"10", "20", "100", "50"})
        : EditorFixture(zoom)
    {
        skin().PopupLocationProperties.setRecord(0, 0, location);
        document.setPopupMode(true);
    }
    // Every test finishes its skin edits before calling this, so the popup is built from the final
    // records.
    void show() { showPopup(); }
};

// RGB32 has no alpha channel, so any transparency seen later must come from a mask.
QImage filled(int width, int height, QRgb colour = Red)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The result of find() is dereferenced unchecked, so the identifier must name a known kind.
QList<ElementCanvas *> popupList(const MainWindow &editor, const QString &identifier)
{
    return editor.canvases(ElementKinds::find(identifier)->id);
}

} // namespace

// QtTest runs the private slots in declaration order, and runs each *_data slot before the test of
// the same name.
class TestPopupRendering : public QObject
{
    Q_OBJECT

private slots:
    // Test mode moves QStandardPaths to test locations, so the runs do not read or write the
    // user's real settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void placement_data();
    void placement();
    void backgroundPicture_data();
    void backgroundPicture();
    void refusedBackground_data();
    void refusedBackground();
    void elementKinds_data();
    void elementKinds();
    void messages_data();
    void messages();
    void stacking();
    void skinWithoutPopups();
};

void TestPopupRendering::placement_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QList<QByteArray>>("location");
    QTest::addColumn<QByteArray>("background"); // "" none, "missing", "picture"
    QTest::addColumn<QRect>("backgroundGeometry");
    QTest::addColumn<QPoint>("element"); // a picture and a label at skin (0, 6) of the popup

    // The rows show the popup's top as (Y + 25) scaled by zoom. At 150 %, 10 x 1.5 + 37.5 gives
    // 53, the width is 100 x 1.5 = 150 and the height is 60 x 1.5 = 90.
    const QList<QByteArray> at5{"5", "10", "100", "60"};
    QTest::newRow("X 5 at 150 %") << 1.5 << at5 << QByteArray("picture") << QRect(7, 15 + 38, 150, 90)
                                  << QPoint(8, 53 + 9); // 7.5 dropped for the popup, rounded for its element
    QTest::newRow("100 %") << 1.0 << QList<QByteArray>{"10", "20", "100", "50"} << QByteArray("picture")
                           << QRect(10, 45, 100, 50) << QPoint(10, 51);
    QTest::newRow("200 %") << 2.0 << QList<QByteArray>{"10", "40", "100", "60"} << QByteArray("picture")
                           << QRect(20, 130, 200, 120) << QPoint(20, 142);
    QTest::newRow("missing background keeps the location") << 1.5 << at5 << QByteArray("missing")
                                                           << QRect(7, 53, 150, 90) << QPoint(8, 62);
    QTest::newRow("no background picture") << 1.0 << QList<QByteArray>{"10", "20", "100", "50"} << QByteArray()
                                           << QRect(10, 45, 100, 50) << QPoint(10, 51);
    // At 200 % the width of 99999 is clamped to 416 and the height of -3 to 0. The top is 25 x 2 =
    // 50, and the element sits at 50 + 6 x 2 = 62.
    QTest::newRow("location larger than the screen")
        << 2.0 << QList<QByteArray>{"0", "0", "99999", "-3"} << QByteArray("picture") << QRect(0, 50, 416, 0)
        << QPoint(0, 62);
}

void TestPopupRendering::placement()
{
    QFETCH(double, zoom);
    QFETCH(QList<QByteArray>, location);
    QFETCH(QByteArray, background);
    QFETCH(QRect, backgroundGeometry);
    QFETCH(QPoint, element);
    PopupFixture f(zoom, location);
    // "picture" writes a real 100 x 60 file. "missing" names a file that is never written, so it
    // must be reported while the location still holds.
    if (background == "picture")
        f.skin().PopupBackgroundProperties[0] = f.picture("bg.bmp", filled(100, 60));
    else if (background == "missing")
        f.skin().PopupBackgroundProperties[0] = "Bitmaps:nobg.bmp";
    // The picture and the label share skin position (0, 6), so both must land on the same point.
    f.set("PPic", 0, {"0", "6", f.picture("p.bmp", filled(2, 2))});
    f.set("PLab", 0, {"0", "6", "20", "10", "Tahoma", "9", "000000", "1", "0", "0", "x"});

    f.show();
    QVERIFY(f.editor().PopupBackground);
    QCOMPARE(f.editor().PopupBackground->geometry(), backgroundGeometry);
    QCOMPARE(f.editor().CanvasPPic().value(0)->pos(), element);
    QCOMPARE(f.editor().LabelPopup().value(0)->pos(), element);
    // Showing the popup makes the popup the active surface instead of the page.
    QVERIFY(f.document.isPopupActive());
    QVERIFY(!f.document.isPageActive());
    // Only the missing background produces a message, and that message lists the reference exactly
    // as written in the skin.
    QCOMPARE(f.prompts.messages.size(), background == "missing" ? 1 : 0);
    if (background == "missing")
        QCOMPARE(f.prompts.lastMessage(), QStringLiteral("These images are missing:\n\nBitmaps:nobg.bmp\n"));
}

// At 100 % the 100 x 60 location cuts the 120 x 80 picture, dropping its green columns. At 200 %
// the canvas is 200 x 120 and the whole picture is scaled into it, so the green edge reaches the
// last column.
void TestPopupRendering::backgroundPicture_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("rightEdgeShown");
    QTest::newRow("100 % cuts the picture to the location") << 1.0 << QSize(100, 60) << false;
    QTest::newRow("200 % squeezes the whole picture in") << 2.0 << QSize(200, 120) << true;
}

// A 120 x 80 background, green in its last 20 columns, on a 100 x 60 location.
void TestPopupRendering::backgroundPicture()
{
    QFETCH(double, zoom);
    QFETCH(QSize, size);
    QFETCH(bool, rightEdgeShown);
    PopupFixture f(zoom, {"0", "0", "100", "60"});
    QImage picture = filled(120, 80);
    // Columns 100 to 119 of every row turn green, which is exactly the part beyond a 100 pixel
    // wide location.
    for (int y = 0; y < 80; ++y) {
        for (int x = 100; x < 120; ++x)
            picture.setPixel(x, y, Green);
    }
    f.skin().PopupBackgroundProperties[0] = f.picture("bg.bmp", picture);

    f.show();
    const ElementCanvas *background = f.editor().PopupBackground;
    QCOMPARE(background->size(), size);
    const QImage image = background->picture().toImage();
    QCOMPARE(image.size(), size);
    // The top-right pixel is green only when the full picture width was fitted in.
    QCOMPARE(image.pixel(size.width() - 1, 0) == Green, rightEdgeShown);
    // The bottom-left pixel stays red in both cases, whether the picture was cut or scaled.
    QCOMPARE(image.pixel(0, size.height() - 1), Red);
}

void TestPopupRendering::refusedBackground_data()
{
    // "how" names a case that RefusedReferences::make builds. "listed" is the reason expected
    // right after the reference in the message.
    QTest::addColumn<QString>("how"); // a case of RefusedReferences
    QTest::addColumn<QString>("listed");
    QTest::newRow("FIFO") << "fifo" << " (not a file)";
    QTest::newRow("folder") << "folder" << " (not a file)";
    QTest::newRow("out by ..") << "parent" << " (outside the skin folder)";
    QTest::newRow("linked out") << "link out" << " (outside the skin folder)";
}

// A popup background that leads out of the skin folder or to something other than a
// file is not read: the popup keeps its place without a picture and the message says why.
void TestPopupRendering::refusedBackground()
{
    QFETCH(QString, how);
    QFETCH(QString, listed);
    PopupFixture f(1.0, {"10", "20", "100", "50"});
    RefusedReferences references;
    // The reference is built inside the fixture's folder. The row fails if make returns nothing.
    const QByteArray reference = references.make(f.dir.path(), how);
    QVERIFY(!reference.isEmpty());
    f.skin().PopupBackgroundProperties[0] = reference;

    f.show();
    // The geometry matches the 100 % placement row, so a refused picture does not move or resize
    // the popup.
    QCOMPARE(f.editor().PopupBackground->geometry(), QRect(10, 45, 100, 50));
    QVERIFY(f.editor().PopupBackground->picture().isNull());
    QCOMPARE(f.prompts.lastMessage(),
             QStringLiteral("These images are missing:\n\n") + QString::fromLatin1(reference) + listed + '\n');
    // The refused reference stays in the skin unchanged.
    QCOMPARE(f.skin().PopupBackgroundProperties[0], reference);
    // Only the FIFO case creates this object. It must report untouched, meaning the refusal came
    // before any read.
    if (references.fifo)
        QVERIFY(references.fifo->untouched());
}

void TestPopupRendering::elementKinds_data()
{
    QTest::addColumn<QString>("identifier");
    // One row per kind that lives on the popup and has picture form, so a new kind of that sort is
    // tested automatically.
    for (const ElementKind &kind : ElementKinds::all()) {
        if (kind.surface == Surface::Popup && kind.form == ElementForm::Picture)
            QTest::newRow(kind.identifier) << kind.identifierText();
    }
}

// At 150 % on a popup at (5, 10): left is (X + 5) x 1.5 rounded, top is the zoomed Y
// below the popup background's top; masks apply as on pages.
void TestPopupRendering::elementKinds()
{
    QFETCH(QString, identifier);
    const ElementKind &kind = *ElementKinds::find(identifier);
    PopupFixture f(1.5, {"5", "10", "100", "60"});
    // The record starts as columnCount empty fields, and only the position, picture and optional
    // mask are filled.
    QList<QByteArray> record(kind.format->columnCount);
    record[kind.xColumn()] = "2";
    record[kind.yColumn()] = "3";
    record[kind.pictureColumn()] = f.picture("p.bmp", filled(4, 4));
    if (kind.maskColumn() >= 0)
        record[kind.maskColumn()] = f.picture("m.bmp", filled(4, 4, qRgb(255, 255, 255)));
    f.set(identifier, 0, record);
    // The second, empty record must yield no canvas, as the count of 1 below checks.
    f.set(identifier, 1, {});

    f.show();
    const QList<ElementCanvas *> list = popupList(f.editor(), identifier);
    QCOMPARE(list.size(), 1);
    QCOMPARE(f.editor().getElementCounter(identifier), 1);
    QCOMPARE(list[0]->identifier(), identifier);
    QCOMPARE(list[0]->geometry(), QRect(11, 53 + 5, 6, 6)); // (2 + 5) x 1.5 = 10.5 -> 11, 3 x 1.5 = 4.5 -> 5
    // The alpha is 0 where a mask column exists and 255 otherwise.
    QCOMPARE(qAlpha(list[0]->picture().toImage().pixel(0, 0)), kind.maskColumn() >= 0 ? 0 : 255);
}

void TestPopupRendering::messages_data()
{
    QTest::addColumn<QByteArray>("popupPicture");
    QTest::addColumn<int>("messages");
    // The popup's picture exists, so the only message comes from the page's missing button
    // picture.
    QTest::newRow("popup pictures exist") << QByteArray("Bitmaps:p.bmp") << 1;
    QTest::newRow("popup picture missing") << QByteArray("Bitmaps:gone2.bmp") << 2;
}

// The page's missing picture is reported by the page's rebuild only.
void TestPopupRendering::messages()
{
    QFETCH(QByteArray, popupPicture);
    QFETCH(int, messages);
    PopupFixture f;
    // Writing p.bmp makes the "Bitmaps:p.bmp" row resolve, while gone.bmp and gone2.bmp are never
    // written.
    f.picture("p.bmp", filled(2, 2));
    f.skin().ButtonProperties.setRecord(0, 0, {"0", "0", "101", "", "Bitmaps:gone.bmp", ""});
    f.set("PBt", 0, {"0", "0", "111", "", popupPicture, ""});

    f.show();
    QCOMPARE(f.prompts.messages.size(), messages);
    // The page's message always comes first, before any message from the popup.
    QCOMPARE(f.prompts.messages[0].text, QStringLiteral("These images are missing:\n\nBitmaps:gone.bmp\n"));
    if (messages == 2)
        QCOMPARE(f.prompts.lastMessage(), QStringLiteral("These images are missing:\n\nBitmaps:gone2.bmp\n"));
}

// The popup lies above the page, also when the page is rebuilt under it.
void TestPopupRendering::stacking()
{
    PopupFixture f;
    const QByteArray p = f.picture("p.bmp", filled(2, 2));
    f.skin().ButtonProperties.setRecord(0, 0, {"0", "0", "101", "", p, ""});
    f.set("PPic", 0, {"0", "0", p});
    f.set("PBt", 0, {"0", "0", "111", "", p, ""});
    f.set("PLab", 0, {"0", "0", "20", "10", "Tahoma", "9", "000000", "1", "0", "0", "x"});
    f.show();
    MainWindow &e = f.editor();
    // The page is rebuilt while the popup is shown. The order check below proves the rebuilt page
    // canvas still sits beneath the popup.
    e.PageAction();

    // Qt keeps sibling widgets in children() in stacking order, bottom first, so increasing
    // indexes mean each canvas is painted above the one before.
    const QObjectList children = e.phoneView()->children();
    const QList<QObject *> bottomToTop{e.Canvas1()[0], e.PopupBackground, e.CanvasPPic()[0], e.CanvasPBt()[0],
                                       e.LabelPopup()[0]};
    for (int i = 1; i < bottomToTop.size(); ++i)
        QVERIFY(children.indexOf(bottomToTop[i - 1]) < children.indexOf(bottomToTop[i]));

    // Passing false removes the popup's elements but keeps its background. Passing true removes
    // the background as well. Neither call touches the page canvas.
    e.deleteAllPopupElements(false);
    QVERIFY(e.PopupBackground);
    QCOMPARE(e.getElementCounter("PPic") + e.getElementCounter("PBt") + e.getElementCounter("PLab"), 0);
    e.deleteAllPopupElements(true);
    QVERIFY(!e.PopupBackground);
    QCOMPARE(e.Canvas1().size(), 1);
}

void TestPopupRendering::skinWithoutPopups()
{
    PopupFixture f;
    // With the skin's popup records cleared, asking for the popup must leave the page active and
    // build no background.
    f.skin().PopUpProperties.clear();
    f.editor().PageAction();
    f.editor().PopupAction();
    QVERIFY(!f.editor().PopupBackground);
    QVERIFY(f.document.isPageActive());
}

// The .moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestPopupRendering)
#include "tst_popuprendering.moc"
