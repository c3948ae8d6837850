/*
 * Tests the element properties dialog and its Application-ID chooser by driving their widgets the
 * way a user would and reading back what they show and store. Most tests build an ElementFixture,
 * which writes a record into slot 0 of an element's table, selects it, initialises the element
 * array and only then builds the dialog. A test then changes fields or clicks buttons. It compares
 * widget state, the messages collected by the fixture's prompts and the record read back from the
 * skin. TestedElementWindow replaces the chooser hook, so a test's callback answers the chooser in
 * place of the user and every opening is counted. The last two tests build AppIdWindow on its own.
 */
#include "dialogs/appidwindow.h"
#include "dialogs/elementwindow.h"
#include "dialogs/testcanvas.h"
#include "document/validation.h"
#include "editorfixture.h"
#include "widgets/namedcombobox.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Record = QList<QByteArray>;

// The element dialog with the Application-ID chooser answered by the test.
class TestedElementWindow : public ElementWindow
{
public:
    using ElementWindow::ElementWindow;

    // Stands in for the user: it receives the chooser the dialog built and returns whether it
    // counts as accepted. applicationChooserFromArgument's callback returns true only when the
    // chooser's result is Accepted.
    std::function<bool(AppIdWindow &)> answerChooser;
    // Lets tests prove the chooser opened exactly once, or never, for a given press or key.
    int choosersShown = 0;

protected:
    // Overrides the hook the dialog calls to show the chooser. The count rises before any answer,
    // so an opening that ends in refusal is still counted.
    bool runAppIdChooser(AppIdWindow &chooser) override
    {
        ++choosersShown;
        // With no callback set, the hook returns false, the same value a cancelled chooser gives
        // through the callback.
        return answerChooser ? answerChooser(chooser) : false;
    }
};

// A page "Home" in normal mode and a popup "Menu" of 100 x 50 at 10, 20.
struct ElementFixture : EditorFixture
{
    // Popup table 0, row 0 becomes x 10, y 20, width 100, height 50. The popup rows of
    // coordinatesKeptInRange rely on this 100 x 50 size.
    ElementFixture() { skin().PopupLocationProperties.setRecord(0, 0, {"10", "20", "100", "50"}); }

    // Puts the record into slot 0 of the page, or of the popup when it is shown, selects
    // it as the drawer does and builds the dialog for it.
    std::unique_ptr<TestedElementWindow> open(const QString &identifier, const Record &record)
    {
        set(identifier, 0, record);
        // The selection must be set before initializeElementArr, and both must happen before the
        // dialog is constructed, which reads them.
        document.setSelection(identifier, 0);
        document.initializeElementArr();
        // The dialog shares the fixture's document, prompts and view. Tests queue file answers in
        // prompts and read back the messages it collected.
        return std::make_unique<TestedElementWindow>(document, prompts, view);
    }
    Record stored(const QString &identifier) const
    {
        // Reads row 0 of the element's table at the document's active page index, the slot open
        // wrote to.
        return document.skin().tableForElement(identifier)->record(document.getActivePage(), 0);
    }
    // A BMP outside the skin folder, as the user would pick it.
    QString outsidePicture(const QString &name, int width, int height, const QColor &colour = Qt::green)
    {
        // The image is a solid fill, so one pixel is enough to tell which picture a canvas shows
        // (see shownColour).
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        // The file goes into the temporary folder incoming, not the skin folder. Tests can then
        // check whether choosing it copies it into Bitmaps.
        const QString path = incoming.filePath(name);
        image.save(path, "BMP");
        // The full path is what a test queues as the file dialog's answer.
        return path;
    }

    // The temporary folder and the pictures in it are deleted when the fixture goes.
    QTemporaryDir incoming;
};

// Tests that depend on focus changes or real mouse and key events call this first; a dialog that
// is not active would not get them.
void showActive(QDialog &dialog)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

QStringList comboRows(const QComboBox *box)
{
    // Collects every item text in order, so a whole list can be compared at once rather than row
    // by row.
    QStringList rows;
    for (int row = 0; row < box->count(); ++row)
        rows << box->itemText(row);
    return rows;
}

QColor shownColour(const ElementWindow &dialog)
{
    // Pixel (0, 0) is enough because every test picture is a single flat colour.
    return dialog.CanvasTest->shownImage().pixelColor(0, 0);
}

} // namespace

class TestElementWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt's test mode points standard locations at test folders, so running the tests leaves the
    // user's own settings alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void opensWithTheElement_data();
    void opensWithTheElement();
    void fieldsAreNamed();
    void iconsHaveNoCommand();
    void coordinatesKeptInRange_data();
    void coordinatesKeptInRange();
    void argumentFollowsTheCommand_data();
    void argumentFollowsTheCommand();
    void unnamedPopupsListedByNumber();
    void okWritesCommandAndArgument_data();
    void okWritesCommandAndArgument();
    void missingValuesNamedInOrder();
    void refusedAtOk_data();
    void refusedAtOk();
    void okStoresAndAsksForARebuild_data();
    void okStoresAndAsksForARebuild();
    void pictureChoiceIsLiveAndCancelTakesItBack();
    void refusedPictures_data();
    void refusedPictures();
    void testCanvasShowsThePressedState_data();
    void testCanvasShowsThePressedState();
    void applicationChooserFromArgument_data();
    void applicationChooserFromArgument();
    void chooserOnlyForStartApplication();
    void chooserFromTheKeyboard();
    void chooserOpens_data();
    void chooserOpens();
    void chooserFollowsTheList();
};

void TestElementWindow::opensWithTheElement_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<bool>("onPopup");
    QTest::addColumn<Record>("record");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("command"); // empty: no command to choose
    // One character per picture row: that row's letter from "BMPQ" when its button is enabled, '.'
    // when not. For example, "B.P." means Bitmap and Pressed are enabled and both masks are not.
    QTest::addColumn<QString>("rowsEnabled"); // Bitmap, Bitmap Mask, Pressed, Pressed Mask
    QTest::addColumn<QStringList>("captions");

    // Record: x, y, command code, argument, then picture references. Captions show only the file
    // name after "Bitmaps:", with empty rows left blank.
    QTest::newRow("button") << "Bt" << false << Record{"3", "40", "104", "", "Bitmaps:a.bmp", "Bitmaps:c.bmp"}
                            << "3,40" << "Lock screen" << "B.P." << QStringList{"a.bmp", "", "c.bmp", ""};
    QTest::newRow("masked button")
        << "BtM" << false
        << Record{"3", "40", "104", "", "Bitmaps:a.bmp", "Bitmaps:b.bmp", "Bitmaps:c.bmp", "Bitmaps:d.bmp"} << "3,40"
        << "Lock screen" << "BMPQ" << QStringList{"a.bmp", "b.bmp", "c.bmp", "d.bmp"};
    // A picture record with empty coordinates opens showing 0 and 0.
    QTest::newRow("picture without a position")
        << "Pic" << false << Record{"", "", "Bitmaps:a.bmp"} << "0,0" << "" << "B..."
        << QStringList{"a.bmp", "", "", ""};
    QTest::newRow("masked picture") << "PicM" << false << Record{"3", "40", "Bitmaps:a.bmp", "Bitmaps:b.bmp"}
                                    << "3,40" << "" << "BM.." << QStringList{"a.bmp", "b.bmp", "", ""};
    // Popup rows are opened after showPopup, so the record goes into the popup's table; here code
    // 111 is shown as "Close current popup".
    QTest::newRow("popup masked button")
        << "PBtM" << true
        << Record{"3", "4", "111", "", "Bitmaps:a.bmp", "Bitmaps:b.bmp", "Bitmaps:c.bmp", "Bitmaps:d.bmp"} << "3,4"
        << "Close current popup" << "BMPQ" << QStringList{"a.bmp", "b.bmp", "c.bmp", "d.bmp"};
    QTest::newRow("popup picture") << "PPic" << true << Record{"3", "4", "Bitmaps:a.bmp"} << "3,4" << ""
                                   << "B..." << QStringList{"a.bmp", "", "", ""};
}

void TestElementWindow::opensWithTheElement()
{
    QFETCH(QString, identifier);
    QFETCH(bool, onPopup);
    QFETCH(Record, record);
    QFETCH(QString, position);
    QFETCH(QString, command);
    QFETCH(QString, rowsEnabled);
    QFETCH(QStringList, captions);

    ElementFixture f;
    // Only a.bmp is created, at 40 x 30, and the test canvas takes that size. The other names
    // appear as captions without the files existing.
    f.picture(QStringLiteral("a.bmp"), 40, 30);
    if (onPopup)
        f.showPopup();
    const auto dialog = f.open(identifier, record);

    QCOMPARE(dialog->windowTitle(), QStringLiteral("Element Properties"));
    // This is the full size with the command group. A dialog without commands (iconsHaveNoCommand)
    // is 182 pixels shorter.
    QCOMPARE(dialog->size(), QSize(368, 463));
    QCOMPARE(dialog->xelement->text() + ',' + dialog->yelement->text(), position);
    QCOMPARE(dialog->PopupCommand->isEnabled(), !command.isEmpty());
    QCOMPARE(dialog->LabelCommand->isEnabled(), !command.isEmpty());
    QCOMPARE(dialog->PopupCommand->currentText(), command);
    const QList<QPushButton *> buttons{dialog->OpenBmp, dialog->OpenBmpMask, dialog->OpenPressed,
                                       dialog->OpenPressedMask};
    const QList<QLabel *> texts{dialog->TextBmp, dialog->TextBmpMask, dialog->TextPressed, dialog->TextPressedMask};
    QString enabled;
    QStringList shown;
    // Builds the enabled-pattern string one row at a time, in the same row order as the data
    // column.
    for (int row = 0; row < 4; ++row) {
        enabled += buttons.at(row)->isEnabled() ? QStringLiteral("BMPQ").at(row) : QLatin1Char('.');
        shown << texts.at(row)->text();
    }
    QCOMPARE(enabled, rowsEnabled);
    QCOMPARE(shown, captions);
    QCOMPARE(dialog->CanvasTest->size(), QSize(40, 30));
    // The canvas must fit entirely within its group box, whatever the picture's size.
    QVERIFY(dialog->GroupBox3->geometry().contains(dialog->CanvasTest->geometry()));
}

