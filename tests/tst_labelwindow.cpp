/*
 * Drives the label properties dialog against a one-label skin and checks what it shows, what it
 * offers and what OK or Cancel writes back. The LabelDialog helper builds an EditorFixture, stores
 * the given record as label 0 on a page or popup, selects it and only then constructs the dialog,
 * so the dialog opens on that record. Tests change controls directly or through typeAndLeave,
 * which moves the focus so that a field's clamping runs. They then press OK or Cancel and compare
 * the skin's stored record, the document's modified flag and the messages collected by the
 * scripted prompts.
 */
#include "dialogs/labelwindow.h"
#include "document/recordformat.h"
#include "editorfixture.h"
#include "widgets/colorwell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Record = QList<QByteArray>;

// X, Y, Width, Height, FontName, FontSize, Color, Align, Bold, LabelType, LabelText
Record labelRecord()
{
    // Width 25 and height 20 are the figures the clamping tests below subtract from the page or
    // popup edges.
    return {"10", "30", "25", "20", "NORMAL", "10", "000000", "1", "1", "0", "Hello"};
}

// Takes the record by value, so every call returns a changed copy and leaves the source record as
// it was; calls nest to change several columns.
Record with(Record record, int column, const QByteArray &value)
{
    record[column] = value;
    return record;
}

// A page (or popup) with one label, selected, and its dialog.
struct LabelDialog
{
    // Declared before dialog, so it is built first and destroyed last, and the dialog never
    // outlives the document it was given.
    EditorFixture fixture;
    std::unique_ptr<LabelWindow> dialog;

    // The fullscreen text goes to the fixture as the screen mode the Y tests vary ("0", "1" and
    // "2", as their rows name them); onPopup stores the label under PLab inside a popup instead of
    // under Lab on the page.
    explicit LabelDialog(const Record &record, const QByteArray &fullscreen = "0", bool onPopup = false)
        : fixture(1.0, fullscreen)
    {
        const QString identifier = onPopup ? QStringLiteral("PLab") : QStringLiteral("Lab");
        if (onPopup) {
            // The popup area, 150 wide and 100 high at (10, 40), must exist and be shown before
            // the label is set, so that the active page is the popup when the label is stored and
            // later read back.
            fixture.skin().PopupLocationProperties.setRecord(0, 0, {"10", "40", "150", "100"});
            fixture.showPopup();
        }
        // Store, select, then fill the element array; the Cancel test later compares ElementArr
        // with this record to show that nothing was written into it.
        fixture.set(identifier, 0, record);
        fixture.document.setSelection(identifier, 0);
        fixture.document.initializeElementArr();
        dialog = std::make_unique<LabelWindow>(fixture.document, fixture.prompts);
    }

    template<typename T>
    T *child(const char *name) const
    {
        T *found = dialog->findChild<T *>(QLatin1String(name));
        // A missing control name aborts the whole run with qFatal instead of returning null, so a
        // renamed object name is reported by name rather than as a crash inside a test.
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QLineEdit *field(const char *name) const { return child<QLineEdit>(name); }
    QComboBox *menu(const char *name) const { return child<QComboBox>(name); }

    // Lists a combo box's item texts in order, so the offered font sizes can be compared as a
    // whole.
    QStringList entries(const char *name) const
    {
        QStringList texts;
        for (int i = 0; i < menu(name)->count(); ++i)
            texts << menu(name)->itemText(i);
        return texts;
    }

    // The label as the skin holds it.
    Record stored()
    {
        // Reads row 0 of the selected element's table on the active page, which is the popup when
        // the dialog was built with onPopup; it shows only what OK wrote, not what the controls
        // hold.
        const ElementTable *table = fixture.skin().tableForElement(fixture.document.ActiveElement());
        return table->record(fixture.document.getActivePage(), 0);
    }

    // Types into a field and moves the focus on, as the user's Tab would.
    void typeAndLeave(const char *name, const QString &text)
    {
        // Focus changes only reach a visible, active window, so the dialog is shown and activated
        // before the first typing; without this the focus-out that clamps the field would not
        // happen.
        if (!dialog->isVisible()) {
            dialog->show();
            QApplication::setActiveWindow(dialog.get());
        }
        QLineEdit *edit = field(name);
        edit->setFocus();
        edit->setText(text);
        // Moving the focus to the label text plays the user's Tab, and the field is checked or
        // clamped as it loses focus; typing into labeltext itself with this helper would therefore
        // never leave it.
        field("labeltext")->setFocus();
    }

    // Clicks the real OK button, so the same validation and writing run as for the user.
    void ok() { QTest::mouseClick(dialog->ButtonOk, Qt::LeftButton); }
};

}

