/*
 * Edits skin-wide texts and the launcher menu colours. The texts are loaded into the fields at
 * construction and written back on OK. The six colours live in m_tempUIColors, updated by each
 * ColorWell's signal, and reach SkinUIColors only on OK while the switch is on. The switch writes
 * isSkinUIColors immediately, and takeBack undoes that. For a new skin, Cancel is hidden and
 * disabled, which makes the base reject ignore Escape and window closing.
 */
#include "propertiewindow.h"

#include "document/colortext.h"
#include "document/fieldtext.h"
#include "document/skindocument.h"
#include "widgets/colorwell.h"
#include "widgets/layoutfont.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// One row of the colour group: the caption, the caption's width in pixels, and the colour text
// stored on OK for an empty entry.
struct MenuColor
{
    const char *label;
    int labelWidth;
    const char *fallback; // stored on OK when the entry is empty
};

// By SkinUIColors index.
const MenuColor MenuColors[Skin::UIColorCount] = {
    {"Background:", 100, "9993F3"},        {"Foreground:", 100, "070065"},
    {"Selection:", 100, "9072E9"},         {"Selected Text:", 100, "070065"},
    {"Dialog Background:", 160, "9993F3"}, {"Button:", 100, "9072E9"},
};

// Row i sits at 215 + 32 * i in dialog coordinates, so the sixth row, i = 5, is at 375.
constexpr int FirstColorTop = 215;
constexpr int ColorRowStep = 32;

}

// These copies are taken before any control exists: the colour list for editing, and the switch
// value for Cancel.
PropertieWindow::PropertieWindow(SkinDocument &document, Prompts &prompts, QWidget *parent)
    : PropertyDialog(document, prompts, QStringLiteral("Properties"), QSize(332, 459), parent)
    , m_tempUIColors(document.skin().SkinUIColors)
    , m_tempIsSkinUIColors(document.skin().isSkinUIColors)
{
    setFont(layoutFont(12));
    buildTexts();
    buildColors();
    placeButtons(QRect(132, 423, 93, 20), QRect(243, 423, 69, 20));
    // PropertyDialog::reject tests whether Cancel is enabled, so disabling it, not just hiding it,
    // is what blocks Escape and closing the window.
    if (m_document.newSkin()) {
        ButtonCancel->hide();
        ButtonCancel->setEnabled(false);
    }
}

void PropertieWindow::buildTexts()
{
    const Skin &skin = m_document.skin();
    SkinTitle = new QLineEdit(QString::fromLatin1(skin.SkinTitle), this);
    SkinTitle->setObjectName(QStringLiteral("SkinTitle"));
    SkinTitle->setGeometry(132, 13, 180, 21);
    caption(QStringLiteral("Skin Name:"), SkinTitle, this)->setGeometry(20, 14, 100, 20);

    SkinAuthor = new QLineEdit(QString::fromLatin1(skin.SkinAuthor), this);
    SkinAuthor->setObjectName(QStringLiteral("SkinAuthor"));
    SkinAuthor->setGeometry(132, 46, 180, 21);
    caption(QStringLiteral("Skin Author:"), SkinAuthor, this)->setGeometry(20, 47, 100, 20);

    SkinComment = new QPlainTextEdit(QString::fromLatin1(skin.SkinComment), this);
    SkinComment->setObjectName(QStringLiteral("SkinComment"));
    SkinComment->setGeometry(132, 79, 180, 63);
    // Tab moves on, as in the other fields; Return still makes a line, which OK refuses.
    SkinComment->setTabChangesFocus(true);
    caption(QStringLiteral("Skin Comment:"), SkinComment, this)->setGeometry(20, 80, 100, 20);
}

