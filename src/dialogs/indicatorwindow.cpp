/*
 * Builds the today-indicator dialog at fixed pixel positions: a type list, six picture rows, X and
 * Y fields and two test canvases. A chosen picture is written into the document's working copy at
 * once with setElementArr, and the canvases and file-name labels read it back through getElement.
 * m_foundRecord keeps the record as it was at construction, so takeBack can restore it, chosen
 * pictures included. OK clamps X and Y against the selected picture's size, checks for missing
 * values and number ranges, stores the coordinates and the type, then calls storeElement and asks
 * for a page rebuild.
 */
#include "indicatorwindow.h"

#include "document/elementkinds.h"
#include "document/fieldtext.h"
#include "document/numbertext.h"
#include "document/pictureimport.h"
#include "document/placement.h"
#include "document/recordformat.h"
#include "document/skindocument.h"
#include "document/validation.h"
#include "filenamelabel.h"
#include "testcanvas.h"
#include "widgets/namedcombobox.h"
#include "widgets/viewoptions.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Column = TodayIndicatorColumn;

// The stored indicator type is the list position plus one, so this order fixes the stored numbers:
// Summary is 1, Week is 3, Messages is 6.
const QStringList IndicatorTypes = {QStringLiteral("Summary"), QStringLiteral("Day"),   QStringLiteral("Week"),
                                    QStringLiteral("Month"),   QStringLiteral("Tasks"), QStringLiteral("Messages")};

// Layout in pixels; picture row n starts at FirstRowTop + n * PictureRowHeight, so row 5 starts at
// 24 + 130 = 154, inside the 184-high Images group.
constexpr int GroupLeft = 12;
constexpr int GroupWidth = 344;
constexpr int RowLeft = 12;
constexpr int FirstRowTop = 24;
constexpr int PictureRowHeight = 26;

QGroupBox *groupBox(const QString &title, const QRect &geometry, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setGeometry(geometry);
    return group;
}

QLineEdit *coordinateField(const QRect &geometry, QWidget *parent)
{
    // A new field shows 0; buildCoordinates puts a stored value over it when the record has one.
    auto *field = new QLineEdit(QStringLiteral("0"), parent);
    field->setGeometry(geometry);
    return field;
}

}

// m_foundRecord is copied before any picture choice can change the working copy, so it is what
// takeBack restores.
IndicatorWindow::IndicatorWindow(SkinDocument &document, Prompts &prompts, const ViewOptions &view, QWidget *parent)
    : PropertyDialog(document, prompts, QStringLiteral("Indicator Properties"), QSize(368, 500), parent)
    , m_view(view)
    , m_foundRecord(document.ElementArr())
{
    buildCommand();
    buildImages();
    buildCoordinates();
    buildCanvases();
    placeButtons(QRect(132, 464, 93, 20), QRect(243, 464, 69, 20));
}

void IndicatorWindow::buildCommand()
{
    QGroupBox *group = groupBox(QStringLiteral("Command"), QRect(GroupLeft, 8, GroupWidth, 56), this);
    PopupCommand = new NamedComboBox(QStringLiteral("Indicator Type"), group);
    PopupCommand->addItems(IndicatorTypes);
    PopupCommand->setGeometry(124, 23, 208, 24);
    caption(QStringLiteral("Indicator Type:"), PopupCommand, group)->setGeometry(RowLeft, 24, 110, 22);

    // A type outside the list, or none, counts as the first: a new indicator is a summary.
    const int position = NumberText::val(m_document.getElement(Column::IndicatorType)) - 1;
    // The stored type is 1-based, so a stored 3 selects position 2, Week; a value giving a
    // position below 0 or at 6 or above selects Summary.
    PopupCommand->setCurrentIndex(position >= 0 && position < IndicatorTypes.size() ? position : 0);
}

void IndicatorWindow::buildImages()
{
    QGroupBox *group = groupBox(QStringLiteral("Images"), QRect(GroupLeft, 72, GroupWidth, 184), this);
    addPictureRow(group, 0, QStringLiteral("Selected:"), Column::Selected, TextSel, OpenSel);
    addPictureRow(group, 1, QStringLiteral("Selected Mask:"), Column::SelectedMask, TextSelMask, OpenSelMask);
    addPictureRow(group, 2, QStringLiteral("Pressed:"), Column::Pressed, TextPressed, OpenPressed);
    addPictureRow(group, 3, QStringLiteral("Pressed Mask:"), Column::PressedMask, TextPressedMask, OpenPressedMask);
    addPictureRow(group, 4, QStringLiteral("Deselected:"), Column::Deselected, TextDe, OpenDe);
    addPictureRow(group, 5, QStringLiteral("Deselected Mask:"), Column::DeselectedMask, TextDeMask, OpenDeMask);
}

