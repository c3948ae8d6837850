/*
 * Tests the dialog that edits a today indicator ("ToI"). The fixture stores a record in slot 0,
 * selects it and fills the document's working copy, and each test builds the dialog over that
 * document. The tests check what an empty record shows and which pictures OK then asks for, and
 * how stored type numbers map to the type list. They also check that pressing a test canvas swaps
 * in the pressed picture and that leaving a coordinate field pulls the picture back onto the page.
 * The rest cover picture choices landing in the working copy, Cancel undoing them, and what OK
 * writes or refuses.
 */
#include "dialogs/indicatorwindow.h"
#include "dialogs/testcanvas.h"
#include "document/recordformat.h"
#include "editorfixture.h"
#include "widgets/namedcombobox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using Column = TodayIndicatorColumn;

namespace {

// A page whose today indicator in slot 0 is selected, its working copy filled.
struct IndicatorFixture : EditorFixture
{
    void select(const QList<QByteArray> &record)
    {
        set(QStringLiteral("ToI"), 0, record);
        // The record is stored first, then selected, then copied into the working copy the dialog
        // edits.
        document.setSelection(QStringLiteral("ToI"), 0);
        document.initializeElementArr();
    }

    // Every picture of its own size, so the canvases tell which one they show.
    QList<QByteArray> fullIndicator(const QByteArray &type)
    {
        // X 20 and Y 40, then selected, deselected and pressed pictures, each followed by its
        // black mask of the same size, then the type.
        return {"20",
                "40",
                picture(QStringLiteral("sel.bmp"), 30, 20, Qt::red),
                picture(QStringLiteral("selm.bmp"), 30, 20, Qt::black),
                picture(QStringLiteral("de.bmp"), 24, 12, Qt::green),
                picture(QStringLiteral("dem.bmp"), 24, 12, Qt::black),
                picture(QStringLiteral("pr.bmp"), 40, 16, Qt::blue),
                picture(QStringLiteral("prm.bmp"), 40, 16, Qt::black),
                type};
    }

    // The committed record in the skin's table, not the working copy.
    QList<QByteArray> stored() { return skin().tableForElement(QStringLiteral("ToI"))->record(0, 0); }
};

QList<QByteArray> emptyIndicator()
{
    // Column::Count empty fields.
    return QList<QByteArray>(Column::Count);
}

void leave(IndicatorWindow &dialog, QLineEdit *field, const QString &typed)
{
    // Focus enters the field, the text is typed, then focus moves to OK so the field loses focus
    // and its leave handling runs.
    field->setFocus();
    field->setText(typed);
    dialog.ButtonOk->setFocus();
}

}

class TestIndicatorWindow : public QObject
{
    Q_OBJECT

private slots:
    void newIndicatorOpensEmptyAndNeedsAllPictures();
    void indicatorType_data();
    void indicatorType();
    void pressingACanvasShowsThePressedPictureOnIt_data();
    void pressingACanvasShowsThePressedPictureOnIt();
    void leavingAFieldKeepsTheSelectedPictureOnThePage_data();
    void leavingAFieldKeepsTheSelectedPictureOnThePage();
    void pictureChoiceGoesIntoTheWorkingCopyAndCancelTakesItBack();
    void okWritesTheIndicatorAndMarksTheSkinModified();
    void coordinatesThatAreNoWholeNumbersAreRefused_data();
    void coordinatesThatAreNoWholeNumbersAreRefused();
};