void PropertieWindow::buildColors()
{
    CheckUIColors = new QCheckBox(QStringLiteral("User defined Colors"), this);
    CheckUIColors->setObjectName(QStringLiteral("CheckUIColors"));
    CheckUIColors->setGeometry(20, 153, 250, 20);
    // The switch and the group start from the stored value. toggled is connected at the end of
    // buildColors, so this setChecked runs no handler.
    CheckUIColors->setChecked(m_tempIsSkinUIColors);

    GroupBox1 = new QGroupBox(QStringLiteral("Velmora Menu Colors"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(20, 185, 297, 226);
    GroupBox1->setEnabled(m_tempIsSkinUIColors);

    const QPoint origin = GroupBox1->pos();
    for (int i = 0; i < Skin::UIColorCount; ++i) {
        const QString label = QString::fromLatin1(MenuColors[i].label);
        const int top = FirstColorTop + i * ColorRowStep;
        // chopped(1) drops the caption's trailing colon for the well's name, so "Button:" becomes
        // "Button".
        auto *well = new ColorWell(label.chopped(1), m_prompts, GroupBox1);
        well->setObjectName(QStringLiteral("ColorWell%1").arg(i + 1));
        well->setGeometry(QRect(201, top, 100, 20).translated(-origin));
        // Each well starts from the copied colour text for its index.
        well->SetColor(ColorText::string2color(m_tempUIColors.value(i)));
        QLabel *text = caption(label, well, GroupBox1);
        text->setObjectName(QStringLiteral("StaticText%1").arg(i + 4));
        text->setGeometry(QRect(36, top, MenuColors[i].labelWidth, 20).translated(-origin));
        connect(well, &ColorWell::ColorChanged, this,
                [this, i](const QColor &color) { m_tempUIColors[i] = ColorText::color2string(color); });
        ColorWells << well;
    }
    connect(CheckUIColors, &QCheckBox::toggled, this, &PropertieWindow::CheckUIColors_Action);
}

// Writes the switch into the skin at once and, through the group, enables or disables every well.
void PropertieWindow::CheckUIColors_Action(bool on)
{
    m_document.skin().isSkinUIColors = on;
    GroupBox1->setEnabled(on);
}

void PropertieWindow::okPressed()
{
    // validate runs before textsFit; if either fails, the dialog stays open and nothing is
    // written.
    if (!validate() || !textsFit())
        return;
    writeToSkin();
    m_document.recordChange(QStringLiteral("Skin Properties"));
    accept();
}

bool PropertieWindow::validate()
{
    const QString comment = SkinComment->toPlainText();
    // Codes 18 to 20 mark an empty author, comment or title, and 21 marks a comment over
    // MaxCommentLength. For example, a 51-character comment gives 21.
    return validateCodes({SkinAuthor->text().isEmpty() ? 18 : 0, comment.isEmpty() ? 19 : 0,
                          SkinTitle->text().isEmpty() ? 20 : 0, comment.size() > MaxCommentLength ? 21 : 0});
}

bool PropertieWindow::textsFit()
{
    FieldText::Checks checks;
    checks.text(QStringLiteral("Skin Name:"), SkinTitle->text());
    checks.text(QStringLiteral("Skin Author:"), SkinAuthor->text());
    checks.text(QStringLiteral("Skin Comment:"), SkinComment->toPlainText());
    return checks.report(m_prompts);
}

void PropertieWindow::writeToSkin()
{
    Skin &skin = m_document.skin();
    skin.SkinTitle = SkinTitle->text().toLatin1();
    skin.SkinAuthor = SkinAuthor->text().toLatin1();
    skin.SkinComment = SkinComment->toPlainText().toLatin1();
    if (!skin.isSkinUIColors)
        return; // the colours stay as they were; the skin file leaves them out
    // An empty entry takes its row's fallback from MenuColors; any other entry is stored as
    // chosen.
    for (int i = 0; i < Skin::UIColorCount; ++i) {
        const QByteArray chosen = m_tempUIColors.value(i);
        skin.SkinUIColors[i] = chosen.isEmpty() ? QByteArray(MenuColors[i].fallback) : chosen;
    }
}

// Only the switch needs undoing, because the texts and colours reach the skin only in writeToSkin.
void PropertieWindow::takeBack()
{
    m_document.skin().isSkinUIColors = m_tempIsSkinUIColors;
}
