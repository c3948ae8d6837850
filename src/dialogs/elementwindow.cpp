/*
 * Property dialog for a picture element placed on a page or popup: a button's command and
 * argument, up to four picture files, the X and Y position and a preview that can be pressed. The
 * constructor builds every group, then, once the edited kind is known, maps the picture rows to
 * the element record's columns and fills the controls from the document's selected element.
 * Choosing a picture writes into the document's record at once, while OK validates, clamps, checks
 * and writes the remaining fields, stores the element and asks for a rebuild. takeBack restores
 * the record captured at construction.
 */
#include "elementwindow.h"

#include "appidwindow.h"
#include "document/elementkinds.h"
#include "document/fieldtext.h"
#include "document/mapping.h"
#include "document/numbertext.h"
#include "document/phonescreen.h"
#include "document/pictureimport.h"
#include "document/placement.h"
#include "document/skindocument.h"
#include "document/validation.h"
#include "filenamelabel.h"
#include "testcanvas.h"
#include "widgets/namedcombobox.h"
#include "widgets/viewoptions.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr QRect CommandGroup(12, 8, 344, 108);
constexpr QRect ImagesGroup(12, 124, 344, 150);
constexpr QRect CoordinatesGroup(12, 282, 120, 137);
constexpr QRect TestGroup(140, 282, 216, 137);
constexpr QRect CancelButton(132, 427, 93, 20);
constexpr QRect OkButton(243, 427, 69, 20);
constexpr int PictureRowTop = 24;
constexpr int PictureRowHeight = 33;
// The trash and lock icons have no command and no pressed pictures: the Images group,
// two rows shorter, takes the Command group's place and the rest moves up with it.
constexpr int IconImagesShorter = 2 * PictureRowHeight;
// With the group tops 124 and 8 and two rows of 33, the icon window is 116 + 66 = 182 pixels
// shorter, so its height of 463 becomes 281.
constexpr int IconWindowShorter = ImagesGroup.top() - CommandGroup.top() + IconImagesShorter;

// Any position on the phone's screen; a popup's elements stay inside the popup.
constexpr Placement::Area ScreenCoordinates{{0, PhoneScreen::Height}, {0, PhoneScreen::Height}};

// Positions in the command list whose argument the dialog asks for.
constexpr int SelectPagePosition = 0;
constexpr int StartApplicationPosition = 1;
constexpr int ShowPopupPosition = 4;
// Command positions whose argument is typed as text; positions 0 and 4 take their argument from a
// list, and any other position has none.
const QList<int> FreeTextPositions{StartApplicationPosition, 21, 22, 23, 24, 25, 26};

// The names the missing-values message gives.
namespace Missing {
enum : int { X = 1, Y = 2, Command = 5, Argument = 6, Bitmap = 7, BitmapMask = 8, Pressed = 9, PressedMask = 10 };
}

const QString XCaption = QStringLiteral("X:");
const QString YCaption = QStringLiteral("Y:");
const QString ArgumentCaption = QStringLiteral("Argument:");

void showControl(QWidget *control, bool on)
{
    control->setVisible(on);
    // Hiding alone is not enough: validate and showArgument test isEnabled, so a hidden control
    // must also be disabled to be ignored.
    control->setEnabled(on);
}

// The kinds this dialog edits: pictures with a position, except the today indicator,
// which has a dialog of its own.
const ElementKind *editedKind(const QString &identifier)
{
    const ElementKind *kind = ElementKinds::find(identifier);
    // Null for unknown identifiers, non-pictures and the today indicator; the window then stays
    // empty and its OK rejects.
    if (!kind || kind->form != ElementForm::Picture || kind->id == KindId::ToI)
        return nullptr;
    return kind;
}

bool opensChooser(const QKeyEvent &key)
{
    // F4, or Down with Alt as the only modifier; Alt+Shift+Down does not open the chooser.
    return key.key() == Qt::Key_F4 || (key.key() == Qt::Key_Down && key.modifiers() == Qt::AltModifier);
}