class TestLabelWindow : public QObject
{
    Q_OBJECT

private slots:
    void showsTheStoredLabel();
    void offersTheFontsSizes_data();
    void offersTheFontsSizes();
    void switchingFontsReturnsToTheStoredSize();
    void aLiveTypeStoresNoText();
    void anUnknownTypeShowsCustomTextAndCancelKeepsIt_data();
    void anUnknownTypeShowsCustomTextAndCancelKeepsIt();
    void xKeepsTheStoredWidthInside();
    void yKeepsTheLabelOnThePage_data();
    void yKeepsTheLabelOnThePage();
    void aPopupLabelStaysInsideItsPopup();
    void okClampsWithoutLeavingTheField();
    void okWritesEveryColumn();
    void pickingTheSameColourKeepsTheStoredText();
    void missingValuesAreNamed();
    void unstorableTextIsRefused_data();
    void unstorableTextIsRefused();
};

void TestLabelWindow::showsTheStoredLabel()
{
    // Every column differs from the defaults, so each control is shown to come from the record:
    // align 3 shows Right and colour FF0000 shows pure red in the well.
    LabelDialog d(Record{"12", "40", "60", "18", "SwissA", "16", "FF0000", "3", "1", "0", "Hi"});
    QCOMPARE(d.dialog->windowTitle(), QStringLiteral("Label Properties"));
    QCOMPARE(d.dialog->size(), QSize(284, 388));
    QCOMPARE(d.field("xelement")->text(), QStringLiteral("12"));
    QCOMPARE(d.field("yelement")->text(), QStringLiteral("40"));
    QCOMPARE(d.field("widthelement")->text(), QStringLiteral("60"));
    QCOMPARE(d.field("heightelement")->text(), QStringLiteral("18"));
    QCOMPARE(d.menu("fontname")->currentText(), QStringLiteral("SwissA"));
    QCOMPARE(d.menu("fontsize")->currentText(), QStringLiteral("16"));
    QCOMPARE(d.menu("align")->currentText(), QStringLiteral("Right"));
    QCOMPARE(d.menu("labeltyp")->currentText(), QStringLiteral("Custom Text"));
    QCOMPARE(d.field("labeltext")->text(), QStringLiteral("Hi"));
    QVERIFY(d.child<QCheckBox>("bold")->isChecked());
    auto *well = d.child<ColorWell>("ColorWell1");
    QCOMPARE(well->GetColor(), QColor(Qt::red));
    QCOMPARE(well->size(), QSize(132, 20));
    QCOMPARE(well->accessibleName(), QStringLiteral("Text-Color"));
    QVERIFY(d.dialog->rect().contains(d.dialog->ButtonOk->geometry()));

    // A record of empty columns falls back to x 0, width 25, height 20, font NORMAL, align Left
    // and bold off.
    LabelDialog empty(Record(LabelColumn::Count));
    QCOMPARE(empty.field("xelement")->text(), QStringLiteral("0"));
    QCOMPARE(empty.field("widthelement")->text(), QStringLiteral("25"));
    QCOMPARE(empty.field("heightelement")->text(), QStringLiteral("20"));
    QCOMPARE(empty.menu("fontname")->currentText(), QStringLiteral("NORMAL"));
    QCOMPARE(empty.menu("align")->currentText(), QStringLiteral("Left"));
    QVERIFY(!empty.child<QCheckBox>("bold")->isChecked());
}