void TestElementWindow::fieldsAreNamed()
{
    ElementFixture f;
    // Record(8) is eight empty fields, the width of a masked button's record.
    const auto dialog = f.open(QStringLiteral("BtM"), Record(8));
    // The chooser is built with an empty argument only so that its two controls can be checked
    // too.
    AppIdWindow chooser(QString{});
    const QList<std::pair<QObject *, QString>> named{
        {dialog->PopupCommand, "Command"},
        {dialog->Argument, "Argument"},
        {dialog->PopupArgument, "Argument"},
        {dialog->TextBmp, "Bitmap"},
        {dialog->OpenBmp, "Choose Bitmap"},
        {dialog->OpenBmpMask, "Choose Bitmap Mask"},
        {dialog->OpenPressed, "Choose Pressed"},
        {dialog->OpenPressedMask, "Choose Pressed Mask"},
        {dialog->xelement, "X"},
        {dialog->yelement, "Y"},
        {dialog->CanvasTest, "Test"},
        {chooser.Applications, "Application"},
        {chooser.IdText, "Application ID"},
    };
    for (const auto &[control, name] : named) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(control);
        // The interface is checked before use so that a missing one fails the test instead of
        // crashing it.
        QVERIFY(node);
        QCOMPARE(node->text(QAccessible::Name), name);
    }
}

void TestElementWindow::iconsHaveNoCommand()
{
    ElementFixture f;
    const QByteArray picture = f.picture(QStringLiteral("bin.bmp"), 30, 20);
    const QByteArray mask = f.picture(QStringLiteral("binmask.bmp"), 30, 20, Qt::black);
    // "Tra" records hold only x, y, picture and mask, with no command, argument or pressed
    // pictures.
    const auto dialog = f.open(QStringLiteral("Tra"), {"5", "50", picture, mask});
    // The command group's place is read while it is in the layout, so the test can check that
    // GroupBox4 moves up into it.
    const QRect commandPlace = dialog->GroupBox1->geometry();

    // Hiding the command group and the pressed rows shrinks the dialog by 182 pixels, from 463 to
    // 281 high.
    QCOMPARE(dialog->size(), QSize(368, 463 - 182));
    QVERIFY(dialog->GroupBox1->isHidden());
    for (QWidget *pressedRow : QList<QWidget *>{dialog->LabelPressed, dialog->OpenPressed, dialog->LabelPressedMask,
                                                dialog->OpenPressedMask})
        QVERIFY(pressedRow->isHidden());
    QCOMPARE(dialog->GroupBox4->geometry().topLeft(), commandPlace.topLeft());
    const QRect window = dialog->rect();
    // Each group below and both buttons must still lie within the smaller window and must not
    // overlap the moved GroupBox4.
    for (QWidget *below : QList<QWidget *>{dialog->GroupBox2, dialog->GroupBox3, dialog->ButtonCancel,
                                           dialog->ButtonOk}) {
        QVERIFY(window.contains(below->geometry()));
        QVERIFY(!below->geometry().intersects(dialog->GroupBox4->geometry()));
    }
    QVERIFY(dialog->GroupBox3->geometry().contains(dialog->CanvasTest->geometry()));

    f.prompts.openFileAnswers << f.outsidePicture(QStringLiteral("newbin.bmp"), 30, 20);
    dialog->OpenBmp->click();
    dialog->xelement->setText(QStringLiteral("7"));
    dialog->yelement->setText(QStringLiteral("60"));
    dialog->ButtonOk->click();

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // The new picture is stored as a "Bitmaps:" reference, and the mask is kept as it was.
    QCOMPARE(f.stored(QStringLiteral("Tra")), Record({"7", "60", "Bitmaps:newbin.bmp", mask}));
    // Editing one element leaves other tables untouched; "Lok" stays empty.
    QVERIFY(f.stored(QStringLiteral("Lok")).join().isEmpty());
}

