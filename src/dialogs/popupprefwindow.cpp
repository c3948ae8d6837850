/*
 * Edits the active popup: its name, its background picture, a location record of X, Y, width and
 * height, and four close-handling menus. The constructor builds two group boxes, fills every
 * control from the skin, connects the handlers, and finally decides the Same as Background box
 * from the picture. Only the background is written into the skin as soon as it is picked. The
 * location and behaviour records are built from the controls in writeToSkin, which runs only after
 * okPressed's checks pass. takeBack restores the background found at construction and removes a
 * newly added popup.
 */
#include "popupprefwindow.h"

#include "document/fieldtext.h"
#include "document/hostfile.h"
#include "document/phonescreen.h"
#include "document/pictureimport.h"
#include "document/placement.h"
#include "document/skindocument.h"
#include "document/skinpaths.h"
#include "document/skinpicture.h"
#include "document/validation.h"
#include "filenamelabel.h"
#include "widgets/layoutfont.h"
#include "widgets/namedcombobox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// These are the positions in each close menu: 0 is No and 1 is Yes. writeToSkin stores the
// position itself as text, "0" or "1".
enum CloseChoice { No, Yes };

// Places a control given in the dialog's coordinates inside its group box.
void placeInGroup(QWidget *control, const QRect &inDialog)
{
    // Children of a group box are positioned relative to the box, so subtracting the box's
    // position keeps every layout number in dialog coordinates. For example, with the box at (20,
    // 81), a field given at (56, 136) lands at (36, 55) inside it.
    control->setGeometry(inDialog.translated(-control->parentWidget()->pos()));
}

QString sizeText(int pixels)
{
    // This is plain decimal text. CheckSize_Open compares field text against this form, so a field
    // holding "050" does not match 50.
    return QString::number(pixels);
}

}

// m_foundLocation is row 0 of the popup's location record, read once. fillFromSkin fills the
// fields from it, and switching the box off restores width and height from it.
PopupPrefWindow::PopupPrefWindow(SkinDocument &document, Prompts &prompts, QWidget *parent)
    : PropertyDialog(document, prompts, QStringLiteral("Popup Properties"), QSize(332, 450), parent)
    , m_popup(document.ActivePopup())
    , m_foundBackground(background())
    , m_foundLocation(document.skin().PopupLocationProperties.record(m_popup, 0))
{
    setFont(layoutFont(12));

    PopupName = new QLineEdit(this);
    PopupName->setObjectName(QStringLiteral("PopupName"));
    PopupName->setGeometry(122, 14, 190, 22);
    caption(QStringLiteral("Name:"), PopupName, this)->setGeometry(20, 14, 100, 20);

    BackgroundText = new FileNameLabel(this);
    BackgroundText->setObjectName(QStringLiteral("BackgroundText"));
    BackgroundText->setGeometry(122, 49, 156, 20);
    caption(QStringLiteral("Background:"), BackgroundText, this)->setGeometry(20, 49, 90, 20);

    ButtonOpen = new QPushButton(QStringLiteral("..."), this);
    ButtonOpen->setObjectName(QStringLiteral("ButtonOpen"));
    ButtonOpen->setAccessibleName(QStringLiteral("Choose Background"));
    ButtonOpen->setAutoDefault(false);
    ButtonOpen->setGeometry(290, 49, 22, 22);

    // X and Y receive "0" here; fillFromSkin overwrites them only when the stored value is
    // non-empty.
    buildLocation();
    buildCloseHandling();
    placeButtons(QRect(132, 410, 93, 20), QRect(243, 410, 69, 20));

    // The controls are filled before CheckSize is connected, so its initial checked state, set in
    // buildLocation, triggers no handler.
    fillFromSkin();
    connect(CheckSize, &QCheckBox::toggled, this, &PopupPrefWindow::CheckSize_Action);
    connect(ButtonOpen, &QPushButton::clicked, this, &PopupPrefWindow::ButtonOpen_Action);
    // Last, so that it can compare the picture with the size the fields show.
    CheckSize_Open();
}