bool isIcon(const ElementKind &kind)
{
    // Trash and lock icons get the shortened layout without the Command group.
    return kind.id == KindId::Tra || kind.id == KindId::Lok;
}

} // namespace

ElementWindow::ElementWindow(SkinDocument &document, Prompts &prompts, const ViewOptions &view, QWidget *parent)
    : PropertyDialog(document, prompts, QStringLiteral("Element Properties"), QSize(368, 463), parent)
    , m_view(view)
    , m_kind(editedKind(document.ActiveElement()))
    , m_foundElement(document.ElementArr())
{
    buildCommandGroup();
    buildImagesGroup();
    buildCoordinatesGroup();
    buildTestGroup();
    placeButtons(CancelButton, OkButton);
    // Without an editable kind every control keeps its built, disabled state.
    if (!m_kind)
        return;
    // Must run before the rows are shown, since showPictureRows, getCanvasElements and validate
    // skip rows whose column is negative.
    assignPictureColumns();
    if (isIcon(*m_kind))
        useIconLayout();

    showCoordinates();
    // The command comes first: setting it up clears the argument field.
    showCommand();
    showState(false);
    CanvasTest->centreIn(GroupBox3);
    showPictureRows();
    // Runs after showCommand so the stored argument lands in the field that command left enabled,
    // not in a cleared one.
    showArgument();
}

// --- building

void ElementWindow::buildCommandGroup()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Command"), this);
    GroupBox1->setGeometry(CommandGroup);
    PopupCommand = new NamedComboBox(QStringLiteral("Command"), GroupBox1);
    PopupCommand->setGeometry(92, 26, 236, 24);
    for (int position = 0; position < Mapping::CommandCount; ++position)
        PopupCommand->addItem(Mapping::commandCaption(position));
    // Index -1 leaves no command chosen until showCommand picks one for a button; validate reports
    // a button still at -1.
    PopupCommand->setCurrentIndex(-1);
    PopupCommand->setEnabled(false);
    LabelCommand = caption(QStringLiteral("Command:"), PopupCommand, GroupBox1);
    LabelCommand->setGeometry(12, 28, 76, 22);
    LabelCommand->setEnabled(false);

    Argument = new QLineEdit(GroupBox1);
    Argument->setGeometry(92, 64, 236, 22);
    // Lets a press or F4 in the field open the application chooser while Start application is
    // chosen.
    Argument->installEventFilter(this);
    PopupArgument = new NamedComboBox(QStringLiteral("Argument"), GroupBox1);
    PopupArgument->setGeometry(92, 63, 236, 24);
    showControl(Argument, false);
    showControl(PopupArgument, false);
    LabelArgument = caption(ArgumentCaption, Argument, GroupBox1);
    LabelArgument->setGeometry(12, 64, 76, 22);
    LabelArgument->setEnabled(false);
}

void ElementWindow::buildImagesGroup()
{
    GroupBox4 = new QGroupBox(QStringLiteral("Images"), this);
    GroupBox4->setGeometry(ImagesGroup);
    PictureRow &bitmap = buildPictureRow(BitmapRow, QStringLiteral("Bitmap:"), Missing::Bitmap);
    PictureRow &bitmapMask = buildPictureRow(BitmapMaskRow, QStringLiteral("Bitmap Mask:"), Missing::BitmapMask);
    PictureRow &pressed = buildPictureRow(PressedRow, QStringLiteral("Pressed:"), Missing::Pressed);
    PictureRow &pressedMask = buildPictureRow(PressedMaskRow, QStringLiteral("Pressed Mask:"), Missing::PressedMask);
    LabelBmp = bitmap.label, TextBmp = bitmap.text, OpenBmp = bitmap.open;
    LabelBmpMask = bitmapMask.label, TextBmpMask = bitmapMask.text, OpenBmpMask = bitmapMask.open;
    LabelPressed = pressed.label, TextPressed = pressed.text, OpenPressed = pressed.open;
    LabelPressedMask = pressedMask.label, TextPressedMask = pressedMask.text, OpenPressedMask = pressedMask.open;
}