void TestElementWindow::coordinatesKeptInRange_data()
{
    QTest::addColumn<bool>("onPopup");
    QTest::addColumn<bool>("yAxis");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // The picture is 40 wide and 30 high; the page is in normal mode, the popup 100 x 50.
    QTest::newRow("y under the status bar") << false << true << "10" << "25";
    // Worked bounds for a 40 x 30 picture. On the page, y is at least 25 and at most 246, so the
    // bottom edge is at 276. x is at least 0 and at most 168, so the right edge is at 208. On the
    // 100 x 50 popup, y goes up to 20 (50 − 30) and x up to 60 (100 − 40), and there is no lower
    // limit of 25.
    QTest::newRow("y past the page's bottom") << false << true << "300" << "246";
    QTest::newRow("x past the right edge") << false << false << "250" << "168";
    QTest::newRow("x left of the screen") << false << false << "-5" << "0";
    // A value already in range is kept exactly as typed, leading zero included.
    QTest::newRow("in range as typed") << false << false << "012" << "012";
    QTest::newRow("popup y past its own bottom") << true << true << "40" << "20";
    QTest::newRow("popup y has no status bar") << true << true << "10" << "10";
    QTest::newRow("popup x past its own right edge") << true << false << "90" << "60";
}

void TestElementWindow::coordinatesKeptInRange()
{
    QFETCH(bool, onPopup);
    QFETCH(bool, yAxis);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    ElementFixture f;
    if (onPopup)
        f.showPopup();
    const QByteArray picture = f.picture(QStringLiteral("a.bmp"), 40, 30);
    // The record opens with y 25, already in range, so only the typed value can trigger a
    // correction.
    const auto dialog = f.open(onPopup ? QStringLiteral("PPic") : QStringLiteral("Pic"), {"0", "25", picture});
    showActive(*dialog);
    QLineEdit *field = yAxis ? dialog->yelement : dialog->xelement;
    QLineEdit *other = yAxis ? dialog->xelement : dialog->yelement;

    // The value is corrected when focus leaves the field. So the field gets focus, receives the
    // text, then loses focus to the other field. That focus change needs the dialog active.
    field->setFocus();
    field->setText(typed);
    other->setFocus();

    QCOMPARE(field->text(), expected);
}

void TestElementWindow::argumentFollowsTheCommand_data()
{
    // Index in the command list: 0 Select page, 1 Start application, 3 Lock screen, 4 Show popup,
    // 21 Speed Dial, 26 SpeedDial (EPA), 27 Refresh current page.
    QTest::addColumn<int>("position");
    // freeText: the Argument line edit is shown and enabled. listed: the PopupArgument list is
    // shown and enabled instead.
    QTest::addColumn<bool>("freeText");
    QTest::addColumn<bool>("listed");

    QTest::newRow("Select page") << 0 << false << true;
    QTest::newRow("Start application") << 1 << true << false;
    QTest::newRow("Lock screen") << 3 << false << false;
    QTest::newRow("Show popup") << 4 << false << true;
    QTest::newRow("Speed Dial") << 21 << true << false;
    QTest::newRow("SpeedDial (EPA)") << 26 << true << false;
    QTest::newRow("Refresh current page") << 27 << false << false;
}

// Whatever was shown before, the new command's argument control starts empty.
void TestElementWindow::argumentFollowsTheCommand()
{
    QFETCH(int, position);
    QFETCH(bool, freeText);
    QFETCH(bool, listed);

    ElementFixture f;
    // The record starts with an argument in the text field, so the test can see it cleared when
    // the command changes.
    const auto dialog = f.open(QStringLiteral("Bt"), {"0", "30", "325", "example.org", "Bitmaps:a.bmp", ""});
    QCOMPARE(dialog->Argument->text(), QStringLiteral("example.org"));
    dialog->PopupCommand->setCurrentIndex(position);

    QCOMPARE(!dialog->Argument->isHidden(), freeText);
    QCOMPARE(dialog->Argument->isEnabled(), freeText);
    QCOMPARE(dialog->Argument->text(), QString());
    QCOMPARE(!dialog->PopupArgument->isHidden(), listed);
    QCOMPARE(dialog->PopupArgument->isEnabled(), listed);
    QCOMPARE(dialog->LabelArgument->isEnabled(), freeText || listed);
    // The label's buddy is the list for listed commands and the text field otherwise, including
    // commands that need no argument.
    QCOMPARE(dialog->LabelArgument->buddy(),
             listed ? static_cast<QWidget *>(dialog->PopupArgument) : dialog->Argument);
}