void PopupPrefWindow::buildLocation()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Location"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(20, 81, 292, 130);

    CheckSize = new QCheckBox(QStringLiteral("Same as Background"), GroupBox1);
    CheckSize->setObjectName(QStringLiteral("CheckSize"));
    placeInGroup(CheckSize, QRect(154, 109, 156, 18)); // wide enough for the platform font
    // The box starts checked; CheckSize_Open may clear it once the fields hold the stored size.
    CheckSize->setChecked(true);

    LocationX = addLocationField(QStringLiteral("X:"), QRect(36, 137, 20, 20), QRect(56, 136, 50, 22));
    LocationX->setObjectName(QStringLiteral("LocationX"));
    LocationY = addLocationField(QStringLiteral("Y:"), QRect(36, 170, 20, 20), QRect(56, 169, 50, 22));
    LocationY->setObjectName(QStringLiteral("LocationY"));
    LocationWidth = addLocationField(QStringLiteral("Width:"), QRect(194, 138, 52, 20), QRect(246, 137, 50, 22));
    LocationWidth->setObjectName(QStringLiteral("LocationWidth"));
    LocationHeight = addLocationField(QStringLiteral("Height:"), QRect(194, 171, 52, 20), QRect(246, 170, 50, 22));
    LocationHeight->setObjectName(QStringLiteral("LocationHeight"));
    // These are the defaults shown for a popup whose record holds no X or Y.
    LocationX->setText(QStringLiteral("0"));
    LocationY->setText(QStringLiteral("0"));
}

// Both the field and its caption belong to GroupBox1 and are placed with dialog-coordinate
// rectangles; the caption also gives the field its accessible name.
QLineEdit *PopupPrefWindow::addLocationField(const QString &label, const QRect &labelRect, const QRect &fieldRect)
{
    auto *field = new QLineEdit(GroupBox1);
    placeInGroup(field, fieldRect);
    placeInGroup(caption(label, field, GroupBox1), labelRect);
    return field;
}