ElementWindow::PictureRow &ElementWindow::buildPictureRow(Row row, const QString &captionText, int missingCode)
{
    PictureRow &picture = m_rows[row];
    // Rows are stacked 33 pixels apart from 24: the row with index 2 sits at 24 + 66 = 90.
    const int top = PictureRowTop + row * PictureRowHeight;
    picture.missingCode = missingCode;
    picture.text = new FileNameLabel(GroupBox4);
    picture.text->setGeometry(112, top, 180, 22);
    picture.label = caption(captionText, picture.text, GroupBox4);
    picture.label->setGeometry(12, top, 96, 22);
    picture.label->setEnabled(false);
    picture.open = new QPushButton(QStringLiteral("..."), GroupBox4);
    picture.open->setGeometry(296, top, 36, 22);
    picture.open->setAutoDefault(false);
    // chopped(1) drops the trailing colon, so "Bitmap:" gives the accessible name "Choose Bitmap".
    picture.open->setAccessibleName(QStringLiteral("Choose ") + captionText.chopped(1));
    picture.open->setEnabled(false);
    // The row is captured by value, so each "..." button opens the chooser for its own row.
    connect(picture.open, &QPushButton::clicked, this, [this, row] { choosePicture(row); });
    return picture;
}

void ElementWindow::buildCoordinatesGroup()
{
    GroupBox2 = new QGroupBox(QStringLiteral("Coordinates"), this);
    GroupBox2->setGeometry(CoordinatesGroup);
    xelement = new QLineEdit(QStringLiteral("0"), GroupBox2);
    xelement->setGeometry(40, 34, 64, 22);
    caption(XCaption, xelement, GroupBox2)->setGeometry(12, 34, 24, 22);
    yelement = new QLineEdit(QStringLiteral("0"), GroupBox2);
    yelement->setGeometry(40, 70, 64, 22);
    caption(YCaption, yelement, GroupBox2)->setGeometry(12, 70, 24, 22);
    // Positions are brought into range when a field loses the focus, and again when OK is pressed.
    whenLeft(xelement, [this] { clampX(); });
    whenLeft(yelement, [this] { clampY(); });
}

void ElementWindow::buildTestGroup()
{
    GroupBox3 = new QGroupBox(QStringLiteral("Test"), this);
    GroupBox3->setGeometry(TestGroup);
    // A sibling of its group, created later, so that it lies above the group's frame.
    CanvasTest = new TestCanvas(QStringLiteral("Test"), this);
    // Pressing the preview switches it between the normal and the pressed pictures.
    connect(CanvasTest, &TestCanvas::pressedChanged, this, &ElementWindow::showState);
}

// The columns of the picture rows; a button's pressed pictures follow its picture and mask.
void ElementWindow::assignPictureColumns()
{
    // A negative mask column means the kind has no mask, so a button then gets a pressed picture
    // but no pressed mask.
    const bool masked = m_kind->maskColumn() >= 0;
    m_rows[BitmapRow].column = m_kind->pictureColumn();
    m_rows[BitmapMaskRow].column = m_kind->maskColumn();
    if (isButton()) {
        // Only buttons receive pressed columns; for other kinds the pressed rows keep the column
        // they were built with.
        m_rows[PressedRow].column = masked ? int(ButtonMaskColumn::Pressed) : int(ButtonColumn::Pressed);
        m_rows[PressedMaskRow].column = masked ? int(ButtonMaskColumn::PressedMask) : -1;
    }
}

void ElementWindow::useIconLayout()
{
    showControl(GroupBox1, false);
    for (const Row row : {PressedRow, PressedMaskRow}) {
        showControl(m_rows[row].label, false);
        showControl(m_rows[row].text, false);
        showControl(m_rows[row].open, false);
    }
    // The Images group takes the Command group's top-left corner and loses two rows of height; its
    // hidden pressed rows were the bottom two.
    GroupBox4->setGeometry(CommandGroup.left(), CommandGroup.top(), ImagesGroup.width(),
                           ImagesGroup.height() - IconImagesShorter);
    for (QWidget *below : QList<QWidget *>{GroupBox2, GroupBox3, ButtonCancel, ButtonOk})
        below->move(below->x(), below->y() - IconWindowShorter);
    setFixedSize(width(), height() - IconWindowShorter);
}

