#include "editor/elementcanvas.h"
#include "editor/mainwindow.h"
#include "editor/phoneview.h"
#include "editorfixture.h"

#include <QtTest>

namespace {

// The screen's device pixels per window pixel in this test.
constexpr int Density = 2;

// A probe of 1-pixel stripes and a lone dot, which blurs at once when it is scaled
// smoothly: black and white columns, and a red pixel at (1, 1).
QImage probe()
{
    QImage image(6, 4, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    image.setPixel(1, 1, qRgb(255, 0, 0));
    return image;
}

// The first device pixel of `area` (relative to `origin`) that differs from the probe
// scaled by `block` from `origin`; empty when there is none.
QString firstDifference(const QImage &shown, QPoint origin, const QRect &area, int block)
{
    const QImage pattern = probe();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb expected = pattern.pixel(x / block, y / block);
            const QRgb actual = shown.pixel(origin + QPoint(x, y));
            if (actual != expected)
                return QStringLiteral("(%1, %2) is %3, not %4").arg(x).arg(y).arg(actual, 8, 16).arg(expected, 8, 16);
        }
    return {};
}

} // namespace

// The editor on a screen of twice the usual density (QT_SCALE_FACTOR=2): what it shows
// is read back pixel by pixel from a picture of the phone view at device resolution.
class TestHighDensity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void phoneStaysSharp_data();
    void phoneStaysSharp();
};

void TestHighDensity::initTestCase()
{
    Q_INIT_RESOURCE(morvanta);
    QStandardPaths::setTestModeEnabled(true);
    QCOMPARE(qRound(qApp->devicePixelRatio()), Density);
}

void TestHighDensity::phoneStaysSharp_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("200 %") << 2.0;
}

void TestHighDensity::phoneStaysSharp()
{
    QFETCH(double, zoom);
    EditorFixture f(zoom);
    MainWindow &e = f.editor();
    const QImage pattern = probe();
    f.set("Bt", 0, {"20", "30", "101", "", f.picture("probe.bmp", pattern), ""});
    e.PageAction();
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    ElementCanvas *canvas = e.Canvas1().value(0);
    QVERIFY(canvas);

    QImage shown = e.phoneView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), e.phoneView()->size() * Density);

    // Every pixel of the probe is a block of device pixels of its own colour, nothing
    // in between.
    const int block = qRound(zoom * Density);
    const QPoint probeAt = canvas->pos() * Density;
    QCOMPARE(firstDifference(shown, probeAt, QRect(QPoint(0, 0), pattern.size() * block), block), QString());

    // The frame drawn for the device pixels is shown, pixel for pixel (at 100 %) or in
    // blocks of them (at 200 %), so its status bar's text stays as sharp as it was drawn.
    const QImage frame(PhoneView::framePathForZoom(zoom * Density));
    QCOMPARE(static_cast<PhoneView *>(e.phoneView())->framePath(), PhoneView::framePathForZoom(zoom * Density));
    const int frameBlock = shown.width() / frame.width();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < frame.width(); ++x)
            QCOMPARE(QColor(shown.pixel(x * frameBlock, y * frameBlock)), QColor(frame.pixel(x, y)));

    // The selection outline: a crisp red line along each edge, the picture inside it
    // as it was.
    QVERIFY(e.initializeCanvas(0, canvas, "Bt", canvas->geometry().center(), false));
    QVERIFY(e.ActiveCanvas && e.ActiveCanvas->isOutlined());
    shown = e.phoneView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect outline(e.ActiveCanvas->pos() * Density, e.ActiveCanvas->size() * Density);
    const QColor red(255, 0, 0);
    for (int y = outline.top(); y <= outline.bottom(); ++y) {
        QCOMPARE(QColor(shown.pixel(outline.left(), y)), red);
        QCOMPARE(QColor(shown.pixel(outline.right(), y)), red);
    }
    for (int x = outline.left(); x <= outline.right(); ++x) {
        QCOMPARE(QColor(shown.pixel(x, outline.top())), red);
        QCOMPARE(QColor(shown.pixel(x, outline.bottom())), red);
    }
    const QRect inside = QRect(QPoint(0, 0), outline.size()).adjusted(Density, Density, -Density, -Density);
    QCOMPARE(firstDifference(shown, outline.topLeft(), inside, block), QString());
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Density));
    QApplication application(argc, argv);
    TestHighDensity test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdensity.moc"