void TestElementWindow::unnamedPopupsListedByNumber()
{
    ElementFixture f;
    // Two popups with empty names. The list shows them as "1" and "2", one above their "0" and "1"
    // index column.
    f.skin().PopUpProperties = {{"0", "popup_0", ""}, {"1", "popup_1", ""}};
    // Called after each change to PopUpProperties in these tests, before a dialog is opened.
    f.skin().sizePopupTables();
    // Code 110 with argument "2" selects the second popup, row 1.
    const auto dialog = f.open(QStringLiteral("Bt"), {"0", "30", "110", "2", "Bitmaps:a.bmp", ""});

    QCOMPARE(comboRows(dialog->PopupArgument), QStringList({"1", "2"}));
    QCOMPARE(dialog->PopupArgument->currentIndex(), 1);

    // Switching to Select page replaces the popup list with the page list. The only page is
    // "Home", so argument "2" matches nothing.
    dialog->PopupCommand->setCurrentIndex(0);
    QCOMPARE(comboRows(dialog->PopupArgument), QStringList{"Home"});
    QCOMPARE(dialog->PopupArgument->currentIndex(), -1); // page 2 does not exist
}

void TestElementWindow::okWritesCommandAndArgument_data()
{
    QTest::addColumn<Record>("found");   // command and argument
    QTest::addColumn<int>("position");   // chosen command
    QTest::addColumn<int>("listRow");    // chosen page or popup, -1: none chosen
    QTest::addColumn<QString>("typed");  // free-text argument
    QTest::addColumn<Record>("written"); // command and argument

    // Worked rows. Lock screen (position 3) writes 104 and keeps the old argument "2". Select page
    // with row 0 writes 101 and "1". Show popup with row 1 writes 110 and "2"; the list holds the
    // fixture's popup and "Tools". Speed Dial writes 321 with the typed text. An unknown 999
    // becomes 103 at position 2 and keeps "x".
    QTest::newRow("a command without argument keeps the old one") << Record{"110", "2"} << 3 << -1 << ""
                                                                   << Record{"104", "2"};
    QTest::newRow("a page chosen") << Record{"103", ""} << 0 << 0 << "" << Record{"101", "1"};
    QTest::newRow("the second popup chosen") << Record{"101", "1"} << 4 << 1 << "" << Record{"110", "2"};
    QTest::newRow("a number typed") << Record{"104", "2"} << 21 << -1 << "5551234" << Record{"321", "5551234"};
    QTest::newRow("an unknown code replaced") << Record{"999", "x"} << 2 << -1 << "" << Record{"103", "x"};
}

void TestElementWindow::okWritesCommandAndArgument()
{
    QFETCH(Record, found);
    QFETCH(int, position);
    QFETCH(int, listRow);
    QFETCH(QString, typed);
    QFETCH(Record, written);

    ElementFixture f;
    // Adds a second popup, so "the second popup chosen" has a row 1 to pick.
    f.skin().PopUpProperties << PageRow{"1", "popup_1", "Tools"};
    f.skin().sizePopupTables();
    const QByteArray up = f.picture(QStringLiteral("up.bmp"), 20, 10);
    const QByteArray down = f.picture(QStringLiteral("down.bmp"), 20, 10);
    const auto dialog = f.open(QStringLiteral("Bt"), {"4", "30", found.at(0), found.at(1), up, down});

    dialog->PopupCommand->setCurrentIndex(position);
    if (listRow >= 0)
        dialog->PopupArgument->setCurrentIndex(listRow);
    // The text is set on every row, even when the field is hidden. An empty text then leaves the
    // argument rule to the dialog.
    dialog->Argument->setText(typed);
    dialog->ButtonOk->click();

    // On failure, the last message the dialog produced is printed.
    QVERIFY2(f.prompts.messages.isEmpty(), qPrintable(f.prompts.lastMessage()));
    QCOMPARE(f.stored(QStringLiteral("Bt")), Record({"4", "30", written.at(0), written.at(1), up, down}));
}

void TestElementWindow::missingValuesNamedInOrder()
{
    ElementFixture f;
    // Command 999 is not a known code. With every picture empty and both coordinates cleared,
    // every checked value is missing.
    const auto dialog = f.open(QStringLiteral("BtM"), {"1", "30", "999", "", "", "", "", ""});
    dialog->xelement->clear();
    dialog->yelement->clear();
    dialog->ButtonOk->click();

    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(f.prompts.messages.size(), 1);
    // The order is X, Y, Bitmap, Command, then the masks and pressed pictures, so Command sits
    // between Bitmap and Bitmap Mask.
    QCOMPARE(f.prompts.lastMessage(), QStringLiteral("These Values are missing or wrong:\n\n\nX-Coordinate\n"
                                                     "Y-Coordinate\nBitmap\nCommand\nBitmap Mask\nPressed\n"
                                                     "Pressed Mask"));

    // A command whose argument is still to be given: the empty field is named.
    f.prompts.messages.clear();
    const QByteArray up = f.picture(QStringLiteral("up.bmp"), 20, 10);
    const auto button = f.open(QStringLiteral("Bt"), {"1", "30", "101", "1", up, up});
    // Switching to Speed Dial empties the argument, so only Argument is named.
    button->PopupCommand->setCurrentIndex(21);
    button->ButtonOk->click();
    QCOMPARE(f.prompts.lastMessage(), QStringLiteral("These Values are missing or wrong:\n\n\nArgument"));
    // Nothing is stored while the dialog refuses, so the skin stays unmodified.
    QVERIFY(!f.document.isSkinModified());
}

