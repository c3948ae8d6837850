/*
 * Drives the editor's page rebuild (`PageAction`) and checks what it builds: the background area
 * and borders for each zoom and screen mode, picture elements scaled without smoothing, masks
 * turned into alpha, labels with their font and accessible text, the today element's colours and
 * placement, clamping of sizes read from the skin, and the single caution message that lists
 * missing or refused pictures. Most tests build a `PageFixture`, write records with `f.set` and
 * picture files with `f.picture`, call `PageAction`, then read widgets back from the `MainWindow`
 * and messages from `f.prompts`. A few tests call `ElementPicture::masked`, `todayView` or
 * `MissingPictures` directly, with no window. Each `X_data` slot fills the columns that `X` reads
 * back with `QFETCH`.
 */
#include "editor/elementcanvas.h"
#include "widgets/elementpicture.h"
#include "editor/mainwindow.h"
#include "editor/mystatictext.h"
#include "document/missingpictures.h"
#include "editorfixture.h"
#include "refusedreferences.h"

#include <QAccessible>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The two halves of the test picture. Pixel checks compare against these to tell which half of the
// source a shown pixel came from.
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);

// A fresh application with one page and no popup.
struct PageFixture : EditorFixture
{
    // Defaults are 100 % zoom and mode "0", the same mode byte string that `pageArea` varies; the
    // third argument is always `false` here.
    explicit PageFixture(double zoom = 1.0, const QByteArray &fullscreen = "0")
        : EditorFixture(zoom, fullscreen, false)
    {
    }
};

// 4 x 2: red on the left half, blue on the right.
QImage halves(int width = 4, int height = 2)
{
    // RGB32 keeps every pixel opaque, so `pixel()` returns exactly `Red` or `Blue` and compares
    // equal with them.
    QImage image(width, height, QImage::Format_RGB32);
    // The whole image starts blue and the loop paints the left columns red. For width 4, columns 0
    // and 1 are red and 2 and 3 blue; with an odd width the blue half gets the extra column.
    image.fill(Blue);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, Red);
    }
    return image;
}

QImage shown(const ElementCanvas *canvas)
{
    // Turns the canvas's picture into a `QImage` so tests can read single pixels.
    return canvas->picture().toImage();
}

// A record of a picture kind with its position, picture and mask at the kind's columns.
QList<QByteArray> pictureRecord(const ElementKind &kind, int x, int y, const QByteArray &picture,
                                const QByteArray &mask = {})
{
    // One empty entry per column of the kind's format; only position, picture and mask are filled
    // in, and the other columns stay empty byte arrays.
    QList<QByteArray> record(kind.format->columnCount);
    record[kind.xColumn()] = QByteArray::number(x);
    record[kind.yColumn()] = QByteArray::number(y);
    record[kind.pictureColumn()] = picture;
    // A negative mask column means the kind has none, so the mask argument is then dropped.
    if (kind.maskColumn() >= 0)
        record[kind.maskColumn()] = mask;
    return record;
}

QList<ElementCanvas *> pageList(const MainWindow &editor, const QString &identifier)
{
    // Finds the kind by its identifier text and returns the canvases the editor built for that
    // kind's id.
    return editor.canvases(ElementKinds::find(identifier)->id);
}

// Fields in record order: x 10, y 20, width 60, height 20, font name, font size, colour, align,
// bold, type, text. `labels` checks the geometry against (10, 20, 60, 20) and the colour against
// 0x99, 0x93, 0xf3.
QList<QByteArray> labelRecord(const QByteArray &align, const QByteArray &bold, const QByteArray &fontSize,
                              const QByteArray &type = "0", const QByteArray &text = "Hello")
{
    return {"10", "20", "60", "20", "Tahoma", fontSize, "9993F3", align, bold, type, text};
}

} // namespace

// QTest runs each private slot as a test; a slot named `X_data` supplies the rows for `X`.
class TestPageRendering : public QObject
{
    Q_OBJECT

private slots:
    // Test mode points `QStandardPaths` at test locations, so the editor's stored settings do not
    // mix with the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void pageArea_data();
    void pageArea();
    void pictureKinds_data();
    void pictureKinds();
    void masks_data();
    void masks();
    void maskShades_data();
    void maskShades();
    void labels_data();
    void labels();
    void todayColours_data();
    void todayColours();
    void todayPlacement_data();
    void todayPlacement();
    void sizesFromFilesAreClamped_data();
    void sizesFromFilesAreClamped();
    void missingImagesMessage_data();
    void missingImagesMessage();
    void refusedPictures_data();
    void refusedPictures();
    void missingPicturesText_data();
    void missingPicturesText();
    void manyMissingPicturesFitTheScreen();
    void backgroundAtItsOwnSize_data();
    void backgroundAtItsOwnSize();
    void stackingAndSelection();
    void skinWithoutPages();
    void picturesChangedOnDisk_data();
    void picturesChangedOnDisk();
};

void TestPageRendering::pageArea_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("element"); // a picture at skin (10, 20)

    // At 100 % the page area starts 25 pixels down and is 208 x 276; the picture at skin (10, 20)
    // lands at (10, 20 + 25).
    QTest::newRow("normal 100 %") << QByteArray("0") << 1.0 << QRect(0, 25, 208, 276) << QPoint(10, 45);
    // Every value is scaled by 1.5 and rounded: the top 25 becomes 37.5 and then 38, so the
    // element's y is 20 * 1.5 + 38 = 68.
    QTest::newRow("normal 150 %") << QByteArray("0") << 1.5 << QRect(0, 38, 312, 414) << QPoint(15, 68);
    QTest::newRow("normal 200 %") << QByteArray("0") << 2.0 << QRect(0, 50, 416, 552) << QPoint(20, 90);
    // Modes "1" and "2" start the area at the very top, so the element's y is only its scaled skin
    // y, 20 * 1.5 = 30.
    QTest::newRow("full screen 150 %") << QByteArray("1") << 1.5 << QRect(0, 0, 312, 452) << QPoint(15, 30);
    QTest::newRow("complete screen 200 %") << QByteArray("2") << 2.0 << QRect(0, 0, 416, 640) << QPoint(20, 40);
    // An unknown or empty mode leaves an area of zero height at the top, but the element is still
    // placed at its scaled skin position.
    QTest::newRow("unknown mode 5") << QByteArray("5") << 1.0 << QRect(0, 0, 208, 0) << QPoint(10, 20);
    QTest::newRow("empty mode") << QByteArray() << 2.0 << QRect(0, 0, 416, 0) << QPoint(20, 40);
}