void TestIndicatorWindow::newIndicatorOpensEmptyAndNeedsAllPictures()
{
    IndicatorFixture f;
    f.select(emptyIndicator());
    IndicatorWindow dialog(f.document, f.prompts, f.view);

    // An empty record shows the first type, "Summary", and coordinates of 0.
    QCOMPARE(dialog.PopupCommand->currentText(), QStringLiteral("Summary"));
    for (const QLabel *text : {dialog.TextSel, dialog.TextSelMask, dialog.TextPressed, dialog.TextPressedMask,
                               dialog.TextDe, dialog.TextDeMask})
        QVERIFY(text->text().isEmpty());
    QCOMPARE(dialog.xelement->text(), QStringLiteral("0"));
    QCOMPARE(dialog.yelement->text(), QStringLiteral("0"));

    dialog.ButtonOk->click();
    // One message lists all six missing pictures, and the dialog stays rejected with the skin
    // unmodified.
    QCOMPARE(f.prompts.messages.size(), 1);
    QCOMPARE(f.prompts.lastMessage(),
             QStringLiteral("These Values are missing or wrong:\n\n\nPressed\nPressed Mask\nSelected\nSelected Mask\n"
                            "Deselected\nDeselected Mask"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!f.document.isSkinModified());
}

void TestIndicatorWindow::indicatorType_data()
{
    QTest::addColumn<QByteArray>("storedType");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("storedAfterOk");

    QTest::newRow("month") << QByteArray("4") << QStringLiteral("Month") << QByteArray("4");
    QTest::newRow("messages") << QByteArray("6") << QStringLiteral("Messages") << QByteArray("6");
    // A stored type past the list, or none, shows "Summary", which OK stores as "1".
    QTest::newRow("beyond the list") << QByteArray("9") << QStringLiteral("Summary") << QByteArray("1");
    QTest::newRow("none") << QByteArray() << QStringLiteral("Summary") << QByteArray("1");
}

void TestIndicatorWindow::indicatorType()
{
    QFETCH(QByteArray, storedType);
    QFETCH(QString, shown);
    QFETCH(QByteArray, storedAfterOk);
    IndicatorFixture f;
    f.select(f.fullIndicator(storedType));
    IndicatorWindow dialog(f.document, f.prompts, f.view);

    QCOMPARE(dialog.PopupCommand->currentText(), shown);
    // OK stores the type again, so the fallback row ends up stored as "1" rather than what was
    // read.
    dialog.ButtonOk->click();
    QCOMPARE(f.stored().at(Column::IndicatorType), storedAfterOk);
}

void TestIndicatorWindow::pressingACanvasShowsThePressedPictureOnIt_data()
{
    QTest::addColumn<bool>("pressDeselected");
    QTest::newRow("selected") << false;
    QTest::newRow("deselected") << true;
}

void TestIndicatorWindow::pressingACanvasShowsThePressedPictureOnIt()
{
    QFETCH(bool, pressDeselected);
    IndicatorFixture f;
    f.select(f.fullIndicator("1"));
    IndicatorWindow dialog(f.document, f.prompts, f.view);
    // The other canvas is checked to stay as it was while one is pressed.
    TestCanvas *pressed = pressDeselected ? dialog.CanvasDeTest : dialog.CanvasSelTest;
    TestCanvas *other = pressDeselected ? dialog.CanvasSelTest : dialog.CanvasDeTest;
    const QSize ownSize = pressed->pictureSize();
    const QSize otherSize = other->pictureSize();

    QTest::mousePress(pressed, Qt::LeftButton);
    // The pressed picture is 40 x 16 and blue.
    QCOMPARE(pressed->pictureSize(), QSize(40, 16));
    QCOMPARE(pressed->shownImage().pixelColor(0, 0), QColor(Qt::blue));
    QCOMPARE(other->pictureSize(), otherSize);

    QTest::mouseRelease(pressed, Qt::LeftButton);
    // On release the canvas shows its own picture again: 30 x 20 selected or 24 x 12 deselected.
    QCOMPARE(pressed->pictureSize(), ownSize);
}

void TestIndicatorWindow::leavingAFieldKeepsTheSelectedPictureOnThePage_data()
{
    QTest::addColumn<bool>("isY");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");

    // The selected picture is 30 x 20; the page is in normal mode (y 25 to 276).
    QTest::newRow("x past the right edge") << false << "190" << "178";
    QTest::newRow("x below 0") << false << "-5" << "0";
    // An in-range value is kept as typed, with its leading zeros.
    QTest::newRow("x in range, as typed") << false << "007" << "007";
    // 270 becomes 256, so the 20-high picture ends at 276.
    QTest::newRow("y past the bottom") << true << "270" << "256";
    QTest::newRow("y above the page area") << true << "10" << "25";
}

void TestIndicatorWindow::leavingAFieldKeepsTheSelectedPictureOnThePage()
{
    QFETCH(bool, isY);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    IndicatorFixture f;
    f.select(f.fullIndicator("1"));
    IndicatorWindow dialog(f.document, f.prompts, f.view);
    // Focus changes only reach the fields once the window is shown and active.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    QLineEdit *field = isY ? dialog.yelement : dialog.xelement;
    leave(dialog, field, typed);
    QCOMPARE(field->text(), left);
}

void TestIndicatorWindow::pictureChoiceGoesIntoTheWorkingCopyAndCancelTakesItBack()
{
    IndicatorFixture f;
    f.select(emptyIndicator());
    // The value the working copy should hold once chosen.bmp is picked.
    const QByteArray chosen = f.picture(QStringLiteral("chosen.bmp"), 30, 20);
    const QList<QByteArray> found = f.document.ElementArr();
    IndicatorWindow dialog(f.document, f.prompts, f.view);

    // Answers the file prompt that OpenDe raises.
    f.prompts.openFileAnswers.enqueue(f.dir.filePath(QStringLiteral("Bitmaps/chosen.bmp")));
    dialog.OpenDe->click();
    QCOMPARE(f.document.getElement(Column::Deselected), chosen);
    QCOMPARE(dialog.TextDe->text(), QStringLiteral("chosen.bmp"));
    QCOMPARE(dialog.CanvasDeTest->pictureSize(), QSize(30, 20));
    // The selected canvas has no picture to show, so its size is 0 x 0.
    QCOMPARE(dialog.CanvasSelTest->pictureSize(), QSize(0, 0));

    dialog.ButtonCancel->click();
    // Cancel restores the working copy as it was found, and nothing reaches the skin.
    QCOMPARE(f.document.ElementArr(), found);
    QVERIFY(!f.document.isSkinModified());
    QCOMPARE(f.stored(), found);
}

void TestIndicatorWindow::okWritesTheIndicatorAndMarksTheSkinModified()
{
    IndicatorFixture f;
    const QList<QByteArray> record = f.fullIndicator("1");
    f.select(record);
    // After OK, one rebuild is expected for the page surface.
    QSignalSpy rebuilds(&f.document, &SkinDocument::rebuildRequested);
    IndicatorWindow dialog(f.document, f.prompts, f.view);

    dialog.xelement->setText(QStringLiteral("12"));
    dialog.yelement->setText(QStringLiteral("300"));
    dialog.PopupCommand->setCurrentIndex(2);
    dialog.ButtonOk->click();

    QVERIFY(f.prompts.messages.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QList<QByteArray> expected = record;
    expected[Column::X] = "12";
    expected[Column::Y] = "256"; // OK keeps the picture on the page as leaving the field would
    // List index 2 is stored as "3", one more than the index.
    expected[Column::IndicatorType] = "3";
    QCOMPARE(f.stored(), expected);
    QVERIFY(f.document.isSkinModified());
    QCOMPARE(rebuilds.size(), 1);
    QCOMPARE(rebuilds.at(0).at(0).value<Surface>(), Surface::Page);
}

void TestIndicatorWindow::coordinatesThatAreNoWholeNumbersAreRefused_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("named");

    // Text after the number counts as not a whole number, not as 12.
    QTest::newRow("letters after the number") << "12abc" << "X is not a whole number";
    QTest::newRow("only letters") << "abc" << "X is not a whole number";
    // An empty field is reported as the missing X-Coordinate instead.
    QTest::newRow("empty") << "" << "X-Coordinate";
}

void TestIndicatorWindow::coordinatesThatAreNoWholeNumbersAreRefused()
{
    QFETCH(QString, x);
    QFETCH(QString, named);
    IndicatorFixture f;
    const QList<QByteArray> record = f.fullIndicator("1");
    f.select(record);
    IndicatorWindow dialog(f.document, f.prompts, f.view);

    dialog.xelement->setText(x);
    dialog.ButtonOk->click();

    QCOMPARE(f.prompts.messages.size(), 1);
    QVERIFY2(f.prompts.lastMessage().contains(named), qPrintable(f.prompts.lastMessage()));
    // The refused text stays in the field, neither cleared nor clamped, and the record stays
    // unchanged.
    QCOMPARE(dialog.xelement->text(), x);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(f.stored(), record);
    QVERIFY(!f.document.isSkinModified());
}

QTEST_MAIN(TestIndicatorWindow)
#include "tst_indicatorwindow.moc"
