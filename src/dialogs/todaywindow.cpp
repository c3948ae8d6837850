/*
 * Builds the today-view dialog: Y and height fields, three colour wells, an opacity slider and two
 * preview labels, then fills them from the document's record. Each picked colour is stored as text
 * in TempColors and redraws its preview. Moving the slider redraws the selected row. OK checks the
 * fields, writes every column into the working copy and commits it through storeElement.
 */
#include "todaywindow.h"

#include "document/colortext.h"
#include "document/fieldtext.h"
#include "document/numbertext.h"
#include "document/phonescreen.h"
#include "document/recordformat.h"
#include "document/skindocument.h"
#include "widgets/colorwell.h"
#include "widgets/layoutfont.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>

#include <cmath>
#include <functional>

namespace {

constexpr QSize PreviewSize(100, 20);
// The opacity reaches only the selected preview's left half; the right half shows the
// highlight at full strength beside it, for comparison.
constexpr int OpacityWidth = 50;
constexpr int FullOpacity = 100;
// Y and Height are accepted from 0 up to this value.
constexpr int LargestNumber = PhoneScreen::Height;

// Colours as the wells start when the record has none.
const std::array<QByteArray, 3> DefaultColors = {"000000", "FFFFFF", "000000"};
// This array is indexed by Entry, like TempColors, m_wells and DefaultColors, so entry 2 means the
// highlight in all four.
const std::array<int, 3> ColorColumns = {TodayColumn::TextColor, TodayColumn::SelectedTextColor,
                                         TodayColumn::HighlightColor};

QString text(const QByteArray &value)
{
    // Stored values are bytes, and Latin-1 maps each byte to exactly one character.
    return QString::fromLatin1(value);
}

// A preview row: `backdrop` drawn on white, then the caption centred in its colour.
QPixmap rowPreview(const QString &caption, const QColor &textColor, const QFont &font,
                   const std::function<void(QPainter &)> &backdrop = {})
{
    QPixmap row(PreviewSize);
    row.fill(Qt::white);
    QPainter painter(&row);
    // The backdrop is painted first so that the caption is drawn over it.
    if (backdrop)
        backdrop(painter);
    painter.setFont(font);
    painter.setPen(textColor);
    painter.drawText(row.rect(), Qt::AlignCenter, caption);
    return row;
}

}

TodayWindow::TodayWindow(SkinDocument &document, Prompts &prompts, QWidget *parent)
    : PropertyDialog(document, prompts, QStringLiteral("Today-View Properties"), QSize(386, 342), parent)
{
    setFont(layoutFont(12));
    buildFields();
    buildColorWells();
    buildPreviews();
    placeButtons(QRect(196, 304, 80, 24), QRect(290, 304, 80, 24), QStringLiteral("OK"));
    // This must come after the build calls, since it reads values into the widgets created above
    // and connects them.
    showRecord();
}

void TodayWindow::buildFields()
{
    yelement = new QLineEdit(QStringLiteral("0"), this);
    yelement->setObjectName(QStringLiteral("yelement"));
    yelement->setGeometry(90, 16, 80, 22);
    caption(QStringLiteral("Y:"), yelement, this)->setGeometry(20, 16, 66, 22);

    heightElement = new QLineEdit(QStringLiteral("160"), this);
    heightElement->setObjectName(QStringLiteral("heightElement"));
    heightElement->setGeometry(270, 16, 80, 22);
    caption(QStringLiteral("Height:"), heightElement, this)->setGeometry(200, 16, 66, 22);
}