void TestPageRendering::pageArea()
{
    QFETCH(QByteArray, mode);
    QFETCH(double, zoom);
    QFETCH(QRect, area);
    QFETCH(QPoint, element);
    PageFixture f(zoom, mode);
    // Only slot 0 of `Pic` is set, pointing at the 4 x 2 halves picture, so exactly one `Canvas3`
    // entry is expected.
    f.set("Pic", 0, pictureRecord(ElementKinds::get(KindId::Pic), 10, 20, f.picture("p.bmp", halves())));

    f.editor().PageAction();
    QVERIFY(f.editor().Background);
    QCOMPARE(f.editor().Background->geometry(), area);
    // The border fields must agree with the background geometry: the top, the bottom as top plus
    // height, and the right edge as the width.
    QCOMPARE(f.editor().CanvasBorderTop, area.top());
    QCOMPARE(f.editor().CanvasBorderBottom, area.top() + area.height());
    QCOMPARE(f.editor().CanvasBorderRight, area.width());
    QCOMPARE(f.editor().Canvas3().size(), 1);
    QCOMPARE(f.editor().Canvas3()[0]->pos(), element);
    // After a rebuild the page surface is the active one and the popup is not.
    QVERIFY(f.document.isPageActive());
    QVERIFY(!f.document.isPopupActive());
    QVERIFY(f.prompts.messages.isEmpty()); // an empty background is no missing picture
}

void TestPageRendering::pictureKinds_data()
{
    QTest::addColumn<QString>("identifier");
    // One row per page kind whose form is `Picture`, so a kind added to `ElementKinds` with that
    // surface and form is tested without changing this list.
    for (const ElementKind &kind : ElementKinds::all()) {
        if (kind.surface == Surface::Page && kind.form == ElementForm::Picture)
            QTest::newRow(kind.identifier) << kind.identifierText();
    }
}

// Every kind at 200 %: the slot with a picture is shown scaled without smoothing at its
// place, the slot whose picture is missing is listed, the empty slot is skipped.
void TestPageRendering::pictureKinds()
{
    QFETCH(QString, identifier);
    const ElementKind &kind = *ElementKinds::find(identifier);
    PageFixture f(2.0);
    // Slot 0 names a file that was never written, slot 1 stays empty and slot 2 points at a real
    // picture, so one rebuild covers all three cases.
    f.set(identifier, 0, pictureRecord(kind, 3, 5, "Bitmaps:gone.bmp"));
    f.set(identifier, 2, pictureRecord(kind, 3, 5, f.picture("p.bmp", halves())));

    f.editor().PageAction();
    const QList<ElementCanvas *> list = pageList(f.editor(), identifier);
    // Only slot 2 yields a canvas: the missing and the empty slot are both left out.
    QCOMPARE(list.size(), 1);
    QCOMPARE(f.editor().getElementCounter(identifier), 1);
    // The counter answers the same for the upper-case identifier, so its lookup does not depend on
    // case.
    QCOMPARE(f.editor().getElementCounter(identifier.toUpper()), 1);
    const ElementCanvas *canvas = list[0];
    QCOMPARE(canvas->slot(), 2);
    QCOMPARE(canvas->identifier(), identifier);
    // At 200 % the position (3, 5) becomes (6, 10), and the y also takes the area top of 50 from
    // `pageArea`; the 4 x 2 picture becomes 8 x 4.
    QCOMPARE(canvas->geometry(), QRect(6, 50 + 10, 8, 4));
    // Visibility is only required when the editor window itself is shown.
    QVERIFY(canvas->isVisible() || !f.editor().isVisible());
    const QImage image = shown(canvas);
    QCOMPARE(image.size(), QSize(8, 4));
    // After doubling, red covers columns 0 to 3 and blue starts at column 4, so a smoothing scale
    // would blend exactly at this pair.
    QCOMPARE(image.pixel(3, 3), Red); // sharp edge: no blend between the halves
    QCOMPARE(image.pixel(4, 0), Blue);
    QCOMPARE(f.prompts.messages.size(), 1);
    // Only the missing slot 0 is named; the empty slot 1 is not reported.
    QCOMPARE(f.prompts.lastMessage(), QStringLiteral("These images are missing:\n\nBitmaps:gone.bmp\n"));
}

void TestPageRendering::masks_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<bool>("maskStatus");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("mask"); // "halves", "small", "unreadable"
    QTest::addColumn<int>("alphaAtRight");

    // `alphaAtRight` is the expected alpha of the bottom-right pixel, which lies over the mask's
    // white right half: 0 means the mask cleared it, 255 means it stayed opaque.
    QTest::newRow("masked picture, masks on") << "PicM" << true << 1.0 << "halves" << 0;
    QTest::newRow("masked picture, masks off") << "PicM" << false << 1.0 << "halves" << 255;
    QTest::newRow("masked button at 150 %") << "BtM" << true << 1.5 << "halves" << 0;
    QTest::newRow("today indicator at 200 %") << "ToI" << true << 2.0 << "halves" << 0;
    QTest::newRow("lock icon, masks off") << "Lok" << false << 2.0 << "halves" << 255;
    // The cut-down mask covers only the left half, so the right side keeps full alpha.
    QTest::newRow("trash icon, mask too small") << "Tra" << true << 1.0 << "small" << 255;
    // A mask file that exists but cannot be decoded leaves the element fully opaque.
    QTest::newRow("unreadable mask") << "PicM" << true << 1.0 << "unreadable" << 255;
}