void PopupPrefWindow::buildCloseHandling()
{
    GroupBox2 = new QGroupBox(QStringLiteral("Close Handling"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(20, 226, 292, 172);

    // The four menus are created top to bottom. closeMenus lists them in the same order, which is
    // the column order of the behaviour record.
    PopupAny = addCloseMenu(
        QStringLiteral("Any Command:"),
        QStringLiteral("Popup will be closed after executing any command (located on this popup!) - like menus"), 256);
    PopupAny->setObjectName(QStringLiteral("PopupAny"));
    PopupFocus = addCloseMenu(
        QStringLiteral("Focus lost:"),
        QStringLiteral("Popup will be closed after clicking outside window (popup focus lost) - like menus"), 288);
    PopupFocus->setObjectName(QStringLiteral("PopupFocus"));
    PopupOther = addCloseMenu(QStringLiteral("Other Popups:"),
                              QStringLiteral("If this popup is being closed it will close all other popups as well "
                                             "(like when submenu is closed it closes parent menu). If target popup "
                                             "doesn't have \"Indicator\" it will be closed"),
                              325);
    PopupOther->setObjectName(QStringLiteral("PopupOther"));
    PopupIndicator = addCloseMenu(
        QStringLiteral("Indicator:"),
        QStringLiteral("Prevent closing this popup when another popup with \"Other Popups\" option is being closed"),
        357);
    PopupIndicator->setObjectName(QStringLiteral("PopupIndicator"));
}

// top is the row's y-coordinate in the dialog. The menu and its caption share that row, and
// placeInGroup moves both into GroupBox2.
NamedComboBox *PopupPrefWindow::addCloseMenu(const QString &label, const QString &toolTip, int top)
{
    auto *menu = new NamedComboBox(label, GroupBox2);
    menu->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    placeInGroup(menu, QRect(216, top, 80, 20));
    QLabel *caption = this->caption(label, menu, GroupBox2);
    placeInGroup(caption, QRect(36, top, 168, 20));
    caption->setToolTip(toolTip);
    // What the tooltip tells the eye, the menu tells a screen reader.
    menu->setAccessibleDescription(toolTip);
    return menu;
}

// Reads the skin without writing to it: the name, the found location, and row 0 of the behaviour
// record.
void PopupPrefWindow::fillFromSkin()
{
    const Skin &skin = m_document.skin();
    PopupName->setText(QString::fromLatin1(skin.PopUpProperties.value(m_popup).Name));
    const QByteArray x = m_foundLocation.value(LocationColumn::X);
    const QByteArray y = m_foundLocation.value(LocationColumn::Y);
    if (!x.isEmpty())
        LocationX->setText(QString::fromLatin1(x));
    if (!y.isEmpty())
        LocationY->setText(QString::fromLatin1(y));
    // Width and height are set even when empty, unlike X and Y, which keep their "0" default.
    LocationWidth->setText(QString::fromLatin1(m_foundLocation.value(LocationColumn::Width)));
    LocationHeight->setText(QString::fromLatin1(m_foundLocation.value(LocationColumn::Height)));

    const QList<QByteArray> behaviour = skin.PopupBehaviourProperties.record(m_popup, 0);
    const QList<NamedComboBox *> menus = closeMenus();
    // behaviour.value(option) returns an empty QByteArray for a column the record lacks; that is
    // not "0", so Yes is selected.
    for (int option = 0; option < menus.size(); ++option) {
        // Only an explicit "0" keeps the popup open; a new popup closes in every case.
        menus.at(option)->setCurrentIndex(behaviour.value(option) == "0" ? No : Yes);
    }
    BackgroundText->setText(PictureImport::GetFileNameFromPath(m_foundBackground));
}

void PopupPrefWindow::CheckSize_Open()
{
    // The box stays on unless the stored size is clearly another than the picture's;
    // one matching side is taken as a popup cut to its background.
    const std::optional<QSize> picture = backgroundSize(Quietly::Yes);
    // Quietly::Yes means no message at construction; an empty, missing or unreadable background
    // leaves the box checked.
    if (!picture)
        return;
    // Both sides must differ to clear the box. With a 100x80 picture, fields "100" and "60" keep
    // it on, while "120" and "60" clear it. Clearing runs CheckSize_Action(false), which enables
    // the fields and refills them from m_foundLocation.
    if (LocationWidth->text() != sizeText(picture->width()) && LocationHeight->text() != sizeText(picture->height()))
        CheckSize->setChecked(false);
}

// Switching off frees width and height for typing and refills them from the found record, keeping
// the current text where the record is empty. Switching on copies the picture's size into the
// fields and then locks them.
void PopupPrefWindow::CheckSize_Action(bool on)
{
    if (!on) {
        for (QLineEdit *field : {LocationWidth, LocationHeight})
            field->setEnabled(true);
        const QByteArray width = m_foundLocation.value(LocationColumn::Width);
        const QByteArray height = m_foundLocation.value(LocationColumn::Height);
        if (!width.isEmpty())
            LocationWidth->setText(QString::fromLatin1(width));
        if (!height.isEmpty())
            LocationHeight->setText(QString::fromLatin1(height));
        return;
    }
    // With no background reference there is nothing to measure: the fields keep their text and are
    // still locked.
    if (!background().isEmpty()) {
        const std::optional<QSize> picture = backgroundSize(Quietly::No);
        if (!picture) {
            // Without a picture to measure the box cannot keep its word.
            const QSignalBlocker quiet(CheckSize);
            CheckSize->setChecked(false);
            return;
        }
        showSize(*picture);
    }
    for (QLineEdit *field : {LocationWidth, LocationHeight})
        field->setEnabled(false);
}

void PopupPrefWindow::ButtonOpen_Action()
{
    // The limit comes from Placement::pictureLimitMode and the check asks for "max", so a popup
    // background may be smaller than the limit, unlike the page's exact match.
    const QByteArray limitMode = Placement::pictureLimitMode(m_document);
    const PictureImport::Choice choice = PictureImport::choosePicture(
        m_document.skin().AbsolutPathToSkin, m_prompts, [&](QSize size) {
            return Validation::checkBackgroundDimensions(size.width(), size.height(), QStringLiteral("max"),
                                                         limitMode, m_prompts);
        });
    // Any non-empty reference goes into the skin at once; chosen decides whether the label and the
    // size fields follow.
    if (!choice.reference.isEmpty())
        setBackground(choice.reference);
    if (!choice.chosen)
        return;
    BackgroundText->setText(PictureImport::GetFileNameFromPath(background()));
    // Even a refused picture tells the size the user had in mind.
    showSize(choice.size);
}

// Both fields are written even while disabled, and CheckSize is left as it is.
void PopupPrefWindow::showSize(QSize size)
{
    LocationWidth->setText(sizeText(size.width()));
    LocationHeight->setText(sizeText(size.height()));
}

// An empty X, Y, width or height gives codes 1 to 4, and an empty background label gives 16. Any
// non-zero code sends the whole list to the error message and keeps the dialog open; only after
// that are the values range-checked and written.
void PopupPrefWindow::okPressed()
{
    const auto missing = [](const QLineEdit *field, int code) { return field->text().isEmpty() ? code : 0; };
    if (!validateCodes({missing(LocationX, 1), missing(LocationY, 2), missing(LocationWidth, 3),
                        missing(LocationHeight, 4), BackgroundText->text().isEmpty() ? 16 : 0}))
        return;
    if (!fieldsFit())
        return;
    writeToSkin();
    m_document.recordChange(m_document.newPopup() ? QStringLiteral("Add Popup") : QStringLiteral("Popup Properties"));
    accept();
}

// X and width are checked against 0 and PhoneScreen::Width, and Y and height against 0 and
// PhoneScreen::Height, with each field checked on its own.
bool PopupPrefWindow::fieldsFit()
{
    FieldText::Checks checks;
    checks.text(QStringLiteral("Name:"), PopupName->text());
    checks.number(QStringLiteral("X:"), LocationX->text(), 0, PhoneScreen::Width);
    checks.number(QStringLiteral("Y:"), LocationY->text(), 0, PhoneScreen::Height);
    checks.number(QStringLiteral("Width:"), LocationWidth->text(), 0, PhoneScreen::Width);
    checks.number(QStringLiteral("Height:"), LocationHeight->text(), 0, PhoneScreen::Height);
    return checks.report(m_prompts);
}

// The name is written only inside PopUpProperties' bounds, while the location and behaviour rows
// go through setRecord at row 0. Behaviour columns are the menus' positions as text, so Yes
// becomes "1".
void PopupPrefWindow::writeToSkin()
{
    Skin &skin = m_document.skin();
    if (m_popup >= 0 && m_popup < skin.PopUpProperties.size())
        skin.PopUpProperties[m_popup].Name = PopupName->text().toLatin1();
    skin.PopupLocationProperties.setRecord(m_popup, 0,
                                           {LocationX->text().toLatin1(), LocationY->text().toLatin1(),
                                            LocationWidth->text().toLatin1(), LocationHeight->text().toLatin1()});
    QList<QByteArray> behaviour;
    for (const NamedComboBox *menu : closeMenus())
        behaviour << QByteArray::number(menu->currentIndex());
    skin.PopupBehaviourProperties.setRecord(m_popup, 0, behaviour);
}

// Only the background needs restoring, because the name, location and behaviour reach the skin
// only in writeToSkin. A popup the document marks as new is removed through takeBackNewPlane.
void PopupPrefWindow::takeBack()
{
    setBackground(m_foundBackground);
    if (m_document.newPopup())
        m_document.takeBackNewPlane(Surface::Popup);
}

// Used by the check at construction (quiet) and by switching the box on (not quiet). An empty
// reference gives no size and no message in either case.
std::optional<QSize> PopupPrefWindow::backgroundSize(Quietly quietly)
{
    const QByteArray reference = background();
    if (reference.isEmpty())
        return std::nullopt;
    // Each message ends with a note that the fields stay unchanged, since both callers leave width
    // and height alone on failure.
    const auto tell = [&](const QString &heading, const QString &text) {
        if (quietly == Quietly::No)
            Validation::ErrorMessage(heading, text + QStringLiteral("\n\nWidth and Height stay as they are."),
                                     m_prompts);
    };
    // The reference is resolved against the skin's folder before the file is checked and read.
    const QString path = SkinPaths::hostPath(m_document.skin().AbsolutPathToSkin, reference);
    if (!HostFile::status(path).exists) {
        tell(QStringLiteral("This image is missing:"), QString::fromLatin1(reference));
        return std::nullopt;
    }
    QImage picture;
    const Result read = SkinPicture::read(path, picture);
    if (!read.ok()) {
        tell(read.heading(), read.text());
        return std::nullopt;
    }
    return picture.size();
}

QByteArray PopupPrefWindow::background() const
{
    return m_document.skin().PopupBackgroundProperties.value(m_popup);
}

void PopupPrefWindow::setBackground(const QByteArray &reference)
{
    QList<QByteArray> &backgrounds = m_document.skin().PopupBackgroundProperties;
    // An index outside the list writes nothing.
    if (m_popup >= 0 && m_popup < backgrounds.size())
        backgrounds[m_popup] = reference;
}

QList<NamedComboBox *> PopupPrefWindow::closeMenus() const
{
    // In the order of the behaviour record's columns.
    return {PopupAny, PopupFocus, PopupOther, PopupIndicator};
}