// --- showing the element

void ElementWindow::showCoordinates()
{
    // An empty stored value leaves the field at its initial "0".
    if (const QByteArray x = column(m_kind->xColumn()); !x.isEmpty())
        xelement->setText(QString::fromLatin1(x));
    if (const QByteArray y = column(m_kind->yColumn()); !y.isEmpty())
        yelement->setText(QString::fromLatin1(y));
}

void ElementWindow::showCommand()
{
    if (isButton()) {
        PopupCommand->setEnabled(true);
        LabelCommand->setEnabled(true);
        // Mapping translates the stored command number to its list position; writeWorkingCopy uses
        // the reverse direction.
        const int code = NumberText::val(column(m_kind->commandColumn()));
        PopupCommand->setCurrentIndex(Mapping::mappCommand(code, true));
    }
    // Called by hand before connecting so the argument controls match the initial command; for a
    // non-button the index stays -1 and no argument control is shown.
    PopupCommand_Change(PopupCommand->currentIndex());
    connect(PopupCommand, &QComboBox::currentIndexChanged, this, &ElementWindow::PopupCommand_Change);
}

void ElementWindow::showPictureRows()
{
    for (const PictureRow &row : m_rows) {
        // A row whose kind has no such picture stays disabled with an empty name.
        if (row.column < 0)
            continue;
        showFileName(row);
        row.label->setEnabled(true);
        row.open->setEnabled(true);
    }
}

void ElementWindow::showArgument()
{
    // Argument is enabled only for free-text commands; a listed argument was already selected by
    // fillArgumentList.
    if (!Argument->isEnabled())
        return;
    const QString stored = QString::fromLatin1(column(m_kind->argumentColumn()));
    if (!stored.isEmpty())
        Argument->setText(stored);
    // Remembered so the application chooser preselects the stored UID.
    if (PopupCommand->currentIndex() == StartApplicationPosition)
        m_tempArgument = stored;
}

// A new command discards the argument typed for the previous one.
void ElementWindow::PopupCommand_Change(int position)
{
    // For index -1 neither holds, so both argument controls end hidden and disabled.
    const bool freeText = FreeTextPositions.contains(position);
    const bool listed = position == SelectPagePosition || position == ShowPopupPosition;
    Argument->clear();
    if (listed)
        fillArgumentList(position == SelectPagePosition);
    showControl(Argument, freeText);
    showControl(PopupArgument, listed);
    Argument->setToolTip(position == StartApplicationPosition
                             ? QStringLiteral("Click, or press F4, to choose a phone application")
                             : QString());
    LabelArgument->setEnabled(freeText || listed);
    // The caption's buddy follows whichever control is shown, so its mnemonic focuses the visible
    // one.
    LabelArgument->setBuddy(listed ? static_cast<QWidget *>(PopupArgument) : Argument);
}

// The pages or popups by name, one without a name by its number from 1; the stored
// argument, a number from 1, selects its row.
void ElementWindow::fillArgumentList(bool pages)
{
    const QList<PageRow> &planes = m_document.skin().rows(pages ? Surface::Page : Surface::Popup);
    PopupArgument->clear();
    for (int index = 0; index < planes.size(); ++index) {
        const QByteArray &name = planes.at(index).Name;
        // A page without a name is listed by its number: a nameless second page appears as "2".
        PopupArgument->addItem(name.isEmpty() ? QString::number(index + 1) : QString::fromLatin1(name));
    }
    // A stored "3" selects row 2; a value of 0 or one past the end leaves no row selected, which
    // validate reports.
    const int row = NumberText::val(column(m_kind->argumentColumn())) - 1;
    PopupArgument->setCurrentIndex(row >= 0 && row < PopupArgument->count() ? row : -1);
}

