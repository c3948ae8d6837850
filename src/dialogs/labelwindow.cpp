/*
 * Builds the label dialog at fixed pixel positions, fills it from the working copy of the selected
 * element, and writes nothing back before OK. The font list and each font's sizes come from
 * launcherFonts, and the size list is refilled whenever the font changes. Label type 0 is the
 * label's own text; the other types come from Mapping::labelTypeCaption and disable the text
 * field. On leaving them, X and Y are clamped using the stored size and the area of the label's
 * kind. OK validates, clamps, range-checks and stores every column, then calls storeElement and
 * asks for a rebuild of the kind's surface.
 */
#include "labelwindow.h"

#include "document/colortext.h"
#include "document/elementkinds.h"
#include "document/fieldtext.h"
#include "document/mapping.h"
#include "document/numbertext.h"
#include "document/phonescreen.h"
#include "document/placement.h"
#include "document/recordformat.h"
#include "document/skindocument.h"
#include "widgets/colorwell.h"
#include "widgets/layoutfont.h"
#include "widgets/namedcombobox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <array>

namespace {

// Sizes are kept as texts so they can be compared directly with the stored size column.
struct LauncherFont
{
    const char *name;
    QStringList sizes;
};

// The launcher draws labels in these fonts only, each in a few fixed sizes.
const std::array<LauncherFont, 8> &launcherFonts()
{
    // The order matters: a font's index here is its position in the Font Name list and what
    // fontPosition returns, and index 0 is the fallback.
    static const std::array<LauncherFont, 8> fonts = {{
        {"NORMAL", {"10", "13", "16", "19"}},
        {"SwissA", {"10", "13", "16", "19"}},
        {"Courier", {"8"}},
        {"Symbol", {"11", "16"}},
        {"Calc", {"13", "18", "35"}},
        {"Eikon", {"15"}},
        {"Calcinv", {"14"}},
        {"Digital", {"35"}},
    }};
    return fonts;
}

// Position among the launcher's fonts, letter case ignored; "NORMAL" for any other name.
int fontPosition(const QString &name)
{
    const auto &fonts = launcherFonts();
    // For example "courier" gives 2 and an unknown name such as "Arial" gives 0.
    for (int i = 0; i < int(fonts.size()); ++i) {
        if (name.compare(QLatin1String(fonts[i].name), Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

// Alignment is stored as position plus one: Left is 1, Center 2, Right 3.
const QStringList alignCaptions = {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")};

// Label type 0 selects the label's own text from the Labeltext field; any other type is one of the
// launcher's values.
constexpr int CustomText = 0;
// Coordinates and sizes the files can sensibly hold.
constexpr int LargestNumber = PhoneScreen::Height;

// The fixed layout: a caption column and a control column below the two groups.
constexpr int CaptionLeft = 12;
// Row 6, Bold, starts at 100 + 6 * 30 = 280, below the two groups, which end at 90, and above the
// buttons at 350.
constexpr int ControlLeft = 100;
constexpr int ControlWidth = 172;
constexpr int FirstRowTop = 100;
constexpr int RowStep = 30;

int rowTop(int row)
{
    return FirstRowTop + row * RowStep;
}

// Latin-1 here matches the toLatin1 used when storing, so stored bytes come back unchanged.
QString text(const QByteArray &value)
{
    return QString::fromLatin1(value);
}

// A page label or a popup label, as selected.
const ElementKind &labelKind(const SkinDocument &document)
{
    // find can return null; then the page label kind is used.
    const ElementKind *kind = ElementKinds::find(document.ActiveElement());
    return kind ? *kind : ElementKinds::get(KindId::Lab);
}

}

LabelWindow::LabelWindow(SkinDocument &document, Prompts &prompts, QWidget *parent)
    : PropertyDialog(document, prompts, QStringLiteral("Label Properties"), QSize(284, 388), parent)
    , m_kind(labelKind(document))
{
    setFont(layoutFont(12));
    // The fields are built before showRecord fills them, and whenLeft is connected last.
    buildPlaceFields();
    buildStyleFields();
    placeButtons(QRect(110, 350, 76, 24), QRect(196, 350, 76, 24));
    showRecord();
    whenLeft(xelement, [this] { keepXInside(); });
    whenLeft(yelement, [this] { keepYInside(); });
}

void LabelWindow::buildPlaceFields()
{
    // Each field sits at x 58 with its caption at x 8, both 22 pixels high.
    auto addField = [this](QWidget *group, const QString &caption, const QString &initial, int top) {
        auto *field = new QLineEdit(initial, group);
        field->setGeometry(58, top, 56, 22);
        this->caption(caption, field, group)->setGeometry(8, top, 48, 22);
        return field;
    };
    auto *coordinates = new QGroupBox(QStringLiteral("Coordinates"), this);
    coordinates->setObjectName(QStringLiteral("GroupBox1"));
    coordinates->setGeometry(12, 8, 124, 82);
    // These defaults, 0, 0, 25 and 20, stay when the record's column is empty.
    xelement = addField(coordinates, QStringLiteral("X:"), QStringLiteral("0"), 24);
    yelement = addField(coordinates, QStringLiteral("Y:"), QStringLiteral("0"), 52);

    auto *dimensions = new QGroupBox(QStringLiteral("Dimensions"), this);
    dimensions->setObjectName(QStringLiteral("GroupBox2"));
    dimensions->setGeometry(148, 8, 124, 82);
    widthelement = addField(dimensions, QStringLiteral("Width:"), QStringLiteral("25"), 24);
    heightelement = addField(dimensions, QStringLiteral("Height:"), QStringLiteral("20"), 52);

    xelement->setObjectName(QStringLiteral("xelement"));
    yelement->setObjectName(QStringLiteral("yelement"));
    widthelement->setObjectName(QStringLiteral("widthelement"));
    heightelement->setObjectName(QStringLiteral("heightelement"));
}

void LabelWindow::buildStyleFields()
{
    // The caption fills the space left of the control: 100 - 12 - 4 = 84 pixels wide. It is
    // returned so labeltext's caption can become StaticLabel.
    auto place = [this](QWidget *control, const QString &captionText, int row, int width, int height = 22) {
        control->setGeometry(ControlLeft, rowTop(row), width, height);
        QLabel *label = caption(captionText, control, this);
        label->setGeometry(CaptionLeft, rowTop(row), ControlLeft - CaptionLeft - 4, 22);
        return label;
    };

    fontname = new NamedComboBox(QStringLiteral("Font Name"), this);
    fontname->setObjectName(QStringLiteral("fontname"));
    for (const LauncherFont &font : launcherFonts())
        fontname->addItem(QLatin1String(font.name));
    place(fontname, QStringLiteral("Font Name:"), 0, ControlWidth);

    fontsize = new NamedComboBox(QStringLiteral("Font Size"), this);
    fontsize->setObjectName(QStringLiteral("fontsize"));
    place(fontsize, QStringLiteral("Font Size:"), 1, ControlWidth);

    ColorWell1 = new ColorWell(QStringLiteral("Text-Color"), m_prompts, this);
    ColorWell1->setObjectName(QStringLiteral("ColorWell1"));
    place(ColorWell1, QStringLiteral("Text-Color:"), 2, 132, 20);

    align = new NamedComboBox(QStringLiteral("Align"), this);
    align->setObjectName(QStringLiteral("align"));
    align->addItems(alignCaptions);
    place(align, QStringLiteral("Align:"), 3, ControlWidth);

    labeltyp = new NamedComboBox(QStringLiteral("Labeltyp"), this);
    labeltyp->setObjectName(QStringLiteral("labeltyp"));
    // Types are added until Mapping gives an empty caption, so the list grows with the types
    // Mapping names.
    for (int type = 0; !Mapping::labelTypeCaption(type).isEmpty(); ++type)
        labeltyp->addItem(Mapping::labelTypeCaption(type));
    place(labeltyp, QStringLiteral("Labeltyp:"), 4, ControlWidth);

    labeltext = new QLineEdit(this);
    labeltext->setObjectName(QStringLiteral("labeltext"));
    // StaticLabel is enabled and disabled together with labeltext.
    StaticLabel = place(labeltext, QStringLiteral("Labeltext:"), 5, ControlWidth);
    StaticLabel->setObjectName(QStringLiteral("StaticLabel"));

    bold = new QCheckBox(this);
    bold->setObjectName(QStringLiteral("bold"));
    place(bold, QStringLiteral("Bold:"), 6, 22);
}

void LabelWindow::showRecord()
{
    // An empty column leaves the field's default.
    auto showColumn = [this](QLineEdit *field, int column) {
        const QByteArray value = m_document.getElement(column);
        if (!value.isEmpty())
            field->setText(text(value));
    };
    showColumn(xelement, LabelColumn::X);
    showColumn(yelement, LabelColumn::Y);
    showColumn(widthelement, LabelColumn::Width);
    showColumn(heightelement, LabelColumn::Height);

    fontname->setCurrentIndex(fontPosition(text(m_document.getElement(LabelColumn::FontName))));
    // The index is set before the connect, so no signal fills the sizes; this direct call does it
    // once.
    SwitchFontSize(fontname->currentText());
    connect(fontname, &QComboBox::currentTextChanged, this, &LabelWindow::SwitchFontSize);

    // An unknown or missing alignment shows as Left.
    const int alignPosition = NumberText::val(m_document.getElement(LabelColumn::Align)) - 1;
    align->setCurrentIndex(alignPosition >= 0 && alignPosition < align->count() ? alignPosition : 0);

    showLabelType();
    // Only the exact text 1 counts as bold.
    bold->setChecked(m_document.getElement(LabelColumn::Bold) == "1");

    // TempColors changes only when the user picks a colour, so an untouched colour is stored back
    // as the same text. The connect comes after SetColor, so setting the first colour does not
    // change it.
    TempColors = m_document.getElement(LabelColumn::Color);
    ColorWell1->SetColor(ColorText::string2color(TempColors));
    connect(ColorWell1, &ColorWell::ColorChanged, this,
            [this](const QColor &color) { TempColors = ColorText::color2string(color); });
}

void LabelWindow::showLabelType()
{
    // A type the launcher does not know shows as the label's own text; only OK stores that.
    const int type = NumberText::val(m_document.getElement(LabelColumn::LabelType));
    // A type from 0 up to one below the list size is selected as it is; any other type selects
    // custom text. Only the custom case loads the stored text into the field.
    labeltyp->setCurrentIndex(type >= 0 && type < labeltyp->count() ? type : CustomText);
    if (labeltyp->currentIndex() == CustomText)
        labeltext->setText(text(m_document.getElement(LabelColumn::LabelText)));
    // Called once for the initial state, then connected for later changes.
    labelTypeChanged();
    connect(labeltyp, &QComboBox::currentIndexChanged, this, &LabelWindow::labelTypeChanged);
}

void LabelWindow::labelTypeChanged()
{
    // The field keeps its text either way; only the label's own text is stored.
    const bool custom = labeltyp->currentIndex() == CustomText;
    labeltext->setEnabled(custom);
    StaticLabel->setEnabled(custom);
}

bool LabelWindow::SwitchFontSize(const QString &fontName)
{
    // Sizes are matched as texts, so the stored size survives switching fonts back and forth.
    const QString stored = text(m_document.getElement(LabelColumn::FontSize));
    // The stored size is read from the record each time, not from the list. With stored 16,
    // Courier finds no match and shows its only size, 8; switching back to NORMAL finds 16 again.
    const QStringList &sizes = launcherFonts()[fontPosition(fontName)].sizes;
    fontsize->clear();
    fontsize->addItems(sizes);
    // indexOf gives -1 when there is no match; qMax turns that into the font's first size.
    fontsize->setCurrentIndex(qMax(0, sizes.indexOf(stored)));
    return true;
}

void LabelWindow::keepXInside()
{
    // The label's size as stored, not as typed meanwhile: the record is what the editor shows.
    const int width = NumberText::val(m_document.getElement(LabelColumn::Width));
    // For example, with a stored width of 40 the typed X goes to Placement::clamp with 40 and the
    // horizontal range of the kind's area.
    xelement->setText(Placement::clamp(xelement->text(), width, Placement::areaFor(m_document, m_kind).x));
}

void LabelWindow::keepYInside()
{
    const int height = NumberText::val(m_document.getElement(LabelColumn::Height));
    yelement->setText(Placement::clamp(yelement->text(), height, Placement::areaFor(m_document, m_kind).y));
}

// labeltext is enabled only for custom text, so an empty field matters only then.
bool LabelWindow::validate()
{
    return validateCodes({xelement->text().isEmpty() ? 1 : 0, yelement->text().isEmpty() ? 2 : 0,
                          widthelement->text().isEmpty() ? 3 : 0, heightelement->text().isEmpty() ? 4 : 0,
                          labeltext->isEnabled() && labeltext->text().isEmpty() ? 11 : 0});
}

// The label text is checked only when it will be stored; all four numbers must lie from 0 to
// LargestNumber.
bool LabelWindow::checkStorable()
{
    FieldText::Checks checks;
    if (labeltyp->currentIndex() == CustomText)
        checks.text(QStringLiteral("Labeltext:"), labeltext->text());
    checks.number(QStringLiteral("X:"), xelement->text(), 0, LargestNumber);
    checks.number(QStringLiteral("Y:"), yelement->text(), 0, LargestNumber);
    checks.number(QStringLiteral("Width:"), widthelement->text(), 0, LargestNumber);
    checks.number(QStringLiteral("Height:"), heightelement->text(), 0, LargestNumber);
    return checks.report(m_prompts);
}

// Empty fields are reported before anything is clamped. Clamping then comes before the range
// check, so the stored values are the ones checked.
void LabelWindow::okPressed()
{
    if (!validate())
        return;
    // Return presses OK without the field losing the focus.
    keepXInside();
    keepYInside();
    if (!checkStorable())
        return;
    // All columns go into the working copy before storeElement and the rebuild of the kind's
    // surface.
    storeRecord();
    storeElement();
    m_document.requestRebuild(m_kind.surface);
    accept();
}

void LabelWindow::storeRecord()
{
    const bool custom = labeltyp->currentIndex() == CustomText;
    // Align is stored as position plus one, and the label type as its position, so custom text is
    // 0. LabelText is emptied for any live type, though the field keeps what was typed.
    const QList<std::pair<int, QString>> columns = {
        {LabelColumn::X, xelement->text()},
        {LabelColumn::Y, yelement->text()},
        {LabelColumn::Width, widthelement->text()},
        {LabelColumn::Height, heightelement->text()},
        {LabelColumn::FontName, fontname->currentText()},
        {LabelColumn::FontSize, fontsize->currentText()},
        {LabelColumn::Color, text(TempColors)},
        {LabelColumn::Align, QString::number(align->currentIndex() + 1)},
        {LabelColumn::Bold, bold->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
        {LabelColumn::LabelType, QString::number(labeltyp->currentIndex())},
        {LabelColumn::LabelText, custom ? labeltext->text() : QString()},
    };
    // Each value is stored as Latin-1 bytes, matching text() when reading.
    for (const auto &[column, value] : columns)
        m_document.setElementValue(column, value.toLatin1());
}
