/*
 * Tests the today-view properties dialog by building it over an editor fixture that holds one
 * selected "To" record, driving its fields, colour wells and opacity slider, then checking the
 * preview pixmaps and the record written back. TodayDialog bundles the fixture and the dialog. Its
 * constructor sets and selects the record and calls initializeElementArr before creating the
 * dialog, because the dialog's controls show stored values as soon as it exists. Colour picks are
 * answered by queueing colours on the fixture's prompts before calling pick, and validation
 * messages are read back from the same prompts object. Only a successful OK is expected to change
 * the stored record or the modified flag.
 */
#include "dialogs/todaywindow.h"
#include "document/recordformat.h"
#include "editorfixture.h"
#include "widgets/colorwell.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

namespace {

using Record = QList<QByteArray>;

// Y, Height, TextColor, SelectedTextColor, HighlightColor, HighlightOpacity
const Record storedView = {"40", "120", "ff0000", "00FF00", "0000FF", "35"};

// A page with one today view, selected, and its dialog.
struct TodayDialog
{
    EditorFixture fixture;
    std::unique_ptr<TodayWindow> dialog;

    explicit TodayDialog(const Record &record)
    {
        fixture.set(QStringLiteral("To"), 0, record);
        fixture.document.setSelection(QStringLiteral("To"), 0);
        // The cancel test expects ElementArr to equal the selected record while editing, so it is
        // filled here, before the dialog reads it.
        fixture.document.initializeElementArr();
        dialog = std::make_unique<TodayWindow>(fixture.document, fixture.prompts);
    }