void TestElementWindow::refusedAtOk_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");

    QTest::newRow("comma in the argument") << "Argument" << "a,b" << "Argument contains a comma.";
    QTest::newRow("quote in the argument") << "Argument" << "say \"hi\"" << "Argument contains a double quote.";
    QTest::newRow("x followed by letters") << "X" << "12abc" << "X is not a whole number.";
    QTest::newRow("y not a number") << "Y" << "40.5" << "Y is not a whole number.";
}

// Nothing the skin files cannot hold is stored; the dialog says why and stays open.
void TestElementWindow::refusedAtOk()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, reason);

    ElementFixture f;
    const QByteArray up = f.picture(QStringLiteral("up.bmp"), 20, 10);
    // All valid values. Each row breaks exactly one field, so the message must name that one
    // reason.
    const Record found{"4", "30", "325", "example.org", up, up};
    const auto dialog = f.open(QStringLiteral("Bt"), found);
    // Picks the line edit named by the data row. Any name other than X or Y means the argument.
    QLineEdit *edit = field == QLatin1String("X")   ? dialog->xelement
                      : field == QLatin1String("Y") ? dialog->yelement
                                                    : dialog->Argument;
    edit->setText(typed);
    dialog->ButtonOk->click();

    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // Only the end of the message is compared, since the fixed opening is checked in
    // missingValuesNamedInOrder.
    QVERIFY2(f.prompts.lastMessage().endsWith(reason), qPrintable(f.prompts.lastMessage()));
    // The stored record is exactly as opened, so no part of the rejected edit was written.
    QCOMPARE(f.stored(QStringLiteral("Bt")), found);
    QVERIFY(!f.document.isSkinModified());
}

void TestElementWindow::okStoresAndAsksForARebuild_data()
{
    QTest::addColumn<bool>("onPopup");
    QTest::newRow("page") << false;
    QTest::newRow("popup") << true;
}

void TestElementWindow::okStoresAndAsksForARebuild()
{
    QFETCH(bool, onPopup);

    ElementFixture f;
    if (onPopup)
        f.showPopup();
    const QString identifier = onPopup ? QStringLiteral("PPic") : QStringLiteral("Pic");
    const QByteArray picture = f.picture(QStringLiteral("a.bmp"), 40, 30);
    const auto dialog = f.open(identifier, {"0", "25", picture});
    // The spy is created after the dialog is opened, so it counts only the rebuild that OK
    // requests.
    QSignalSpy rebuilds(&f.document, &SkinDocument::rebuildRequested);
    dialog->xelement->setText(QStringLiteral("9"));
    dialog->yelement->setText(QStringLiteral("8"));
    dialog->ButtonOk->click();

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(f.document.isSkinModified());
    // On the page 8 is under the status bar and moves down; the popup has none.
    QCOMPARE(f.stored(identifier), Record({"9", onPopup ? "8" : "25", picture}));
    QCOMPARE(rebuilds.size(), 1);
    // The request names the surface edited: Popup when the popup was shown, Page otherwise.
    QCOMPARE(rebuilds.at(0).at(0).value<Surface>(), onPopup ? Surface::Popup : Surface::Page);
}

void TestElementWindow::pictureChoiceIsLiveAndCancelTakesItBack()
{
    ElementFixture f;
    const QByteArray up = f.picture(QStringLiteral("up.bmp"), 20, 10, Qt::red);
    const QByteArray down = f.picture(QStringLiteral("down.bmp"), 20, 10, Qt::blue);
    const Record found{"4", "30", "104", "", up, down};
    const auto dialog = f.open(QStringLiteral("Bt"), found);

    // The new picture is 60 x 20, a different size from the 20 x 10 "up" picture, so the canvas
    // resize can be seen.
    f.prompts.openFileAnswers << f.outsidePicture(QStringLiteral("new.bmp"), 60, 20, Qt::green);
    dialog->OpenBmp->click();

    // Exactly one file dialog was asked for.
    QCOMPARE(f.prompts.openFileFilters.size(), 1);
    // The choice takes effect at once. The element array holds the new reference and the file has
    // been copied into Bitmaps, all before OK.
    QCOMPARE(f.document.getElement(ButtonColumn::Bitmap), QByteArray("Bitmaps:new.bmp"));
    QVERIFY(QFileInfo::exists(f.dir.filePath(QStringLiteral("Bitmaps/new.bmp"))));
    QCOMPARE(dialog->TextBmp->text(), QStringLiteral("new.bmp"));
    QCOMPARE(shownColour(*dialog), QColor(Qt::green));
    QCOMPARE(dialog->CanvasTest->size(), QSize(60, 20));
    QVERIFY(dialog->GroupBox3->geometry().contains(dialog->CanvasTest->geometry()));

    // Cancel must put back everything the live choice changed in the document.
    dialog->ButtonCancel->click();

    // The element array and the stored record both equal the record the dialog opened with, and
    // the skin is unmodified.
    QCOMPARE(f.document.ElementArr(), found);
    QCOMPARE(f.stored(QStringLiteral("Bt")), found);
    QVERIFY(!f.document.isSkinModified());
}