std::pair<QByteArray, QByteArray> ElementWindow::getCanvasElements(bool pressed) const
{
    // A kind without a pressed picture falls back to its normal picture and mask, so pressing its
    // preview changes nothing.
    const bool pressedPictures = pressed && m_rows[PressedRow].column >= 0;
    const PictureRow &picture = m_rows[pressedPictures ? PressedRow : BitmapRow];
    const PictureRow &mask = m_rows[pressedPictures ? PressedMaskRow : BitmapMaskRow];
    return {column(picture.column), column(mask.column)};
}

void ElementWindow::showState(bool pressed)
{
    const auto [picture, mask] = getCanvasElements(pressed);
    // Pictures are looked up relative to the skin's folder and drawn at the view's zoom.
    CanvasTest->showCanvas(m_document.skin().AbsolutPathToSkin, picture, mask, m_view.ZoomFaktor());
}

void ElementWindow::showFileName(const PictureRow &row)
{
    const QString name = PictureImport::GetFileNameFromPath(column(row.column));
    row.text->setText(name);
    row.text->setAccessibleDescription(name);
}

// --- choices

void ElementWindow::choosePicture(Row row)
{
    // The size check that addPicture applies to a chosen picture, with the limit mode the
    // document's placement gives.
    const auto fits = [this](QSize size) {
        return Validation::checkBackgroundDimensions(size.width(), size.height(), QStringLiteral("max"),
                                                     Placement::pictureLimitMode(m_document), m_prompts);
    };
    // A copy of the record is changed and written back only when addPicture returns true;
    // otherwise the document's record stays as it was.
    QList<QByteArray> record = m_document.ElementArr();
    if (!PictureImport::addPicture(record, m_rows[row].column, m_document.skin().AbsolutPathToSkin, m_prompts, fits))
        return;
    m_document.setElementArr(record);
    showFileName(m_rows[row]);
    // Only the normal picture and mask feed the unpressed preview shown now; a pressed row shows
    // once the preview is pressed.
    if (row == BitmapRow || row == BitmapMaskRow)
        showState(false);
    if (row == BitmapRow)
        CanvasTest->centreIn(GroupBox3);
}

// A press in the field, or F4 or Alt+Down as for any list, opens the chooser; the
// press still reaches the field afterwards, as any press does.
bool ElementWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only while Start application is chosen; for other commands the field acts as a plain line
    // edit.
    if (watched == Argument && PopupCommand->currentIndex() == StartApplicationPosition) {
        if (event->type() == QEvent::MouseButtonPress) {
            chooseApplication();
        } else if (event->type() == QEvent::KeyPress && opensChooser(*static_cast<QKeyEvent *>(event))) {
            chooseApplication();
            // The key is consumed so the field does not also act on it; the mouse press above is
            // passed on.
            return true;
        }
    }
    return PropertyDialog::eventFilter(watched, event);
}

void ElementWindow::chooseApplication()
{
    AppIdWindow chooser(m_tempArgument, this);
    // Cancelling leaves both the field and the remembered UID unchanged.
    if (!runAppIdChooser(chooser))
        return;
    m_tempArgument = chooser.chosenId();
    Argument->setText(m_tempArgument);
}

bool ElementWindow::runAppIdChooser(AppIdWindow &chooser)
{
    return chooser.exec() == QDialog::Accepted;
}

// --- range checks, validation and OK

void ElementWindow::clampX()
{
    // The picture's width goes to Placement::clamp together with the kind's horizontal area; a
    // negative width counts as 0.
    const int extent = qMax(0, CanvasTest->pictureSize().width());
    const QString text = Placement::clamp(xelement->text(), extent, Placement::areaFor(m_document, *m_kind).x);
    // Written only on a change, so a value already in range leaves the field untouched.
    if (text != xelement->text())
        xelement->setText(text);
}

void ElementWindow::clampY()
{
    const int extent = qMax(0, CanvasTest->pictureSize().height());
    const QString text = Placement::clamp(yelement->text(), extent, Placement::areaFor(m_document, *m_kind).y);
    if (text != yelement->text())
        yelement->setText(text);
}