void TestLabelWindow::offersTheFontsSizes_data()
{
    QTest::addColumn<QByteArray>("font");
    QTest::addColumn<QByteArray>("size");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QByteArray>("storedFont");
    QTest::addColumn<QByteArray>("storedSize");

    // Worked cases: Courier offers only 8, so a stored 16 becomes 8 on OK; "016" is compared as
    // text, matches none of SwissA's sizes and becomes the first, 10; calc is found as Calc and
    // stored with that spelling; Arial is unknown, so NORMAL is used and 19, which NORMAL offers,
    // is kept.
    QTest::newRow("a size the font lacks: its first") << QByteArray("Courier") << QByteArray("16") << QStringList{"8"}
                                                      << QByteArray("Courier") << QByteArray("8");
    QTest::newRow("sizes are texts") << QByteArray("SwissA") << QByteArray("016")
                                     << QStringList{"10", "13", "16", "19"} << QByteArray("SwissA")
                                     << QByteArray("10");
    QTest::newRow("letter case ignored") << QByteArray("calc") << QByteArray("35") << QStringList{"13", "18", "35"}
                                         << QByteArray("Calc") << QByteArray("35");
    QTest::newRow("an unknown font is NORMAL") << QByteArray("Arial") << QByteArray("19")
                                               << QStringList{"10", "13", "16", "19"} << QByteArray("NORMAL")
                                               << QByteArray("19");
}

