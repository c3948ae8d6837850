/*
 * Edits the page that is active when the dialog opens, using three controls laid out at fixed
 * pixel positions. The mode and background accessors read and write the skin's per-page lists at
 * index m_page, so a menu change or a picked picture alters the skin before OK is pressed.
 * okPressed first measures the stored picture, then checks the required fields, checks the
 * picture's size against the current mode, and checks the name's text; only after all of these
 * does it write the name and record the change. takeBack, reached through the base reject,
 * restores the mode and background read at construction.
 */
#include "pageprefwindow.h"

#include "document/fieldtext.h"
#include "document/hostfile.h"
#include "document/pictureimport.h"
#include "document/skindocument.h"
#include "document/skinpaths.h"
#include "document/skinpicture.h"
#include "document/validation.h"
#include "filenamelabel.h"
#include "widgets/layoutfont.h"
#include "widgets/namedcombobox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The mode menu's positions are the stored modes.
const QList<QByteArray> Modes = {"0", "1", "2"};

// A mode the menu does not know (a skin file may hold one) shows as "Normal mode".
int modePosition(const QByteArray &mode)
{
    // indexOf gives -1 for a mode outside Modes, and qMax turns that into position 0. For example,
    // "2" gives 2, while "7" or an empty value gives 0.
    return qMax(0, int(Modes.indexOf(mode)));
}

}

// Members initialise in declaration order, so m_page is set before mode() and background() run;
// m_foundMode and m_foundBackground therefore hold this page's entries, which Cancel restores.
PagePrefWindow::PagePrefWindow(SkinDocument &document, Prompts &prompts, QWidget *parent)
    : PropertyDialog(document, prompts, QStringLiteral("Page Properties"), QSize(332, 149), parent)
    , m_page(document.ActivePage())
    , m_foundMode(mode())
    , m_foundBackground(background())
{
    setFont(layoutFont(12));

    // Every control gets a fixed geometry in dialog pixels, inside the 332x149 size passed to the
    // base.
    PageName = new QLineEdit(this);
    PageName->setObjectName(QStringLiteral("PageName"));
    PageName->setGeometry(122, 14, 190, 22);
    // caption also makes the field the label's buddy and sets the field's accessible name to the
    // text without its colon, here "Name".
    caption(QStringLiteral("Name:"), PageName, this)->setGeometry(20, 14, 100, 20);

    PopupFullScreen = new NamedComboBox(QStringLiteral("Fullscreen"), this);
    PopupFullScreen->setObjectName(QStringLiteral("PopupFullScreen"));
    PopupFullScreen->setGeometry(122, 48, 190, 20);
    PopupFullScreen->addItems({QStringLiteral("Normal mode"), QStringLiteral("Full screen"),
                               QStringLiteral("Complete screen")});
    caption(QStringLiteral("Fullscreen:"), PopupFullScreen, this)->setGeometry(20, 46, 100, 20);

    BackgroundText = new FileNameLabel(this);
    BackgroundText->setObjectName(QStringLiteral("BackgroundText"));
    BackgroundText->setGeometry(122, 80, 156, 18);
    caption(QStringLiteral("Background:"), BackgroundText, this)->setGeometry(20, 78, 80, 20);

    ButtonOpen = new QPushButton(QStringLiteral("..."), this);
    ButtonOpen->setObjectName(QStringLiteral("ButtonOpen"));
    ButtonOpen->setAccessibleName(QStringLiteral("Choose Background"));
    ButtonOpen->setAutoDefault(false);
    ButtonOpen->setGeometry(290, 78, 22, 22);

    // placeButtons wires Cancel to reject, which calls takeBack, and wires OK to okPressed.
    placeButtons(QRect(132, 112, 93, 20), QRect(243, 112, 69, 20));

    // The name travels as Latin-1 both ways: it is read here and written back with toLatin1 on OK.
    PageName->setText(QString::fromLatin1(m_document.skin().PageProperties.value(m_page).Name));
    // For an unknown stored mode such as "7", the menu shows position 0, and the explicit call
    // that follows then writes "0" into the skin.
    PopupFullScreen->setCurrentIndex(modePosition(m_foundMode));
    // The first selection counts as a choice: the page shows the mode the menu shows.
    PopupFullScreen_Change(PopupFullScreen->currentIndex());
    BackgroundText->setText(PictureImport::GetFileNameFromPath(m_foundBackground));

    // The handler is connected only after the initial selection, so setCurrentIndex above does not
    // reach PopupFullScreen_Change a second time.
    connect(PopupFullScreen, &QComboBox::currentIndexChanged, this, &PagePrefWindow::PopupFullScreen_Change);
    connect(ButtonOpen, &QPushButton::clicked, this, &PagePrefWindow::ButtonOpen_Action);
}