bool ElementWindow::validate()
{
    // Every missing value is collected first so that one message can name all of them.
    QList<int> codes;
    if (xelement->text().isEmpty())
        codes << Missing::X;
    if (yelement->text().isEmpty())
        codes << Missing::Y;
    if (TextBmp->text().isEmpty())
        codes << Missing::Bitmap;
    // Non-buttons never need a command.
    if (isButton() && PopupCommand->currentIndex() < 0)
        codes << Missing::Command;
    // The Bitmap row is checked above for every kind; these rows only when the kind has that
    // column.
    for (const Row row : {BitmapMaskRow, PressedRow, PressedMaskRow}) {
        if (m_rows[row].column >= 0 && m_rows[row].text->text().isEmpty())
            codes << m_rows[row].missingCode;
    }
    // Hidden argument controls are also disabled, so only the control in use is checked.
    if (Argument->isEnabled() && Argument->text().isEmpty())
        codes << Missing::Argument;
    if (PopupArgument->isEnabled() && PopupArgument->currentIndex() < 0)
        codes << Missing::Argument;
    return validateCodes(codes);
}

// What reaches the file must fit it: the argument as text, the position as whole
// numbers inside the area the element is placed in.
bool ElementWindow::fieldsCanBeStored()
{
    // Elements inside a popup are checked against their placement area, all others against the
    // whole screen.
    const Placement::Area area = m_kind->isInsidePopup() ? Placement::areaFor(m_document, *m_kind)
                                                          : ScreenCoordinates;
    FieldText::Checks checks;
    checks.text(ArgumentCaption, Argument->text());
    checks.number(XCaption, xelement->text(), area.x.min, area.x.max);
    checks.number(YCaption, yelement->text(), area.y.min, area.y.max);
    return checks.report(m_prompts);
}

void ElementWindow::writeWorkingCopy()
{
    // Positions are written after validate, clamping and the checks have passed.
    m_document.setElementValue(m_kind->xColumn(), xelement->text().toLatin1());
    m_document.setElementValue(m_kind->yColumn(), yelement->text().toLatin1());
    if (!isButton())
        return;
    const int position = PopupCommand->currentIndex();
    // The list position is mapped back to the stored command number, the reverse of showCommand.
    m_document.setElementValue(m_kind->commandColumn(), QByteArray::number(Mapping::mappCommand(position, false)));
    // The argument is only ever overwritten: a command without one keeps the old value.
    if (!Argument->text().isEmpty())
        m_document.setElementValue(m_kind->argumentColumn(), Argument->text().toLatin1());
    // For a listed command the row counted from 1 replaces the text written just before: the third
    // page is stored as "3".
    if (position == SelectPagePosition || position == ShowPopupPosition)
        m_document.setElementValue(m_kind->argumentColumn(), QByteArray::number(PopupArgument->currentIndex() + 1));
}

void ElementWindow::okPressed()
{
    // A window without an editable kind was never filled, so OK closes it as rejected.
    if (!m_kind) {
        reject();
        return;
    }
    if (!validate())
        return;
    // Return presses OK without the fields losing the focus.
    clampX();
    clampY();
    if (!fieldsCanBeStored())
        return;
    writeWorkingCopy();
    // The working copy is filled first, then the element is stored, then the surface the element
    // lies on is rebuilt.
    storeElement();
    m_document.requestRebuild(m_kind->surface);
    accept();
}

void ElementWindow::takeBack()
{
    // Also undoes pictures chosen in this window, which were written to the document as they were
    // picked.
    m_document.setElementArr(m_foundElement);
}

// --- helpers

bool ElementWindow::isButton() const
{
    // A kind counts as a button exactly when it has a command column.
    return m_kind && m_kind->commandColumn() >= 0;
}

QByteArray ElementWindow::column(int column) const
{
    // A negative column, a field the kind does not have, reads as empty without asking the
    // document.
    return column < 0 ? QByteArray() : m_document.getElement(column);
}