void TestLabelWindow::offersTheFontsSizes()
{
    QFETCH(QByteArray, font);
    QFETCH(QByteArray, size);
    QFETCH(QStringList, offered);
    QFETCH(QByteArray, storedFont);
    QFETCH(QByteArray, storedSize);

    // Only font name and size differ from the base label, and OK is pressed without touching
    // anything, so the stored columns show what the dialog writes for them alone.
    Record record = with(with(labelRecord(), LabelColumn::FontName, font), LabelColumn::FontSize, size);
    LabelDialog d(record);
    QCOMPARE(d.entries("fontsize"), offered);
    d.ok();
    QCOMPARE(d.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(d.stored().at(LabelColumn::FontName), storedFont);
    QCOMPARE(d.stored().at(LabelColumn::FontSize), storedSize);
}

void TestLabelWindow::switchingFontsReturnsToTheStoredSize()
{
    // Stored size 13 on SwissA; 19 is picked, Digital, which offers only 35, is chosen, and going
    // back to NORMAL restores 13 from the record rather than the 19 picked before.
    LabelDialog d(with(with(labelRecord(), LabelColumn::FontName, "SwissA"), LabelColumn::FontSize, "13"));
    d.menu("fontsize")->setCurrentText(QStringLiteral("19"));
    d.menu("fontname")->setCurrentText(QStringLiteral("Digital"));
    QCOMPARE(d.entries("fontsize"), QStringList{"35"});
    QCOMPARE(d.menu("fontsize")->currentText(), QStringLiteral("35"));
    d.menu("fontname")->setCurrentText(QStringLiteral("NORMAL"));
    QCOMPARE(d.menu("fontsize")->currentText(), QStringLiteral("13"));
}

void TestLabelWindow::aLiveTypeStoresNoText()
{
    // Choosing Date disables the text field and its caption but leaves the text on screen; OK
    // still writes type 6 and an empty text column.
    LabelDialog d(labelRecord());
    QVERIFY(d.field("labeltext")->isEnabled());
    d.menu("labeltyp")->setCurrentText(QStringLiteral("Date"));
    QVERIFY(!d.field("labeltext")->isEnabled());
    QVERIFY(!d.child<QLabel>("StaticLabel")->isEnabled());
    QCOMPARE(d.field("labeltext")->text(), QStringLiteral("Hello"));
    d.ok();
    QCOMPARE(d.stored().at(LabelColumn::LabelType), QByteArray("6"));
    QCOMPARE(d.stored().at(LabelColumn::LabelText), QByteArray());

    // The reverse case: a stored type 6 opens with the text disabled, and choosing Custom Text
    // enables it again.
    LabelDialog date(with(with(labelRecord(), LabelColumn::LabelType, "6"), LabelColumn::LabelText, ""));
    QVERIFY(!date.field("labeltext")->isEnabled());
    date.menu("labeltyp")->setCurrentText(QStringLiteral("Custom Text"));
    QVERIFY(date.field("labeltext")->isEnabled());
}

void TestLabelWindow::anUnknownTypeShowsCustomTextAndCancelKeepsIt_data()
{
    QTest::addColumn<QByteArray>("type");
    // Values 9, -1 and a word all fall outside the type list and are shown as Custom Text.
    QTest::newRow("beyond the list") << QByteArray("9");
    QTest::newRow("negative") << QByteArray("-1");
    QTest::newRow("not a number") << QByteArray("time");
}

void TestLabelWindow::anUnknownTypeShowsCustomTextAndCancelKeepsIt()
{
    QFETCH(QByteArray, type);
    const Record record = with(labelRecord(), LabelColumn::LabelType, type);
    LabelDialog d(record);
    QCOMPARE(d.menu("labeltyp")->currentText(), QStringLiteral("Custom Text"));
    QVERIFY(d.field("labeltext")->isEnabled());
    // Edits made before Cancel must reach neither the skin, the element array nor the modified
    // flag, and the unknown type column must stay as stored rather than be rewritten.
    d.field("labeltext")->setText(QStringLiteral("changed"));
    d.menu("fontname")->setCurrentText(QStringLiteral("Eikon"));
    QTest::mouseClick(d.dialog->ButtonCancel, Qt::LeftButton);
    QCOMPARE(d.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(d.stored(), record);
    QCOMPARE(d.fixture.document.ElementArr(), record);
    QVERIFY(!d.fixture.document.isSkinModified());
}

void TestLabelWindow::xKeepsTheStoredWidthInside()
{
    // On a 208-wide page with the stored width 25, x 200 clamps to 208 - 25 = 183. Raising the
    // width field to 100 does not move that limit: x is still clamped against the stored 25, so
    // 200 again gives 183 rather than 108. A negative x clamps to 0, and 183 itself is kept.
    LabelDialog d(labelRecord()); // width 25
    d.typeAndLeave("xelement", QStringLiteral("200"));
    QCOMPARE(d.field("xelement")->text(), QStringLiteral("183"));
    d.typeAndLeave("widthelement", QStringLiteral("100"));
    d.typeAndLeave("xelement", QStringLiteral("200"));
    QCOMPARE(d.field("xelement")->text(), QStringLiteral("183"));
    d.typeAndLeave("xelement", QStringLiteral("-4"));
    QCOMPARE(d.field("xelement")->text(), QStringLiteral("0"));
    d.typeAndLeave("xelement", QStringLiteral("183"));
    QCOMPARE(d.field("xelement")->text(), QStringLiteral("183"));
}

void TestLabelWindow::yKeepsTheLabelOnThePage_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // Worked rows for a 20-high label: normal mode pushes 10 down to 25, below the status bar, and
    // pulls 270 up to 256 so that the bottom lands on 276; complete screen lets it reach 320, so
    // 310 becomes 300; full screen allows 0. A value already inside, such as +40, is left exactly
    // as typed, sign included.
    QTest::newRow("full screen: top row") << QByteArray("1") << "0" << "0";
    QTest::newRow("normal: under the status bar") << QByteArray("0") << "10" << "25";
    QTest::newRow("normal: bottom less height") << QByteArray("0") << "270" << "256";
    QTest::newRow("complete screen: bottom") << QByteArray("2") << "310" << "300";
    QTest::newRow("inside: as typed") << QByteArray("0") << "+40" << "+40";
}

void TestLabelWindow::yKeepsTheLabelOnThePage()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    LabelDialog d(labelRecord(), mode); // height 20
    d.typeAndLeave("yelement", typed);
    QCOMPARE(d.field("yelement")->text(), kept);
}