// text and open are references to the public member pointers, so this both creates the row and
// sets those fields. The click lambda captures the column and the label pointer by value, so each
// button updates only its own row.
void IndicatorWindow::addPictureRow(QWidget *group, int row, const QString &captionText, int column, QLabel *&text,
                                    QPushButton *&open)
{
    // For row 2, Pressed, top is 24 + 2 * 26 = 76.
    const int top = FirstRowTop + row * PictureRowHeight;
    text = new FileNameLabel(PictureImport::GetFileNameFromPath(m_document.getElement(column)), group);
    text->setGeometry(130, top, 164, 22);
    open = new QPushButton(QStringLiteral("..."), group);
    open->setGeometry(300, top, 32, 22);
    open->setAutoDefault(false);
    // The caption leads to the button that changes the row; the button says what it chooses.
    caption(captionText, open, group)->setGeometry(RowLeft, top, 116, 22);
    // chop(1) drops the caption's trailing colon: "Selected Mask:" gives the accessible name
    // "Choose Selected Mask".
    QString chosen = captionText;
    chosen.chop(1);
    open->setAccessibleName(QStringLiteral("Choose ") + chosen);
    connect(open, &QPushButton::clicked, this, [this, column, text] { choosePicture(column, text); });
}

void IndicatorWindow::buildCoordinates()
{
    QGroupBox *group = groupBox(QStringLiteral("Coordinates"), QRect(GroupLeft, 264, GroupWidth, 56), this);
    xelement = coordinateField(QRect(36, 23, 64, 24), group);
    yelement = coordinateField(QRect(148, 23, 64, 24), group);
    caption(QStringLiteral("X:"), xelement, group)->setGeometry(RowLeft, 24, 20, 22);
    caption(QStringLiteral("Y:"), yelement, group)->setGeometry(124, 24, 20, 22);
    // An empty column leaves the field at 0 rather than blanking it.
    if (const QByteArray x = m_document.getElement(Column::X); !x.isEmpty())
        xelement->setText(QString::fromLatin1(x));
    if (const QByteArray y = m_document.getElement(Column::Y); !y.isEmpty())
        yelement->setText(QString::fromLatin1(y));
    // The clamp runs when the field is left, not on each keystroke.
    whenLeft(xelement, [this] { clampX(); });
    whenLeft(yelement, [this] { clampY(); });
}

void IndicatorWindow::buildCanvases()
{
    QGroupBox *selected = groupBox(QStringLiteral("Selected"), QRect(GroupLeft, 328, 168, 128), this);
    QGroupBox *deselected = groupBox(QStringLiteral("Deselected"), QRect(188, 328, 168, 128), this);
    // Made after their groups, so they lie above them.
    CanvasSelTest = new TestCanvas(QStringLiteral("Selected"), this);
    CanvasDeTest = new TestCanvas(QStringLiteral("Deselected"), this);
    // Each canvas first shows its resting look; the pressed look appears only while it is pressed.
    showLook(CanvasSelTest, Look::Selected);
    showLook(CanvasDeTest, Look::Deselected);
    CanvasSelTest->centreIn(selected);
    CanvasDeTest->centreIn(deselected);
    // pressedChanged switches this canvas to the shared pressed pictures and back to its own look
    // on release.
    connect(CanvasSelTest, &TestCanvas::pressedChanged, this,
            [this](bool pressed) { showLook(CanvasSelTest, pressed ? Look::Pressed : Look::Selected); });
    connect(CanvasDeTest, &TestCanvas::pressedChanged, this,
            [this](bool pressed) { showLook(CanvasDeTest, pressed ? Look::Pressed : Look::Deselected); });
}

// Pressed is the default pair; both canvases use the same pressed picture and mask.
void IndicatorWindow::showLook(TestCanvas *canvas, Look look)
{
    int picture = Column::Pressed;
    int mask = Column::PressedMask;
    if (look == Look::Selected) {
        picture = Column::Selected;
        mask = Column::SelectedMask;
    } else if (look == Look::Deselected) {
        picture = Column::Deselected;
        mask = Column::DeselectedMask;
    }
    // Every call reads the picture and mask from the working copy, so a picture written by
    // choosePicture shows on the next call.
    canvas->showCanvas(m_document.skin().AbsolutPathToSkin, m_document.getElement(picture),
                       m_document.getElement(mask), m_view.ZoomFaktor());
}