void TestPageRendering::masks()
{
    QFETCH(QString, identifier);
    QFETCH(bool, maskStatus);
    QFETCH(double, zoom);
    QFETCH(QString, mask);
    QFETCH(int, alphaAtRight);
    PageFixture f(zoom);
    f.view.setMaskStatus(maskStatus);
    // The mask matches `halves`: the left two columns are black, to stay opaque, and the right two
    // are white, to become transparent.
    QImage maskImage(4, 2, QImage::Format_RGB32);
    maskImage.fill(Qt::white);
    for (int y = 0; y < 2; ++y) {
        maskImage.setPixel(0, y, qRgb(0, 0, 0));
        maskImage.setPixel(1, y, qRgb(0, 0, 0));
    }
    if (mask == "small")
        maskImage = maskImage.copy(0, 0, 2, 2); // black, and nothing over the right half
    // `f.picture` writes the file under `Bitmaps` and returns its skin reference, in the same
    // "Bitmaps:name" form used for `bad.bmp` below.
    QByteArray maskPath = f.picture("m.bmp", maskImage);
    if (mask == "unreadable") {
        // Writes text into a real file, so the reference resolves but decoding fails.
        QFile file(f.dir.filePath("Bitmaps/bad.bmp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        maskPath = "Bitmaps:bad.bmp";
    }
    // Placed at (0, 0), with the mask in the kind's mask column, where the kind has one.
    f.set(identifier, 0, pictureRecord(*ElementKinds::find(identifier), 0, 0, f.picture("p.bmp", halves()), maskPath));

    f.editor().PageAction();
    const QImage image = shown(pageList(f.editor(), identifier).value(0));
    // The size follows the zoom: 4 x 2 becomes 6 x 3 at 150 % and 8 x 4 at 200 %.
    QCOMPARE(image.size(), QSize(4, 2) * zoom);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 255);
    // `QColor(...).rgb()` sets alpha to 255, so only the colour of the opaque left pixel is
    // compared.
    QCOMPARE(QColor(image.pixel(0, 0)).rgb(), Red);
    QCOMPARE(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), alphaAtRight);
    QVERIFY(f.prompts.messages.isEmpty()); // masks are never reported
}

void TestPageRendering::maskShades_data()
{
    QTest::addColumn<bool>("palette"); // an 8-bit mask with a colour table, else RGB32
    QTest::addColumn<int>("grey");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("maskHeight"); // rows the mask covers of the picture's 2

    // Black gives full alpha and white gives none, because the expected alpha is 255 minus the
    // grey.
    QTest::newRow("black, opaque") << false << 0 << 1 << 2;
    QTest::newRow("white, transparent") << false << 255 << 1 << 2;
    // Grey 128 gives alpha 255 - 128 = 127.
    QTest::newRow("grey, half at 200 %") << false << 128 << 2 << 2;
    // The mask is converted to an 8-bit palette image, and grey 64 should give alpha 191.
    QTest::newRow("palette grey at 200 %") << true << 64 << 2 << 2;
    QTest::newRow("palette white") << true << 255 << 1 << 2;
    // A one-row mask at zoom 2 covers output rows 0 and 1 (y / 2 < 1); rows 2 and 3 must stay at
    // alpha 255.
    QTest::newRow("short mask leaves the bottom opaque") << false << 255 << 2 << 1;
}

// Every shade of a mask becomes the alpha of the premultiplied result, whether the mask
// is a palette or an RGB picture, at any zoom; rows below a short mask stay opaque.
void TestPageRendering::maskShades()
{
    QFETCH(bool, palette);
    QFETCH(int, grey);
    QFETCH(int, zoom);
    QFETCH(int, maskHeight);
    const QRgb colour = qRgb(200, 100, 50);
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(colour);
    // The mask gets its own height, which may be shorter than the picture's two rows.
    QImage mask(2, maskHeight, QImage::Format_RGB32);
    mask.fill(qRgb(grey, grey, grey));
    if (palette)
        mask = mask.convertToFormat(QImage::Format_Indexed8);
    // Confirms that the conversion produced a palette image, so the palette path really runs.
    QCOMPARE(mask.format(), palette ? QImage::Format_Indexed8 : QImage::Format_RGB32);

    const QSize size = picture.size() * zoom;
    // The scaled size is passed for both size arguments.
    const QImage result = ElementPicture::masked(picture, mask, size, size);
    QCOMPARE(result.size(), size);
    // The alpha is the inverse of the mask's grey level: 0 becomes 255 and 255 becomes 0.
    const int alpha = 255 - qGray(grey, grey, grey);
    for (int y = 0; y < size.height(); ++y) {
        // Output row y comes from picture row y / zoom; rows below the mask's last row count as
        // uncovered.
        const bool covered = y / zoom < maskHeight;
        // The expected pixel is premultiplied, so at alpha 127 each colour channel is scaled down
        // by about half.
        const QRgb expected = qPremultiply(qRgba(200, 100, 50, covered ? alpha : 255));
        // Compares the stored words of every pixel in the row against the premultiplied
        // expectation.
        for (int x = 0; x < size.width(); ++x)
            QCOMPARE(reinterpret_cast<const QRgb *>(result.constScanLine(y))[x], expected);
    }
}

void TestPageRendering::labels_data()
{
    QTest::addColumn<QByteArray>("align");
    QTest::addColumn<QByteArray>("bold");
    QTest::addColumn<QByteArray>("fontSize");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("isBold");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("text");

    // Align "1" is left and "2" is centred; a font size of 11 at 150 % is 16.5, which becomes
    // pixel size 17.
    QTest::newRow("left, plain") << QByteArray("1") << QByteArray("0") << QByteArray("12") << 1.0 << QByteArray("0")
                                 << int(Qt::AlignLeft) << false << 12 << "Hello";
    QTest::newRow("centred, bold, 150 %") << QByteArray("2") << QByteArray("1") << QByteArray("11") << 1.5
                                          << QByteArray("0") << int(Qt::AlignHCenter) << true << 17 << "Hello";
    // With type "2" the label shows "Status" in place of its text; size 10 at 200 % is pixel size
    // 20.
    QTest::newRow("right, 200 %, status") << QByteArray("3") << QByteArray("0") << QByteArray("10") << 2.0
                                          << QByteArray("2") << int(Qt::AlignRight) << false << 20 << "Status";
    // Align "0" also means left, and bold "2" is not bold; type "3" shows "5432 kb".
    QTest::newRow("align 0 is left") << QByteArray("0") << QByteArray("2") << QByteArray("9") << 1.0
                                     << QByteArray("3") << int(Qt::AlignLeft) << false << 9 << "5432 kb";
    // A font size of 0 still gives pixel size 1; type "9" shows an empty text.
    QTest::newRow("font size 0") << QByteArray("1") << QByteArray("1") << QByteArray("0") << 1.0 << QByteArray("9")
                                 << int(Qt::AlignLeft) << true << 1 << "";
}