void TestElementWindow::refusedPictures_data()
{
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("message");

    // 209 pixels is one more than the 208-pixel page width found in coordinatesKeptInRange.
    QTest::newRow("too wide") << true << "Wrong Picture size!";
    QTest::newRow("not a picture") << false << "This file is no picture the phone can show:";
}

void TestElementWindow::refusedPictures()
{
    QFETCH(bool, readable);
    QFETCH(QString, message);

    ElementFixture f;
    const QByteArray picture = f.picture(QStringLiteral("a.bmp"), 40, 30);
    const Record found{"4", "30", picture};
    const auto dialog = f.open(QStringLiteral("Pic"), found);
    QString chosen = f.outsidePicture(QStringLiteral("wide.bmp"), 209, 20);
    // Overwrites the BMP with plain text, so the file has an image name but cannot be read as a
    // picture.
    if (!readable) {
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a picture");
    }

    f.prompts.openFileAnswers << chosen;
    dialog->OpenBmp->click();

    // Only the opening of the message is compared; the unreadable case goes on after the colon.
    QVERIFY2(f.prompts.lastMessage().startsWith(message), qPrintable(f.prompts.lastMessage()));
    // A refused picture changes nothing: not the element array, not the caption, and no copy in
    // Bitmaps.
    QCOMPARE(f.document.ElementArr(), found);
    QCOMPARE(dialog->TextBmp->text(), QStringLiteral("a.bmp"));
    QVERIFY(!QFileInfo::exists(f.dir.filePath(QStringLiteral("Bitmaps/wide.bmp"))));
}

void TestElementWindow::testCanvasShowsThePressedState_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QColor>("whilePressed");

    // A button shows its blue pressed picture while held. A picture has none and stays red.
    QTest::newRow("button") << "Bt" << QColor(Qt::blue);
    QTest::newRow("picture") << "Pic" << QColor(Qt::red);
}