// addPicture works on a copy of the record, and the copy is written back only when it returns
// true. A failed or refused choice leaves the working copy and the label unchanged. fits checks a
// new picture's size against the "max" limit in the mode Placement::pictureLimitMode gives for
// this document.
void IndicatorWindow::choosePicture(int column, QLabel *text)
{
    const auto fits = [this](QSize size) {
        return Validation::checkBackgroundDimensions(size.width(), size.height(), QStringLiteral("max"),
                                                     Placement::pictureLimitMode(m_document), m_prompts);
    };
    QList<QByteArray> record = m_document.ElementArr();
    if (!PictureImport::addPicture(record, column, m_document.skin().AbsolutPathToSkin, m_prompts, fits))
        return;
    m_document.setElementArr(record);
    // The label gets only the file-name part of the stored path.
    text->setText(PictureImport::GetFileNameFromPath(record.at(column)));
    // The previews follow at once, where they stand; a pressed picture shows on the next press.
    if (column == Column::Selected || column == Column::SelectedMask)
        showLook(CanvasSelTest, Look::Selected);
    else if (column == Column::Deselected || column == Column::DeselectedMask)
        showLook(CanvasDeTest, Look::Deselected);
}

// The selected picture is the indicator's extent: the editor places the indicator by it.
void IndicatorWindow::clampX()
{
    // The typed X, the selected picture's width and the horizontal range of the indicator kind's
    // area go to Placement::clamp; the returned text replaces the field.
    const Placement::Area area = Placement::areaFor(m_document, ElementKinds::get(KindId::ToI));
    xelement->setText(Placement::clamp(xelement->text(), CanvasSelTest->pictureSize().width(), area.x));
}

void IndicatorWindow::clampY()
{
    const Placement::Area area = Placement::areaFor(m_document, ElementKinds::get(KindId::ToI));
    yelement->setText(Placement::clamp(yelement->text(), CanvasSelTest->pictureSize().height(), area.y));
}

// Each check yields its code when the item is empty and 0 otherwise, so with only X missing the
// list is 1 followed by seven zeros. Pictures are checked in the working copy, not in the labels.
bool IndicatorWindow::validate()
{
    const auto missing = [](bool empty, int code) { return empty ? code : 0; };
    const auto noPicture = [this](int column) { return m_document.getElement(column).isEmpty(); };
    return validateCodes({missing(xelement->text().isEmpty(), 1), missing(yelement->text().isEmpty(), 2),
                          missing(noPicture(Column::Pressed), 9), missing(noPicture(Column::PressedMask), 10),
                          missing(noPicture(Column::Selected), 12), missing(noPicture(Column::SelectedMask), 13),
                          missing(noPicture(Column::Deselected), 14),
                          missing(noPicture(Column::DeselectedMask), 15)});
}

// X and Y must read as numbers from 0 to 320; report shows any failures through m_prompts and its
// result decides whether OK goes on.
bool IndicatorWindow::numbersFit()
{
    FieldText::Checks checks;
    checks.number(QStringLiteral("X:"), xelement->text(), 0, 320);
    checks.number(QStringLiteral("Y:"), yelement->text(), 0, 320);
    return checks.report(m_prompts);
}

// The order matters: clamping first means validation and the range check see the values that will
// be stored. If either check fails nothing is written and the dialog stays open.
void IndicatorWindow::okPressed()
{
    // Return presses OK without the fields losing the focus, so check them here too.
    clampX();
    clampY();
    if (!validate() || !numbersFit())
        return;
    m_document.setElementValue(Column::X, xelement->text().toLatin1());
    m_document.setElementValue(Column::Y, yelement->text().toLatin1());
    // The list position plus one is stored, matching the 1-based reading in buildCommand.
    m_document.setElementValue(Column::IndicatorType, QByteArray::number(PopupCommand->currentIndex() + 1));
    // The values are set in the working copy first, then storeElement, then the page rebuild, so
    // the rebuild sees the new values.
    storeElement();
    m_document.requestRebuild(Surface::Page);
    accept();
}

void IndicatorWindow::takeBack()
{
    // Restores the whole record, so pictures chosen during this dialog are undone as well.
    m_document.setElementArr(m_foundRecord);
}