// QList::value with a default maps any position outside 0..2, such as -1 from a cleared menu, to
// Modes.first(), which is "0".
void PagePrefWindow::PopupFullScreen_Change(int position)
{
    setMode(Modes.value(position, Modes.first()));
}

// The mode is read once before the chooser opens and captured by reference, so each candidate
// picture is judged for an exact size match against the page's current mode.
void PagePrefWindow::ButtonOpen_Action()
{
    const QByteArray pageMode = mode();
    const PictureImport::Choice choice = PictureImport::choosePicture(
        m_document.skin().AbsolutPathToSkin, m_prompts, [&](QSize size) {
            return Validation::checkBackgroundDimensions(size.width(), size.height(), QStringLiteral("exact"),
                                                         pageMode, m_prompts);
        });
    // The reference and the chosen flag are handled separately: the skin takes any non-empty
    // reference, while the label changes only when chosen is set.
    if (!choice.reference.isEmpty())
        setBackground(choice.reference);
    if (choice.chosen)
        BackgroundText->setText(PictureImport::GetFileNameFromPath(background()));
}

// The checks run in order, and the first refusal returns with the dialog still open; only when all
// of them pass are the name written and the change recorded.
void PagePrefWindow::okPressed()
{
    // The picture is measured first, so a missing or unreadable file has already been reported and
    // ends OK here, before any empty-field codes are checked.
    const std::optional<QSize> size = storedBackgroundSize();
    if (!size)
        return;
    // A zero means the field is filled. A non-zero code (17 for an empty name, 16 for an empty
    // background label) makes validateCodes report the list and refuse.
    if (!validateCodes({PageName->text().isEmpty() ? 17 : 0, BackgroundText->text().isEmpty() ? 16 : 0}))
        return;
    // The mode may have changed since the picture was chosen.
    if (!Validation::checkBackgroundDimensions(size->width(), size->height(), QStringLiteral("exact"), mode(),
                                               m_prompts))
        return;
    // namesFit hands the name to FieldText::Checks, which reports any problem through m_prompts.
    if (!namesFit())
        return;
    // This uses the same bounds guard as setMode and setBackground: a page index outside the list
    // writes nothing.
    if (m_page >= 0 && m_page < m_document.skin().PageProperties.size())
        m_document.skin().PageProperties[m_page].Name = PageName->text().toLatin1();
    // The change is named by whether the document marks this page as newly added.
    m_document.recordChange(m_document.newPage() ? QStringLiteral("Add Page") : QStringLiteral("Page Properties"));
    accept();
}

// The file is read fresh rather than trusting the label: the reference is resolved against the
// skin's folder with SkinPaths::hostPath, checked for existence, then read with SkinPicture::read.
std::optional<QSize> PagePrefWindow::storedBackgroundSize()
{
    const QByteArray reference = background();
    // An empty reference is not an error at this point; a default QSize is returned and okPressed
    // goes on to its field checks.
    if (reference.isEmpty())
        return QSize();
    const QString path = SkinPaths::hostPath(m_document.skin().AbsolutPathToSkin, reference);
    if (!HostFile::status(path).exists) {
        Validation::ErrorMessage(QStringLiteral("This image is missing:"), QString::fromLatin1(reference), m_prompts);
        return std::nullopt;
    }
    QImage picture;
    const Result read = SkinPicture::read(path, picture);
    if (!read.ok()) {
        Validation::ErrorMessage(read.heading(), read.text(), m_prompts);
        return std::nullopt;
    }
    return picture.size();
}

bool PagePrefWindow::namesFit()
{
    FieldText::Checks checks;
    checks.text(QStringLiteral("Name:"), PageName->text());
    return checks.report(m_prompts);
}

// This is called from PropertyDialog::reject. The name needs no restoring because it is written
// only on OK, and takeBackNewPlane runs only for a page the document marks as new.
void PagePrefWindow::takeBack()
{
    setMode(m_foundMode);
    setBackground(m_foundBackground);
    if (m_document.newPage())
        m_document.takeBackNewPlane(Surface::Page);
}

// FullscreenProperties is a QList<QByteArray>, so value() returns an empty array when m_page is
// out of range.
QByteArray PagePrefWindow::mode() const
{
    return m_document.skin().FullscreenProperties.value(m_page);
}

QByteArray PagePrefWindow::background() const
{
    return m_document.skin().BackgroundProperties.value(m_page);
}

// A write happens only inside the list's bounds; a page the list does not cover is left silently
// unchanged.
void PagePrefWindow::setMode(const QByteArray &mode)
{
    QList<QByteArray> &modes = m_document.skin().FullscreenProperties;
    if (m_page >= 0 && m_page < modes.size())
        modes[m_page] = mode;
}

void PagePrefWindow::setBackground(const QByteArray &reference)
{
    QList<QByteArray> &backgrounds = m_document.skin().BackgroundProperties;
    if (m_page >= 0 && m_page < backgrounds.size())
        backgrounds[m_page] = reference;
}