void TestLabelWindow::aPopupLabelStaysInsideItsPopup()
{
    // The popup is 150 wide and 100 high; its labels are placed relative to it.
    LabelDialog d(labelRecord(), "0", true);
    // Limits come from the popup, not the page: 95 + 20 exceeds its height of 100, so y becomes
    // 80; 140 + 25 exceeds its width of 150, so x becomes 125; y 0 is its top edge and is kept.
    d.typeAndLeave("yelement", QStringLiteral("95"));
    QCOMPARE(d.field("yelement")->text(), QStringLiteral("80"));
    d.typeAndLeave("yelement", QStringLiteral("0"));
    QCOMPARE(d.field("yelement")->text(), QStringLiteral("0"));
    d.typeAndLeave("xelement", QStringLiteral("140"));
    QCOMPARE(d.field("xelement")->text(), QStringLiteral("125"));

    // OK must ask for exactly one rebuild, and of the popup surface rather than the page, because
    // the label lives in the popup.
    QSignalSpy rebuilds(&d.fixture.document, &SkinDocument::rebuildRequested);
    d.ok();
    QCOMPARE(d.stored().mid(0, 2), (Record{"125", "0"}));
    QCOMPARE(rebuilds.size(), 1);
    QCOMPARE(rebuilds.at(0).at(0).value<Surface>(), Surface::Popup);
}

void TestLabelWindow::okClampsWithoutLeavingTheField()
{
    // Values set without leaving their fields are still clamped on OK: x 200 becomes 183, and y 3
    // becomes 25 in normal mode.
    LabelDialog d(labelRecord());
    d.field("xelement")->setText(QStringLiteral("200"));
    d.field("yelement")->setText(QStringLiteral("3"));
    d.ok();
    QCOMPARE(d.stored().mid(0, 2), (Record{"183", "25"}));
}

void TestLabelWindow::okWritesEveryColumn()
{
    LabelDialog d(labelRecord());
    // The spy is attached before any change, so it counts only the rebuild that OK asks for.
    QSignalSpy rebuilds(&d.fixture.document, &SkinDocument::rebuildRequested);
    d.field("xelement")->setText(QStringLiteral("20"));
    d.field("yelement")->setText(QStringLiteral("50"));
    d.field("widthelement")->setText(QStringLiteral("80"));
    d.field("heightelement")->setText(QStringLiteral("16"));
    d.menu("fontname")->setCurrentText(QStringLiteral("Symbol"));
    d.menu("fontsize")->setCurrentText(QStringLiteral("16"));
    d.menu("align")->setCurrentText(QStringLiteral("Center"));
    d.child<QCheckBox>("bold")->setChecked(false);
    d.field("labeltext")->setText(QStringLiteral("Caf\u00e9"));
    // The scripted prompts answer the colour chooser with 12ABEF, so pick() sets the well without
    // opening a real dialog.
    d.fixture.prompts.colorAnswers.enqueue(QColor(0x12, 0xAB, 0xEF));
    d.child<ColorWell>("ColorWell1")->pick();
    // Nothing is written while the controls change: the element array still holds the original
    // record until OK.
    QCOMPARE(d.fixture.document.ElementArr(), labelRecord());

    d.ok();
    QCOMPARE(d.dialog->result(), int(QDialog::Accepted));
    // Expected columns: align Center is 2, bold off is 0, the picked colour is written as
    // upper-case hex, and the é is stored as the single byte E9.
    QCOMPARE(d.stored(), (Record{"20", "50", "80", "16", "Symbol", "16", "12ABEF", "2", "0", "0", "Caf\xe9"}));
    QVERIFY(d.fixture.document.isSkinModified());
    QCOMPARE(rebuilds.size(), 1);
    QCOMPARE(rebuilds.at(0).at(0).value<Surface>(), Surface::Page);
    QVERIFY(d.fixture.prompts.messages.isEmpty());
}