void TestPageRendering::labels()
{
    QFETCH(QByteArray, align);
    QFETCH(QByteArray, bold);
    QFETCH(QByteArray, fontSize);
    QFETCH(double, zoom);
    QFETCH(QByteArray, type);
    QFETCH(int, alignment);
    QFETCH(bool, isBold);
    QFETCH(int, pixelSize);
    QFETCH(QString, text);
    PageFixture f(zoom);
    // Slot 0 is the label under test, and slot 1 is a fixed centred, bold label used as a second
    // check.
    f.set("Lab", 0, labelRecord(align, bold, fontSize, type));
    f.set("Lab", 1, labelRecord("2", "1", "8"));
    f.set("Lab", 2, {"1", "1", "1", "1", "", "8"}); // no font name: no label

    f.editor().PageAction();
    // Slot 2, which has no font name, is skipped, so only two labels exist.
    QCOMPARE(f.editor().Label1().size(), 2);
    const MyStaticText *label = f.editor().Label1()[0];
    QCOMPARE(label->slot(), 0);
    QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
    QCOMPARE(label->font().bold(), isBold);
    QCOMPARE(label->font().pixelSize(), pixelSize);
    // The "Tahoma" from the record is not used: the label takes the application font's family.
    QCOMPARE(label->font().family(), QApplication::font().family());
    QCOMPARE(label->textColor(), QColor(0x99, 0x93, 0xf3));
    QCOMPARE(label->text(), text);
    // Each skin value is scaled and rounded, and the y is offset by the area top; at 150 % this is
    // (15, 38 + 30, 90, 30).
    const QRect expected(qRound(10 * zoom), f.editor().CanvasBorderTop + qRound(20 * zoom), qRound(60 * zoom),
                         qRound(20 * zoom));
    QCOMPARE(label->geometry(), expected);
    // Slot 1's bold flag "1" makes its font bold, whatever slot 0 holds.
    QVERIFY(f.editor().Label1()[1]->font().bold());
    // A screen reader names it as the editor does and reads what it shows.
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(f.editor().Label1()[0]);
    QCOMPARE(node->role(), QAccessible::StaticText);
    // The accessible name is the identifier followed by the slot number.
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Lab 0"));
    QCOMPARE(node->text(QAccessible::Description), text);
}

void TestPageRendering::todayColours_data()
{
    QTest::addColumn<QRgb>("source");
    QTest::addColumn<QRgb>("expected");
    // The skin's colours: text is the highlight key and the highlight is the selected-text
    // key, so a text pixel runs through all three rules.
    QTest::newRow("text runs through every rule") << ElementPicture::TextKey << qRgb(0, 255, 0);
    // `HighlightKey` is expected to end up as the same green as the text key.
    QTest::newRow("highlight becomes selected, then replaced") << ElementPicture::HighlightKey << qRgb(0, 255, 0);
    QTest::newRow("selected text") << ElementPicture::SelectedTextKey << qRgb(0, 255, 0);
    // White becomes `QRgb(0)`, fully transparent black.
    QTest::newRow("white becomes transparent") << qRgb(255, 255, 255) << QRgb(0);
    // Colours that match no key and are not white pass through unchanged.
    QTest::newRow("other colours stay") << qRgb(1, 2, 3) << qRgb(1, 2, 3);
}

void TestPageRendering::todayColours()
{
    QFETCH(QRgb, source);
    QFETCH(QRgb, expected);
    // Two one-pixel pictures: the top one holds the row's source colour, and the bottom one is the
    // selected-text key, which is expected to end up green.
    QImage top(1, 1, QImage::Format_RGB32);
    top.fill(source);
    QImage bottom(1, 1, QImage::Format_RGB32);
    bottom.fill(ElementPicture::SelectedTextKey);
    // Green, the second colour, is what every key colour becomes in this test's expected values.
    const ElementPicture::TodayColors colors{QColor(0x33, 0x88, 0xcc), QColor(0, 255, 0), QColor(0xe2, 0x13, 0x13)};

    // The view is three rows high: row 0 comes from `top`, row 2 from `bottom`, and row 1 is the
    // gap between them.
    const QImage view = ElementPicture::todayView(top, bottom, 3, 1.0, colors, 320);
    QCOMPARE(view.size(), QSize(1, 3));
    QCOMPARE(view.pixel(0, 0), expected);
    QCOMPARE(view.pixel(0, 1), QRgb(0)); // between the two pictures: white, so transparent
    QCOMPARE(view.pixel(0, 2), qRgb(0, 255, 0));
}

void TestPageRendering::todayPlacement_data()
{
    QTest::addColumn<QByteArray>("y");
    QTest::addColumn<QByteArray>("height");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QRect>("geometry");
    // y 10 and height 100 double to 20 and 200; the y is offset by the area top of 50, and the
    // width is always the full area width, 416.
    QTest::newRow("100 high at 200 %") << QByteArray("10") << QByteArray("100") << 2.0 << QRect(0, 50 + 20, 416, 200);
    // 3 * 1.5 = 4.5 becomes 4 and 33 * 1.5 = 49.5 becomes 49, so the fraction is dropped rather
    // than rounded.
    QTest::newRow("fraction dropped at 150 %") << QByteArray("3") << QByteArray("33") << 1.5
                                               << QRect(0, 38 + 4, 312, 49);
    // A huge height is capped at 320 at 100 %.
    QTest::newRow("higher than the screen") << QByteArray("0") << QByteArray("100000") << 1.0
                                            << QRect(0, 25, 208, 320);
    // A negative height gives an empty rect, with width 0 as well.
    QTest::newRow("negative height") << QByteArray("0") << QByteArray("-40") << 1.0 << QRect(0, 25, 0, 0);
}