    template<typename T>
    T *child(const QString &name) const
    {
        T *found = dialog->findChild<T *>(name);
        // qFatal aborts the whole run, so a renamed control stops every test instead of failing
        // one comparison.
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    QLineEdit *field(const char *name) const { return child<QLineEdit>(QLatin1String(name)); }
    ColorWell *well(int number) const { return child<ColorWell>(QStringLiteral("ColorWell%1").arg(number)); }
    QSlider *slider() const { return child<QSlider>(QStringLiteral("SliderHiglight")); }
    // The pixmap is returned by value; the pick test compares its cacheKey before and after a pick
    // to tell whether the preview was redrawn.
    QPixmap preview(const char *name) const { return child<QLabel>(QLatin1String(name))->pixmap(); }

    Record stored() { return fixture.skin().TodayProperties.record(0, 0); }
    void ok() { QTest::mouseClick(dialog->ButtonOk, Qt::LeftButton); }
};

// A pixel of a preview away from its centred caption.
QColor edgePixel(const QPixmap &preview, int x)
{
    // Row 1 near either edge avoids the caption text. In a 100-pixel-wide preview, x 0 to 49 is
    // the left half and x 50 onward is the right half.
    return preview.toImage().pixelColor(x, 1);
}

}

class TestTodayWindow : public QObject
{
    Q_OBJECT

private slots:
    void aNewTodayViewStoresTheDefaults();
    void showsAndKeepsTheStoredView();
    void theOpacityReachesTheLeftHalf_data();
    void theOpacityReachesTheLeftHalf();
    void pickingAColourRedrawsOnlyWhenItDiffers_data();
    void pickingAColourRedrawsOnlyWhenItDiffers();
    void cancelWritesNothing();
    void missingValuesAreNamed();
    void unstorableNumbersAreRefused_data();
    void unstorableNumbersAreRefused();
};

void TestTodayWindow::aNewTodayViewStoresTheDefaults()
{
    // Count empty values stand for a new view, so the dialog falls back to Y 0, height 160, black,
    // white and black, and opacity 100.
    TodayDialog d(Record(TodayColumn::Count));
    QCOMPARE(d.dialog->windowTitle(), QStringLiteral("Today-View Properties"));
    QCOMPARE(d.dialog->size(), QSize(386, 342));
    QCOMPARE(d.dialog->ButtonOk->text(), QStringLiteral("OK"));
    QCOMPARE(d.field("yelement")->text(), QStringLiteral("0"));
    QCOMPARE(d.field("heightElement")->text(), QStringLiteral("160"));
    QCOMPARE(d.well(1)->GetColor(), QColor(Qt::black));
    QCOMPARE(d.well(2)->GetColor(), QColor(Qt::white));
    QCOMPARE(d.well(3)->GetColor(), QColor(Qt::black));
    QCOMPARE(d.slider()->value(), 100);
    QCOMPARE(d.preview("SelectedCanvas").size(), QSize(100, 20));
    QCOMPARE(edgePixel(d.preview("SelectedCanvas"), 2), QColor(Qt::black));
    QCOMPARE(edgePixel(d.preview("NormalCanvas"), 2), QColor(Qt::white));

    QSignalSpy rebuilds(&d.fixture.document, &SkinDocument::rebuildRequested);
    d.ok();
    QCOMPARE(d.dialog->result(), int(QDialog::Accepted));
    // Defaults are written as uppercase hex, yet the next test shows that an unchanged stored
    // value keeps its lowercase spelling.
    QCOMPARE(d.stored(), (Record{"0", "160", "000000", "FFFFFF", "000000", "100"}));
    QVERIFY(d.fixture.document.isSkinModified());
    // A single accepted OK requests exactly one rebuild, and that rebuild is for the page surface.
    QCOMPARE(rebuilds.size(), 1);
    QCOMPARE(rebuilds.at(0).at(0).value<Surface>(), Surface::Page);
}

void TestTodayWindow::showsAndKeepsTheStoredView()
{
    TodayDialog d(storedView);
    QCOMPARE(d.field("yelement")->text(), QStringLiteral("40"));
    QCOMPARE(d.field("heightElement")->text(), QStringLiteral("120"));
    QCOMPARE(d.well(1)->GetColor(), QColor(Qt::red));
    QCOMPARE(d.well(2)->GetColor(), QColor(Qt::green));
    QCOMPARE(d.well(3)->GetColor(), QColor(Qt::blue));
    QCOMPARE(d.slider()->value(), 35);
    // At x 97 the right half shows the highlight colour at full strength even though the opacity
    // is 35.
    QCOMPARE(edgePixel(d.preview("SelectedCanvas"), 97), QColor(Qt::blue));
    d.ok();
    QCOMPARE(d.stored(), storedView);
}

void TestTodayWindow::theOpacityReachesTheLeftHalf_data()
{
    QTest::addColumn<int>("opacity");
    QTest::addColumn<QColor>("leftHalf");

    QTest::newRow("none: the white backdrop") << 0 << QColor(255, 255, 255);
    // Twenty percent of blue over white gives 255 minus 0.2 times 255, which is 204, for red and
    // green, while blue stays 255.
    QTest::newRow("a fifth: level 51") << 20 << QColor(204, 204, 255);
    QTest::newRow("full: the highlight") << 100 << QColor(0, 0, 255);
}

void TestTodayWindow::theOpacityReachesTheLeftHalf()
{
    QFETCH(int, opacity);
    QFETCH(QColor, leftHalf);
    TodayDialog d(storedView);
    d.slider()->setValue(opacity);
    const QPixmap selected = d.preview("SelectedCanvas");
    QCOMPARE(edgePixel(selected, 0), leftHalf);
    QCOMPARE(edgePixel(selected, 49), leftHalf);
    // The right half ignores the slider, so it stays pure blue at every opacity.
    QCOMPARE(edgePixel(selected, 50), QColor(Qt::blue));
    d.ok();
    QCOMPARE(d.stored().at(TodayColumn::HighlightOpacity), QByteArray::number(opacity));
}

void TestTodayWindow::pickingAColourRedrawsOnlyWhenItDiffers_data()
{
    QTest::addColumn<int>("well");
    QTest::addColumn<QByteArray>("preview");
    QTest::newRow("text colour") << 1 << QByteArray("NormalCanvas");
    QTest::newRow("selected text") << 2 << QByteArray("SelectedCanvas");
    QTest::newRow("highlight") << 3 << QByteArray("SelectedCanvas");
}

void TestTodayWindow::pickingAColourRedrawsOnlyWhenItDiffers()
{
    QFETCH(int, well);
    QFETCH(QByteArray, preview);
    TodayDialog d(storedView);
    const qint64 before = d.preview(preview.constData()).cacheKey();

    // Answering with the well's current colour must leave the preview's cacheKey unchanged.
    d.fixture.prompts.colorAnswers.enqueue(d.well(well)->GetColor());
    d.well(well)->pick();
    QCOMPARE(d.preview(preview.constData()).cacheKey(), before);

    d.fixture.prompts.colorAnswers.enqueue(QColor(0x80, 0x40, 0x20));
    d.well(well)->pick();
    QVERIFY(d.preview(preview.constData()).cacheKey() != before);
    d.ok();
    Record expected = storedView;
    // Wells 1 to 3 map in order to TextColor, SelectedTextColor and HighlightColor, so well 3
    // writes TextColor + 2.
    expected[TodayColumn::TextColor + well - 1] = "804020";
    QCOMPARE(d.stored(), expected);
}

void TestTodayWindow::cancelWritesNothing()
{
    TodayDialog d(storedView);
    d.field("yelement")->setText(QStringLiteral("60"));
    d.slider()->setValue(80);
    d.fixture.prompts.colorAnswers.enqueue(QColor(Qt::yellow));
    d.well(3)->pick();
    // Edits made before OK leave the document's element array untouched.
    QCOMPARE(d.fixture.document.ElementArr(), storedView);
    QTest::mouseClick(d.dialog->ButtonCancel, Qt::LeftButton);
    QCOMPARE(d.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(d.stored(), storedView);
    QVERIFY(!d.fixture.document.isSkinModified());
}

void TestTodayWindow::missingValuesAreNamed()
{
    TodayDialog d(storedView);
    d.field("heightElement")->clear();
    d.ok();
    // Each OK press raises one message and keeps the dialog open. The message lists Y before
    // Height whatever order the fields were cleared in.
    QCOMPARE(d.fixture.prompts.lastMessage(), QStringLiteral("These Values are missing or wrong:\n\n\nHeight"));
    d.field("yelement")->clear();
    d.ok();
    QCOMPARE(d.fixture.prompts.lastMessage(),
             QStringLiteral("These Values are missing or wrong:\n\n\nY-Coordinate\nHeight"));
    QCOMPARE(d.fixture.prompts.messages.size(), 2);
    QCOMPARE(d.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(d.stored(), storedView);
    QVERIFY(!d.fixture.document.isSkinModified());
}

void TestTodayWindow::unstorableNumbersAreRefused_data()
{
    QTest::addColumn<QByteArray>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");

    // Y and height must both be whole numbers from 0 to 320. Each bad entry gives one message that
    // names its field, and the record is left as it was.
    QTest::newRow("letters in y") << QByteArray("yelement") << "4o" << "Y is not a whole number";
    QTest::newRow("negative y") << QByteArray("yelement") << "-3" << "Y must be from 0 to 320";
    QTest::newRow("height too large") << QByteArray("heightElement") << "500" << "Height must be from 0 to 320";
}

void TestTodayWindow::unstorableNumbersAreRefused()
{
    QFETCH(QByteArray, fieldName);
    QFETCH(QString, typed);
    QFETCH(QString, named);
    TodayDialog d(storedView);
    d.field(fieldName.constData())->setText(typed);
    d.ok();
    QCOMPARE(d.fixture.prompts.messages.size(), 1);
    QVERIFY2(d.fixture.prompts.lastMessage().contains(named), qPrintable(d.fixture.prompts.lastMessage()));
    QCOMPARE(d.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(d.stored(), storedView);
}

// The moc include is needed because the Q_OBJECT test class is declared in this source file.
QTEST_MAIN(TestTodayWindow)
#include "tst_todaywindow.moc"