void TodayWindow::buildColorWells()
{
    auto *group = new QGroupBox(QStringLiteral("Colors"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(12, 52, 362, 108);
    m_wells = {colorRow(0, QStringLiteral("Text Color:"), group), colorRow(1, QStringLiteral("Selected Text:"), group),
               colorRow(2, QStringLiteral("Highlight Color:"), group)};
}

ColorWell *TodayWindow::colorRow(int row, const QString &captionText, QWidget *group)
{
    // Rows are 26 pixels apart: row 2 sits at 78.
    const int top = 26 + row * 26;
    QString name = captionText;
    // Drops the trailing colon for the well's name: "Text Color:" becomes "Text Color".
    name.chop(1);
    auto *well = new ColorWell(name, m_prompts, group);
    well->setObjectName(QStringLiteral("ColorWell%1").arg(row + 1));
    well->setGeometry(150, top, 100, 20);
    caption(captionText, well, group)->setGeometry(16, top, 130, 20);
    return well;
}

void TodayWindow::buildPreviews()
{
    auto *group = new QGroupBox(QStringLiteral("Highlight Opacity"), this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    group->setGeometry(12, 170, 362, 118);

    SliderHiglight = new QSlider(Qt::Horizontal, group);
    SliderHiglight->setObjectName(QStringLiteral("SliderHiglight"));
    SliderHiglight->setAccessibleName(QStringLiteral("Highlight Opacity"));
    SliderHiglight->setGeometry(16, 28, 330, 22);
    SliderHiglight->setRange(0, FullOpacity);
    SliderHiglight->setSingleStep(1);
    SliderHiglight->setPageStep(20);
    SliderHiglight->setValue(FullOpacity);

    auto preview = [group](const char *objectName, const QString &accessibleName, int left) {
        auto *canvas = new QLabel(group);
        canvas->setObjectName(QLatin1String(objectName));
        canvas->setAccessibleName(accessibleName);
        canvas->setGeometry(QRect(QPoint(left, 72), PreviewSize));
        return canvas;
    };
    NormalCanvas = preview("NormalCanvas", QStringLiteral("Normal"), 60);
    SelectedCanvas = preview("SelectedCanvas", QStringLiteral("Selected"), 202);
}

void TodayWindow::showRecord()
{
    for (int entry = TextEntry; entry <= HighlightEntry; ++entry) {
        const QByteArray stored = m_document.getElement(ColorColumns[entry]);
        // A missing colour takes its default; for example, an empty highlight column becomes
        // "000000". This way TempColors always holds a colour to store.
        TempColors[entry] = stored.isEmpty() ? DefaultColors[entry] : stored;
        m_wells[entry]->SetColor(ColorText::string2color(TempColors[entry]));
        connect(m_wells[entry], &ColorWell::ColorChanged, this,
                [this, entry](const QColor &color) { colorPicked(Entry(entry), color); });
    }

    const QByteArray opacity = m_document.getElement(TodayColumn::HighlightOpacity);
    // An empty opacity means fully opaque. The value is set before the connection below, so
    // loading it triggers no redraw.
    SliderHiglight->setValue(opacity.isEmpty() ? FullOpacity : NumberText::val(opacity));
    connect(SliderHiglight, &QSlider::valueChanged, this,
            [this] { SetColorSelectedCan(ColorText::string2color(TempColors[HighlightEntry])); });

    // The previews show the record as stored, black where a colour is missing, even
    // where a well shows its default.
    showNormalRow(ColorText::string2color(m_document.getElement(TodayColumn::TextColor)));
    // This must be set before the call below, because showSelectedRow draws the caption in it.
    m_selectedText = ColorText::string2color(m_document.getElement(TodayColumn::SelectedTextColor));
    SetColorSelectedCan(ColorText::string2color(m_document.getElement(TodayColumn::HighlightColor)));

    const QByteArray height = m_document.getElement(TodayColumn::Height);
    // An empty stored value leaves the field's starting text, "0" or "160".
    if (!height.isEmpty())
        heightElement->setText(text(height));
    const QByteArray y = m_document.getElement(TodayColumn::Y);
    if (!y.isEmpty())
        yelement->setText(text(y));
}

void TodayWindow::colorPicked(Entry entry, const QColor &color)
{
    // The colour is kept in the text form that string2color reads back, and that text is what
    // storeRecord writes.
    TempColors[entry] = ColorText::color2string(color);
    switch (entry) {
    case TextEntry:
        showNormalRow(color);
        break;
    case SelectedEntry:
        m_selectedText = color;
        showSelectedRow();
        break;
    case HighlightEntry:
        SetColorSelectedCan(color);
        break;
    }
}

void TodayWindow::showNormalRow(const QColor &textColor)
{
    // Uses the dialog's font, set from layoutFont(12) in the constructor.
    NormalCanvas->setPixmap(rowPreview(QStringLiteral("Normal"), textColor, font()));
}

void TodayWindow::SetColorSelectedCan(const QColor &highlight)
{
    m_highlight = highlight;
    showSelectedRow();
}

void TodayWindow::showSelectedRow()
{
    // Maps the slider's 0 to 100 onto alpha 0 to 255: 40 gives lround(102.0) = 102, and 100 gives
    // 255.
    const int level = int(std::lround(2.55 * SliderHiglight->value()));
    const QColor highlight = m_highlight;
    SelectedCanvas->setPixmap(rowPreview(QStringLiteral("Selected"), m_selectedText, font(), [&](QPainter &painter) {
        QColor translucent = highlight;
        translucent.setAlpha(level);
        // The translucent half is painted over the white fill, so a lower opacity shows more
        // white.
        painter.fillRect(0, 0, OpacityWidth, PreviewSize.height(), translucent);
        painter.fillRect(OpacityWidth, 0, PreviewSize.width() - OpacityWidth, PreviewSize.height(), highlight);
    }));
}

bool TodayWindow::validate()
{
    // Each empty field gives a nonzero code, so validateCodes shows the missing-values message and
    // returns false; a filled field gives 0.
    return validateCodes({yelement->text().isEmpty() ? 2 : 0, heightElement->text().isEmpty() ? 4 : 0});
}

bool TodayWindow::checkStorable()
{
    FieldText::Checks checks;
    // Every failing field is collected, and report then names them all in one message.
    checks.number(QStringLiteral("Y:"), yelement->text(), 0, LargestNumber);
    checks.number(QStringLiteral("Height:"), heightElement->text(), 0, LargestNumber);
    return checks.report(m_prompts);
}

void TodayWindow::okPressed()
{
    // Missing values are checked first, so an empty field gets the missing-values message rather
    // than a number complaint. Nothing is written unless both checks pass.
    if (!validate() || !checkStorable())
        return;
    // The record goes into the working copy first; storeElement then puts it into the skin as one
    // step.
    storeRecord();
    storeElement();
    m_document.requestRebuild(Surface::Page);
    accept();
}

void TodayWindow::storeRecord()
{
    m_document.setElementValue(TodayColumn::Y, yelement->text().toLatin1());
    m_document.setElementValue(TodayColumn::Height, heightElement->text().toLatin1());
    for (int entry = TextEntry; entry <= HighlightEntry; ++entry)
        m_document.setElementValue(ColorColumns[entry], TempColors[entry]);
    // Stored as the slider's decimal value, 0 to 100.
    m_document.setElementValue(TodayColumn::HighlightOpacity, QByteArray::number(SliderHiglight->value()));
}