void TestPageRendering::todayPlacement()
{
    QFETCH(QByteArray, y);
    QFETCH(QByteArray, height);
    QFETCH(double, zoom);
    QFETCH(QRect, geometry);
    PageFixture f(zoom);
    // Fields in record order: y, height, three hex colours, and a last value of "50".
    f.set("To", 0, {y, height, "222222", "E21313", "3388CC", "50"});

    f.editor().PageAction();
    QCOMPARE(f.editor().CanvasTo().size(), 1);
    QCOMPARE(f.editor().CanvasTo()[0]->geometry(), geometry);
    // The picture is exactly the widget's size, including the empty case.
    QCOMPARE(f.editor().CanvasTo()[0]->picture().size(), geometry.size());
}

void TestPageRendering::sizesFromFilesAreClamped_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QList<QByteArray>>("record");
    QTest::addColumn<QSize>("size");
    // The width 99999999999 does not fit in an int and is capped at the 200 % area width, 416; the
    // height -5 becomes 0, and the font size 99999 is checked to become pixel size 640.
    QTest::newRow("label wider than the screen")
        << "Lab" << QList<QByteArray>{"0", "0", "99999999999", "-5", "Tahoma", "99999", "000000", "1", "0", "0", "x"}
        << QSize(416, 0);
    // The extreme x and y are the int limits; the picture, `ShownMaxSide` wide and 4 high, is
    // capped to 416 wide while its height doubles to 8.
    QTest::newRow("picture far wider than the screen")
        << "Pic" << QList<QByteArray>{"2147483647", "-2147483648", "Bitmaps:wide.bmp"} << QSize(416, 8);
}

void TestPageRendering::sizesFromFilesAreClamped()
{
    QFETCH(QString, identifier);
    QFETCH(QList<QByteArray>, record);
    QFETCH(QSize, size);
    PageFixture f(2.0);
    f.picture("wide.bmp", halves(PictureFile::ShownMaxSide, 4)); // the widest the editor decodes
    f.set(identifier, 0, record);

    f.editor().PageAction();
    // Picks the label or the `Pic` canvas; `value(0)` gives null when none was built, which the
    // next check catches.
    QWidget *control = identifier == "Lab" ? static_cast<QWidget *>(f.editor().Label1().value(0))
                                           : f.editor().Canvas3().value(0);
    QVERIFY(control);
    QCOMPARE(control->size(), size);
    if (identifier == "Lab")
        QCOMPARE(f.editor().Label1()[0]->font().pixelSize(), 640);
    else
        QCOMPARE(f.editor().Canvas3()[0]->picture().size(), size);
}

void TestPageRendering::missingImagesMessage_data()
{
    QTest::addColumn<QByteArray>("background");
    QTest::addColumn<QString>("listed");
    // The background comes first, then the button slots in order: `gone` is missing, with no
    // suffix, and `text` is marked unreadable.
    QTest::newRow("missing button and background")
        << QByteArray("Bitmaps:nobg.bmp") << "Bitmaps:nobg.bmp\nBitmaps:gone.bmp\nBitmaps:text.bmp (unreadable)\n";
    // A truncated file is listed as unreadable, not as missing.
    QTest::newRow("damaged background")
        << QByteArray("Bitmaps:cut.bmp")
        << "Bitmaps:cut.bmp (unreadable)\nBitmaps:gone.bmp\nBitmaps:text.bmp (unreadable)\n";
    // Wider than the editor ever shows: not worth decoding.
    QTest::newRow("background too large to show")
        << QByteArray("Bitmaps:huge.bmp")
        << "Bitmaps:huge.bmp (unreadable)\nBitmaps:gone.bmp\nBitmaps:text.bmp (unreadable)\n";
}