void TestLabelWindow::pickingTheSameColourKeepsTheStoredText()
{
    // The well shows the colour; the text is kept as stored unless another colour is picked.
    LabelDialog d(with(labelRecord(), LabelColumn::Color, "ff0000"));
    // Red matches the stored ff0000 even though the letters differ in case, so OK writes ff0000
    // back unchanged.
    d.fixture.prompts.colorAnswers.enqueue(QColor(Qt::red));
    d.child<ColorWell>("ColorWell1")->pick();
    d.ok();
    QCOMPARE(d.stored().at(LabelColumn::Color), QByteArray("ff0000"));

    // With no colour picked, an empty colour column stays empty on OK.
    LabelDialog empty(with(labelRecord(), LabelColumn::Color, ""));
    empty.ok();
    QCOMPARE(empty.stored().at(LabelColumn::Color), QByteArray());
}

void TestLabelWindow::missingValuesAreNamed()
{
    LabelDialog d(labelRecord());
    // Three fields are cleared: a single message names all of them, in form order, after a header
    // and blank lines, and nothing is stored.
    d.field("xelement")->clear();
    d.field("heightelement")->clear();
    d.field("labeltext")->clear();
    d.ok();
    QCOMPARE(d.fixture.prompts.messages.size(), 1);
    QCOMPARE(d.fixture.prompts.lastMessage(),
             QStringLiteral("These Values are missing or wrong:\n\n\nX-Coordinate\nHeight\nLabeltext"));
    QCOMPARE(d.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(d.stored(), labelRecord());
    QVERIFY(!d.fixture.document.isSkinModified());
}

void TestLabelWindow::unstorableTextIsRefused_data()
{
    QTest::addColumn<QByteArray>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");

    // Each row breaks one storage rule: a comma, a double quote or a line break in the text,
    // letters in a number, or a width beyond 320; the message must contain the named reason.
    QTest::newRow("comma") << QByteArray("labeltext") << "one, two" << "Labeltext contains a comma";
    QTest::newRow("quote") << QByteArray("labeltext") << "say \"hi\"" << "Labeltext contains a double quote";
    QTest::newRow("line end") << QByteArray("labeltext") << "two\nlines" << "Labeltext contains a line break";
    QTest::newRow("letters after x") << QByteArray("xelement") << "12px" << "X is not a whole number";
    QTest::newRow("width too large") << QByteArray("widthelement") << "400" << "Width must be from 0 to 320";
    QTest::newRow("height not a number") << QByteArray("heightelement") << "tall" << "Height is not a whole number";
}

void TestLabelWindow::unstorableTextIsRefused()
{
    QFETCH(QByteArray, fieldName);
    QFETCH(QString, typed);
    QFETCH(QString, named);
    LabelDialog d(labelRecord());
    d.field(fieldName.constData())->setText(typed);
    d.ok();
    QCOMPARE(d.fixture.prompts.messages.size(), 1);
    QVERIFY2(d.fixture.prompts.lastMessage().contains(named), qPrintable(d.fixture.prompts.lastMessage()));
    QCOMPARE(d.dialog->result(), int(QDialog::Rejected));
    // A refused value stays in its field as typed, so the user can correct it.
    QCOMPARE(d.field(fieldName.constData())->text(), typed);
    QCOMPARE(d.stored(), labelRecord());
    QVERIFY(!d.fixture.document.isSkinModified());
}

QTEST_MAIN(TestLabelWindow)
#include "tst_labelwindow.moc"