void TestElementWindow::testCanvasShowsThePressedState()
{
    QFETCH(QString, identifier);
    QFETCH(QColor, whilePressed);

    ElementFixture f;
    const QByteArray up = f.picture(QStringLiteral("up.bmp"), 20, 10, Qt::red);
    const QByteArray down = f.picture(QStringLiteral("down.bmp"), 20, 10, Qt::blue);
    const Record record = identifier == QLatin1String("Bt") ? Record{"4", "30", "104", "", up, down}
                                                            : Record{"4", "30", up};
    const auto dialog = f.open(identifier, record);
    showActive(*dialog);
    QCOMPARE(shownColour(*dialog), QColor(Qt::red));

    // Pressing at (5, 5) lands inside the 20 x 10 canvas.
    QTest::mousePress(dialog->CanvasTest, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(shownColour(*dialog), whilePressed);
    QTest::mouseRelease(dialog->CanvasTest, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(shownColour(*dialog), QColor(Qt::red));
}

void TestElementWindow::applicationChooserFromArgument_data()
{
    // Row to pick in the chooser; −1 leaves it as it opened.
    QTest::addColumn<int>("choice"); // -1: left as it opened
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("handedBack");

    // Worked rows. "101f52eb" opens at row 1 and, when kept, is handed back. Row 11 hands back
    // "10004217". Row 0, the other-application row, hands back an empty field. Cancel leaves the
    // argument as it was.
    QTest::newRow("the argument's application") << -1 << true << "101f52eb";
    QTest::newRow("another application") << 11 << true << "10004217";
    QTest::newRow("other application left empty") << 0 << true << "";
    QTest::newRow("cancelled") << 11 << false << "101f52eb";
}

void TestElementWindow::applicationChooserFromArgument()
{
    QFETCH(int, choice);
    QFETCH(bool, confirmed);
    QFETCH(QString, handedBack);

    ElementFixture f;
    const auto dialog = f.open(QStringLiteral("Bt"), {"4", "30", "102", "101f52eb", "Bitmaps:a.bmp", ""});
    // For Start application (code 102), tempArgument starts as the record's argument.
    QCOMPARE(dialog->tempArgument(), QStringLiteral("101f52eb"));
    int openedAt = -1;
    QString openedWith;
    // The callback captures by reference. It runs inside the mouse press below and records how the
    // chooser opened before answering it.
    dialog->answerChooser = [&](AppIdWindow &chooser) {
        openedAt = chooser.Applications->currentIndex();
        openedWith = chooser.IdText->text();
        if (choice >= 0)
            chooser.Applications->setCurrentIndex(choice);
        (confirmed ? chooser.ButtonOk : chooser.ButtonCancel)->click();
        return chooser.result() == QDialog::Accepted;
    };
    showActive(*dialog);

    // A press on the argument field of a Start application command opens the chooser.
    QTest::mousePress(dialog->Argument, Qt::LeftButton, {}, QPoint(5, 5));

    QCOMPARE(dialog->choosersShown, 1);
    QCOMPARE(openedAt, 1);
    QCOMPARE(openedWith, QStringLiteral("101f52eb"));
    // The field and tempArgument both take the chooser's answer, or keep the old value when it was
    // cancelled.
    QCOMPARE(dialog->Argument->text(), handedBack);
    QCOMPARE(dialog->tempArgument(), handedBack);
}

void TestElementWindow::chooserOnlyForStartApplication()
{
    ElementFixture f;
    // Code 321 is Speed Dial, whose argument is a plain text field.
    const auto dialog = f.open(QStringLiteral("Bt"), {"4", "30", "321", "5551234", "Bitmaps:a.bmp", ""});
    showActive(*dialog);

    QTest::mousePress(dialog->Argument, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(dialog->Argument, Qt::Key_F4);

    QCOMPARE(dialog->choosersShown, 0);
    // For a command other than Start application, tempArgument is empty even though the record has
    // an argument.
    QCOMPARE(dialog->tempArgument(), QString());
}

// Keyboard users reach the chooser as they open any list.
void TestElementWindow::chooserFromTheKeyboard()
{
    ElementFixture f;
    const auto dialog = f.open(QStringLiteral("Bt"), {"4", "30", "102", "", "Bitmaps:a.bmp", ""});
    showActive(*dialog);
    // F4 and Alt+Down each open the chooser. A plain Down is left to the line edit, so exactly two
    // openings are counted.
    QTest::keyClick(dialog->Argument, Qt::Key_F4);
    QTest::keyClick(dialog->Argument, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(dialog->Argument, Qt::Key_Down); // the plain key is the field's own
    QCOMPARE(dialog->choosersShown, 2);
}

void TestElementWindow::chooserOpens_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("application");
    QTest::addColumn<bool>("editable");

    // Matching ignores letter case. Known IDs select their application and lock the ID field. An
    // unknown or empty ID selects the other-application row and leaves the field editable.
    QTest::newRow("known UID in lower case") << "101f52eb" << "Audio" << false;
    QTest::newRow("known UID, last row") << "101F52F0" << "Video" << false;
    QTest::newRow("unknown UID") << "12345678" << "- Other Application -" << true;
    QTest::newRow("no UID") << "" << "- Other Application -" << true;
}

void TestElementWindow::chooserOpens()
{
    QFETCH(QString, argument);
    QFETCH(QString, application);
    QFETCH(bool, editable);

    AppIdWindow chooser(argument);

    QCOMPARE(chooser.windowTitle(), QStringLiteral("Application ID"));
    QCOMPARE(chooser.size(), QSize(228, 118));
    // Twenty-one rows, indices 0 to 20, with the other-application row first.
    QCOMPARE(chooser.Applications->count(), 21);
    QCOMPARE(chooser.Applications->currentText(), application);
    QCOMPARE(chooser.IdText->text(), argument);
    QCOMPARE(chooser.IdText->isEnabled(), editable);
    QCOMPARE(chooser.ButtonCancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(chooser.ButtonOk->text(), QStringLiteral("Ok"));
}

void TestElementWindow::chooserFollowsTheList()
{
    AppIdWindow chooser(QStringLiteral("12345678"));

    // Starting from an unknown ID, picking a listed application fills in its ID and locks the
    // field.
    chooser.Applications->setCurrentIndex(chooser.Applications->findText(QStringLiteral("Opera")));
    QCOMPARE(chooser.IdText->text(), QStringLiteral("10004217"));
    QVERIFY(!chooser.IdText->isEnabled());

    // Row 0 clears the ID and unlocks the field for typing.
    chooser.Applications->setCurrentIndex(0);
    QCOMPARE(chooser.IdText->text(), QString());
    QVERIFY(chooser.IdText->isEnabled());

    // Both row 0 and index 21, one past the last row, give an empty ID.
    QCOMPARE(AppIdWindow::getHexForIndex(0), QString());
    QCOMPARE(AppIdWindow::getHexForIndex(21), QString());
    QCOMPARE(AppIdWindow::getIndexForHex(QStringLiteral("10004217")), 11);
}

// QTEST_MAIN supplies main and runs every private slot in order. The moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestElementWindow)
#include "tst_elementwindow.moc"