// One message per rebuild, naming missing and unreadable files, the latter as such.
void TestPageRendering::missingImagesMessage()
{
    QFETCH(QByteArray, background);
    QFETCH(QString, listed);
    PageFixture f;
    // Slots 0 and 3 both use this readable picture.
    const QByteArray good = f.picture("good.bmp", halves());
    // Written at 200 x 200, then truncated to half its bytes below so that decoding fails.
    f.picture("cut.bmp", halves(200, 200));
    // One pixel wider than `PictureFile::ShownMaxSide`, the width limit the next row's comment
    // refers to.
    f.picture("huge.bmp", PictureFile::ShownMaxSide + 1, 10);
    QFile cut(f.dir.filePath("Bitmaps/cut.bmp"));
    QVERIFY(cut.resize(cut.size() / 2));
    // A file with a few bytes of text and no picture data behind them.
    QFile text(f.dir.filePath("Bitmaps/text.bmp"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("BM but nothing else");
    text.close();
    // Entry 0 of `BackgroundProperties` holds the background reference.
    f.skin().BackgroundProperties[0] = background;
    const ElementKind &button = ElementKinds::get(KindId::Bt);
    f.set("Bt", 0, pictureRecord(button, 0, 0, good));
    f.set("Bt", 1, pictureRecord(button, 0, 0, "Bitmaps:gone.bmp"));
    f.set("Bt", 2, pictureRecord(button, 0, 0, "Bitmaps:text.bmp"));
    f.set("Bt", 3, pictureRecord(button, 0, 0, good));

    f.editor().PageAction();
    // Failed slots leave no gap: the second canvas belongs to slot 3.
    QCOMPARE(f.editor().Canvas1().size(), 2);
    QCOMPARE(f.editor().Canvas1()[1]->slot(), 3);
    // In every row the background fails, so its picture is null.
    QVERIFY(f.editor().Background->picture().isNull());
    QCOMPARE(f.prompts.messages.size(), 1);
    QCOMPARE(f.prompts.lastMessage(), QStringLiteral("These images are missing:\n\n") + listed);
    QCOMPARE(f.prompts.messages[0].icon, Prompts::Icon::Caution);

    // A second rebuild reports again, with the same text: the list is built afresh for each
    // rebuild, neither accumulated nor suppressed.
    f.editor().PageAction();
    QCOMPARE(f.prompts.messages.size(), 2);
    QCOMPARE(f.prompts.lastMessage(), f.prompts.messages[0].text);
}

void TestPageRendering::refusedPictures_data()
{
    QTest::addColumn<QString>("where"); // "background", "picture" (a button's) or "mask"
    QTest::addColumn<QString>("how");   // a case of RefusedReferences
    // The reason shown after the name; an empty value means the reference is accepted and read.
    QTest::addColumn<QString>("listed"); // what follows the name in the message; empty: not refused

    const QString notAFile = QStringLiteral(" (not a file)");
    const QString outside = QStringLiteral(" (outside the skin folder)");
    QTest::newRow("background FIFO") << "background" << "fifo" << notAFile;
    QTest::newRow("background folder") << "background" << "folder" << notAFile;
    QTest::newRow("background out by ..") << "background" << "parent" << outside;
    QTest::newRow("background linked out") << "background" << "link out" << outside;
    QTest::newRow("button FIFO") << "picture" << "fifo" << notAFile;
    QTest::newRow("button in a folder linked out") << "picture" << "folder link out" << outside;
    // A link that points to itself is reported as not a file.
    QTest::newRow("button linked to itself") << "picture" << "link loop" << notAFile;
    // A link that stays inside the skin folder is read like any other file.
    QTest::newRow("button linked inside is read") << "picture" << "link inside" << QString();
    QTest::newRow("mask FIFO") << "mask" << "fifo" << notAFile;
    QTest::newRow("mask folder") << "mask" << "folder" << notAFile;
    QTest::newRow("mask out by ..") << "mask" << "parent" << outside;
    QTest::newRow("mask linked inside is read") << "mask" << "link inside" << QString();
}

// References that lead out of the skin folder or to something other than a file are
// never read: the picture is not shown, the message says why, the FIFO is never read
// and the skin keeps the reference as it was.
void TestPageRendering::refusedPictures()
{
    QFETCH(QString, where);
    QFETCH(QString, how);
    QFETCH(QString, listed);
    PageFixture f;
    // Masks are switched on so that a mask that is read does change the alpha.
    f.view.setMaskStatus(true);
    RefusedReferences references;
    // Creates on disk the case named by `how`, inside the skin folder, and returns the reference
    // that leads to it.
    const QByteArray reference = references.make(f.dir.path(), how);
    QVERIFY(!reference.isEmpty());
    // Mask rows need a kind with a mask column, so they use `PicM`; the other rows use `Bt`.
    const ElementKind &kind = ElementKinds::get(where == "mask" ? KindId::PicM : KindId::Bt);
    // The element's own readable picture, used when the refused reference sits in the mask column.
    const QByteArray own = f.picture("p.bmp", halves());
    if (where == "background")
        f.skin().BackgroundProperties[0] = reference;
    else
        f.set(kind.identifierText(), 0,
              pictureRecord(kind, 0, 0, where == "picture" ? reference : own, where == "mask" ? reference : QByteArray()));

    f.editor().PageAction();
    // An empty `listed` means the reference is expected to be read.
    const bool refused = !listed.isEmpty();
    if (refused) {
        QCOMPARE(f.prompts.messages.size(), 1);
        QCOMPARE(f.prompts.lastMessage(),
                 QStringLiteral("These images are missing:\n\n") + QString::fromLatin1(reference) + listed + '\n');
    } else {
        QVERIFY(f.prompts.messages.isEmpty());
    }
    if (where == "background") {
        // A refused background leaves the picture null; an accepted one is shown.
        QCOMPARE(f.editor().Background->picture().isNull(), refused);
        QCOMPARE(f.skin().BackgroundProperties[0], reference);
    } else {
        const QList<ElementCanvas *> list = pageList(f.editor(), kind.identifierText());
        // A refused button picture means no canvas at all, while a masked element is still built
        // with its own picture.
        QCOMPARE(list.size(), where == "picture" && refused ? 0 : 1);
        if (where == "mask") // a refused mask leaves the element opaque; the white one clears it
            QCOMPARE(qAlpha(shown(list[0]).pixel(0, 0)), refused ? 255 : 0);
        const int column = where == "mask" ? kind.maskColumn() : kind.pictureColumn();
        // The reference stays in the skin table exactly as written.
        QCOMPARE(f.skin().table(kind).value(0, 0, column), reference);
    }
    // When the case made a FIFO, it must show that nothing was read from it.
    if (references.fifo)
        QVERIFY(references.fifo->untouched());
}

namespace {

using Problem = PictureFile::Problem;

// Unique names "Bitmaps:0.bmp", "Bitmaps:1.bmp" and so on, `count` of them.
QList<QByteArray> numberedNames(int count)
{
    QList<QByteArray> names;
    for (int i = 0; i < count; ++i)
        names << "Bitmaps:" + QByteArray::number(i) + ".bmp";
    return names;
}

QString lines(const QList<QByteArray> &names, int count)
{
    // The first `count` names, each followed by a newline.
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::fromLatin1(names.at(i)) + '\n';
    return text;
}

// The last line of a list longer than a screenful.
QString more(const QString &count)
{
    // An ellipsis character, then the count of names left out.
    return QChar(0x2026) + QStringLiteral(" and %1 more.\n").arg(count);
}

} // namespace

void TestPageRendering::missingPicturesText_data()
{
    QTest::addColumn<QList<QByteArray>>("names");
    QTest::addColumn<QList<int>>("problems"); // for each name; Missing where none is given
    QTest::addColumn<QString>("text");

    // Each `Problem` gets its own suffix, and `Missing` gets none.
    QTest::newRow("each problem") << QList<QByteArray>{"Bitmaps:a.bmp", "Bitmaps:b.bmp", "Bitmaps:c.bmp", "d.bmp"}
                                  << QList<int>{int(Problem::Missing), int(Problem::NotAFile),
                                                int(Problem::OutsideSkinFolder), int(Problem::Unreadable)}
                                  << "Bitmaps:a.bmp\nBitmaps:b.bmp (not a file)\n"
                                     "Bitmaps:c.bmp (outside the skin folder)\nd.bmp (unreadable)\n";
    // Duplicates collapse, so one name repeated 20,000 times gives a single line.
    QTest::newRow("one name 20,000 times is listed once")
        << QList<QByteArray>(20000, "Bitmaps:x.bmp") << QList<int>() << "Bitmaps:x.bmp\n";
    // Kept in first-seen order with the first problem met: "b" stays outside the skin folder and
    // "a" stays missing.
    QTest::newRow("in the order first met, with the first problem")
        << QList<QByteArray>{"b", "a", "b", "a"}
        << QList<int>{int(Problem::OutsideSkinFolder), int(Problem::Missing), int(Problem::Missing),
                      int(Problem::Unreadable)}
        << "b (outside the skin folder)\na\n";
    const QList<QByteArray> many = numberedNames(20000);
    // Twenty names fit whole; a twenty-first turns the end into "… and 1 more."
    QTest::newRow("a screenful is listed whole") << many.mid(0, 20) << QList<int>() << lines(many, 20);
    QTest::newRow("one more is counted") << many.mid(0, 21) << QList<int>() << lines(many, 20) + more("1");
    // 20,000 - 20 = 19,980 left out, and the count is written with a thousands separator.
    QTest::newRow("20,000 names") << many << QList<int>() << lines(many, 20) + more("19,980");
    // The name is 8 + 400 + 4 = 412 characters long; it is shortened to "Bitmaps:" plus 42 a's (50
    // characters), an ellipsis, and 46 b's plus ".bmp" (50 characters), with the suffix added
    // after shortening.
    const QByteArray longName = "Bitmaps:" + QByteArray(200, 'a') + QByteArray(200, 'b') + ".bmp";
    QTest::newRow("a long name loses its middle")
        << QList<QByteArray>{longName} << QList<int>{int(Problem::NotAFile)}
        << "Bitmaps:" + QString(42, 'a') + QChar(0x2026) + QString(46, 'b') + ".bmp (not a file)\n";
}

void TestPageRendering::missingPicturesText()
{
    QFETCH(QList<QByteArray>, names);
    QFETCH(QList<int>, problems);
    QFETCH(QString, text);
    MissingPictures missing;
    for (int i = 0; i < names.size(); ++i)
        missing.add(names.at(i), Problem(problems.value(i, int(Problem::Missing))));
    QCOMPARE(missing.text(), text);
    QVERIFY(!missing.isEmpty());
    // After `clear` the list is empty and its text is an empty string.
    missing.clear();
    QVERIFY(missing.isEmpty());
    QCOMPARE(missing.text(), QString());
}

// 20,000 references to 25 missing files: a message a screen can hold, each name once.
void TestPageRendering::manyMissingPicturesFitTheScreen()
{
    PageFixture f;
    const ElementKind &button = ElementKinds::get(KindId::Bt);
    const QList<QByteArray> names = numberedNames(25);
    // `slot % 25` cycles through the names, so each one is referenced 800 times.
    for (int slot = 0; slot < 20000; ++slot)
        f.set("Bt", slot, pictureRecord(button, 0, 0, names.at(slot % names.size())));

    f.editor().PageAction();
    QCOMPARE(f.prompts.messages.size(), 1);
    // 25 unique names: 20 are listed and 5 are counted.
    QCOMPARE(f.prompts.lastMessage(),
             QStringLiteral("These images are missing:\n\n") + lines(names, 20) + more("5"));
}

void TestPageRendering::backgroundAtItsOwnSize_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shownSize");
    QTest::addColumn<int>("scale"); // window pixels per picture pixel

    // 250 x 300 is cut to the 208 x 276 area, keeping its top-left part.
    QTest::newRow("100 %, larger than the area: cut off") << 1.0 << QSize(250, 300) << QSize(208, 276) << 1;
    // A smaller picture keeps its own 100 x 50 size and is not stretched.
    QTest::newRow("100 %, smaller than the area: left small") << 1.0 << QSize(100, 50) << QSize(100, 50) << 1;
    // 104 x 138 is half the area; at 200 % the area is 416 x 552, so each picture pixel covers 4 x
    // 4 window pixels.
    QTest::newRow("200 %, half the area stretched over it") << 2.0 << QSize(104, 138) << QSize(416, 552) << 4;
}

// The page area is 208 x 276 skin pixels. At 100 % the background keeps its own pixels,
// one for one from its top-left corner; only a zoom stretches it over the area.
void TestPageRendering::backgroundAtItsOwnSize()
{
    QFETCH(double, zoom);
    QFETCH(QSize, picture);
    QFETCH(QSize, shownSize);
    QFETCH(int, scale);
    PageFixture f(zoom);
    QImage image(picture, QImage::Format_RGB32);
    // Each pixel's colour varies with its x and y, so a shifted or smoothed copy fails the
    // comparison below.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 7 * 30));
    }
    f.skin().BackgroundProperties[0] = f.picture("bg.bmp", image);

    f.editor().PageAction();
    // The widget always takes the full scaled area, whatever the picture's size.
    QCOMPARE(f.editor().Background->size(), QSize(208, 276) * zoom);
    const QImage background = shown(f.editor().Background);
    QCOMPARE(background.size(), shownSize);
    for (int y = 0; y < background.height(); ++y) {
        for (int x = 0; x < background.width(); ++x) {
            // Shown pixel (x, y) must equal picture pixel (x / scale, y / scale): anchored at the
            // top-left corner and scaled without blending.
            if (background.pixel(x, y) != image.pixel(x / scale, y / scale))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 is not the picture's").arg(x).arg(y)));
        }
    }
    QVERIFY(f.prompts.messages.isEmpty());
}

void TestPageRendering::stackingAndSelection()
{
    PageFixture f;
    const QByteArray p = f.picture("p.bmp", halves());
    // A background exactly the size of the page area.
    f.skin().BackgroundProperties[0] = f.picture("bg.bmp", halves(208, 276));
    // Slot 0 of every page picture kind, plus a label and a today element, so all the layers exist
    // at once.
    for (const ElementKind &kind : ElementKinds::all()) {
        if (kind.surface == Surface::Page && kind.form == ElementForm::Picture)
            f.set(kind.identifierText(), 0, pictureRecord(kind, 0, 0, p));
    }
    f.set("Lab", 0, labelRecord("1", "0", "10"));
    f.set("To", 0, {"0", "50", "222222", "E21313", "3388CC", "50"});
    MainWindow &e = f.editor();
    // Index 4 is set before the rebuild, which is expected to reset it to -1.
    f.document.setActiveCanvasIndex(4);

    e.PageAction();
    QCOMPARE(f.document.ActiveCanvasIndex(), -1);
    QCOMPARE(e.Background->picture().size(), QSize(208, 276));
    // `children()` lists sibling widgets in stacking order, bottom first, so each widget must come
    // after the one below it.
    const QObjectList children = e.phoneView()->children();
    const QList<QObject *> bottomToTop{e.Background, e.Canvas3()[0], e.Canvas4()[0], e.Canvas1()[0], e.Canvas2()[0],
                                       e.Canvas5()[0], e.Canvas6()[0], e.Canvas7()[0], e.Label1()[0], e.CanvasTo()[0]};
    for (int i = 1; i < bottomToTop.size(); ++i)
        QVERIFY2(children.indexOf(bottomToTop[i - 1]) < children.indexOf(bottomToTop[i]), qPrintable(QString::number(i)));
}

void TestPageRendering::skinWithoutPages()
{
    PageFixture f;
    // With no page properties and the popup active, a rebuild creates no background and leaves the
    // popup active.
    f.skin().PageProperties.clear();
    f.document.setActiveSurface(Surface::Popup);
    f.editor().PageAction();
    QVERIFY(!f.editor().Background);
    QVERIFY(f.document.isPopupActive());
}

void TestPageRendering::picturesChangedOnDisk_data()
{
    QTest::addColumn<QString>("file");    // the file changed between the rebuilds
    QTest::addColumn<QImage>("replaced"); // what it then holds; null: deleted
    QTest::addColumn<bool>("newerTime");
    QTest::addColumn<QSize>("size");      // of the element after the second rebuild
    QTest::addColumn<QRgb>("topLeft");    // its top-left pixel, as the alpha leaves it
    QTest::addColumn<QString>("missing"); // the message of the second rebuild

    QImage blue(4, 2, QImage::Format_RGB32);
    blue.fill(Blue);
    QImage white(4, 2, QImage::Format_RGB32);
    white.fill(Qt::white);
    // Same size with a newer time: the blue replacement is shown, at 8 x 4 at 200 %.
    QTest::newRow("picture: same size, newer time") << "p.bmp" << blue << true << QSize(8, 4) << Blue << QString();
    // Mirrored so that blue is on the left; the size differs but the time is the same, and it must
    // still be read again, at 12 x 4.
    QTest::newRow("picture: new size, same time")
        << "p.bmp" << halves(6, 2).mirrored(true, false) << false << QSize(12, 4) << Blue << QString();
    // A white mask with a newer time makes the top-left pixel transparent, `QRgb(0)`.
    QTest::newRow("mask: same size, newer time") << "m.bmp" << white << true << QSize(8, 4) << QRgb(0) << QString();
    // A deleted picture means no canvas, and the second rebuild lists it.
    QTest::newRow("picture deleted") << "p.bmp" << QImage() << false << QSize() << QRgb(0)
                                     << "These images are missing:\n\nBitmaps:p.bmp\n";
}

// Between two rebuilds a picture or mask changes on disk: the second shows what the files
// hold then, however recently the first decoded them.
void TestPageRendering::picturesChangedOnDisk()
{
    QFETCH(QString, file);
    QFETCH(QImage, replaced);
    QFETCH(bool, newerTime);
    QFETCH(QSize, size);
    QFETCH(QRgb, topLeft);
    QFETCH(QString, missing);
    PageFixture f(2.0);
    // A black mask keeps the picture opaque, so the first rebuild shows red at the top-left.
    QImage black(4, 2, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QByteArray picture = f.picture("p.bmp", halves());
    const QByteArray mask = f.picture("m.bmp", black);
    // Old files, as the pictures of a skin usually are: a fresh one is never kept.
    const QDateTime time = QDateTime::currentDateTime().addSecs(-3600);
    // The file is opened read-write because `setFileTime` needs an open file.
    const auto setTime = [&](const QString &name, const QDateTime &when) {
        QFile opened(f.dir.filePath(QStringLiteral("Bitmaps/") + name));
        return opened.open(QIODevice::ReadWrite) && opened.setFileTime(when, QFileDevice::FileModificationTime);
    };
    // Both files get the same time, one hour back.
    QVERIFY(setTime("p.bmp", time) && setTime("m.bmp", time));
    f.set("PicM", 0, pictureRecord(ElementKinds::get(KindId::PicM), 0, 0, picture, mask));
    f.editor().PageAction();
    // Confirms the starting state before anything changes on disk.
    QCOMPARE(shown(f.editor().Canvas4().value(0)).pixel(0, 0), Red);

    if (replaced.isNull()) {
        QVERIFY(QFile::remove(f.dir.filePath(QStringLiteral("Bitmaps/") + file)));
    } else {
        f.picture(file, replaced);
        // The new time is one second newer or identical, so the reread cannot rely on a changed
        // time alone.
        QVERIFY(setTime(file, newerTime ? time.addSecs(1) : time));
    }
    f.editor().PageAction();
    // `QSize()` is empty, which marks the deleted case: no canvas is expected.
    if (size.isEmpty()) {
        QVERIFY(f.editor().Canvas4().isEmpty());
    } else {
        QCOMPARE(f.editor().Canvas4().value(0)->picture().size(), size);
        QCOMPARE(shown(f.editor().Canvas4().value(0)).pixel(0, 0), topLeft);
    }
    // The rows that keep the picture expect an empty string here.
    QCOMPARE(f.prompts.lastMessage(), missing);
}

QTEST_MAIN(TestPageRendering)
#include "tst_pagerendering.moc"
