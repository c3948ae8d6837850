/*
 * A fixed-width navigator dock beside the editor with two tabs: Skin lists the pages or popups
 * chosen in a combo box, and Elements lists the elements of the active page or popup for one
 * element kind. User actions in its lists and buttons are passed to SkinDocument as active page,
 * selection, additions and removals, while the document's signals bring the lists back in line.
 * QSignalBlockers and the m_following flag keep these two directions from echoing into each other.
 * Controls are placed by fixed coordinates given at the smallest height; the lists grow with the
 * drawer, whose height follows the zoom. Dialogs are only requested through signals, and element
 * thumbnails are cached in m_thumbnails until the skin is replaced.
 */
#include "drawer1.h"

#include "document/mapping.h"
#include "document/phonescreen.h"
#include "document/picturefile.h"
#include "document/prompts.h"
#include "document/skindocument.h"
#include "document/skinedits.h"
#include "document/skinpaths.h"
#include "document/validation.h"
#include "widgets/layoutfont.h"
#include "widgets/namedcombobox.h"
#include "widgets/viewoptions.h"

#include <QCursor>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>

#include <cmath>

namespace {

// The fixed layout is given at the drawer's smallest height.
constexpr int SmallestHeight = 280;
constexpr int TabTop = 4;
constexpr int TabWidth = 160;
// The drawer is this many pixels shorter than the phone screen at the current zoom.
constexpr int ShorterThanEditor = 40;
constexpr int ItemRowHeight = 18;
constexpr int ElementRowHeight = 22;
// Thumbnails are scaled to this height; wider pictures keep their proportion up to the icon width
// set in the constructor.
constexpr int ThumbnailHeight = 20;
// More rows than these show a vertical scroll bar.
constexpr int ItemRowsWithoutScrollBar = 10;
constexpr int ElementRowsWithoutScrollBar = 9;

// These are the indexes of the tab bar and of the Pages or Popups combo, in the order the
// constructor adds them.
enum Tab { SkinTab = 0, ElementsTab = 1 };
enum Choice { PagesChosen = 0, PopupsChosen = 1 };

// These menu texts also identify the choice again in ContextualMenuAdd_Action, which compares them
// ignoring case.
const QString AddPage = QStringLiteral("Add Page");
const QString AddPopup = QStringLiteral("Add Popup");

// The frame of a tab panel under the tab bar.
class TabPane : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Only the frame primitive is drawn; the panels placed inside it paint their own contents.
    // RoundedNorth matches the tab bar sitting above it.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        frame.shape = QTabBar::RoundedNorth;
        painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
    }
};

// Rows of one height, whatever the font.
class RowHeightDelegate : public QStyledItemDelegate
{
public:
    RowHeightDelegate(int height, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_height(height)
    {
    }
    // The style's width is kept and only the height is replaced, so every row has the same height
    // as uniform item sizes expect.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_height);
    }

private:
    int m_height;
};

// Builds a single-selection list with no horizontal scroll bar; long texts are cut with an
// ellipsis on the right.
QListWidget *makeList(int rowHeight, const QString &accessibleName, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setAccessibleName(accessibleName);
    list->setItemDelegate(new RowHeightDelegate(rowHeight, list));
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Rows fill the list to its edge: ten page rows of 18 pixels fit its 180 exactly.
    list->setFrameShape(QFrame::NoFrame);
    list->setTextElideMode(Qt::ElideRight);
    return list;
}

// Buttons start disabled; setGUI enables Add, and setButtons enables Remove and Properties.
QToolButton *makeButton(const QString &name, const QString &icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(QIcon(icon));
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setEnabled(false);
    return button;
}

// Beyond a number of rows the scroll bar stays, so that the list does not jump as rows
// come and go; below it one shows only when the rows do not fit, so that no row is
// ever out of reach.
void showScrollBarAbove(QListWidget *list, int rowsWithout)
{
    // For example, 11 page rows exceed 10, so the bar is always on; with 10 rows it shows only if
    // needed.
    list->setVerticalScrollBarPolicy(list->count() > rowsWithout ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

// The row text of a picture: the file's own name without ".bmp" when it can be read,
// otherwise the reference as stored.
QString pictureRowText(const QString &hostPath, const QByteArray &stored, bool readable)
{
    if (!readable)
        return QString::fromLatin1(stored);
    QString name = QFileInfo(hostPath).fileName();
    // The first ".bmp" is found in any letter case, so "Logo.BMP" becomes "Logo"; its four
    // characters are removed.
    const int extension = int(name.indexOf(QLatin1String(".bmp"), 0, Qt::CaseInsensitive));
    if (extension >= 0)
        name.remove(extension, 4);
    return name;
}

} // namespace

// The widgets are built, sized for the current zoom and wired to the document. The tab bar, combo
// and Add button stay disabled until setGUI is called.
Drawer1::Drawer1(SkinDocument &document, ViewOptions &view, Prompts &prompts, QWidget *parent)
    : QDockWidget(parent)
    , m_document(document)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("Drawer1"));
    setWindowTitle(QStringLiteral("Navigator"));
    // Attached to the editor for good: no title bar to drag it away or close it by.
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setTitleBarWidget(new QWidget(this));
    auto *content = new QWidget(this);
    content->setFont(layoutFont(12));
    setWidget(content);

    TabSkin = new QTabBar(content);
    TabSkin->addTab(QStringLiteral("Skin"));
    TabSkin->addTab(QStringLiteral("Elements"));
    TabSkin->setExpanding(true);
    // A skin must be shown before the tabs can be switched; setGUI enables the tab bar.
    TabSkin->setEnabled(false);
    auto *pane = new TabPane(content);
    pane->setObjectName(QStringLiteral("TabPane"));
    // Both panels share one frame; showTab switches between them by visibility alone.
    m_skinPanel = new QWidget(pane);
    m_elementsPanel = new QWidget(pane);

    PopupMenuItems = new NamedComboBox(QStringLiteral("Pages or Popups"), m_skinPanel);
    PopupMenuItems->addItems({QStringLiteral("Pages"), QStringLiteral("Popups")});
    PopupMenuItems->setEnabled(false);
    TableItems = makeList(ItemRowHeight, QStringLiteral("Pages"), m_skinPanel);
    PopupElements = new NamedComboBox(QStringLiteral("Element Kind"), m_elementsPanel);
    // A caption's index in this combo is the position passed to ElementKinds::atDrawerFilter,
    // together with the chosen surface.
    PopupElements->addItems(ElementKinds::drawerCaptions());
    TableElements = makeList(ElementRowHeight, QStringLiteral("Elements"), m_elementsPanel);
    // The icon box is as wide as the tab panel and as tall as a thumbnail.
    TableElements->setIconSize(QSize(TabWidth, ThumbnailHeight));

    AddButton = makeButton(QStringLiteral("Add"), QStringLiteral(":/images/Add.png"), content);
    RemoveButton = makeButton(QStringLiteral("Remove"), QStringLiteral(":/images/Remove.png"), content);
    PrefButton = makeButton(QStringLiteral("Properties"), QStringLiteral(":/images/Action.png"), content);

    setHeight(heightForZoom(view.ZoomFaktor()));
    showTab(SkinTab);

    // The lambdas drop the signals' arguments; each handler reads the current state back from its
    // widgets.
    connect(TabSkin, &QTabBar::currentChanged, this, [this] { TabSkin_Change(); });
    connect(PopupMenuItems, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { PopupMenuItems_Change(); });
    connect(TableItems, &QListWidget::itemSelectionChanged, this, [this] { TableItems_Change(); });
    connect(PopupElements, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { PopupElements_Change(); });
    connect(TableElements, &QListWidget::itemSelectionChanged, this, [this] { TableElements_Change(); });
    connect(TableElements, &QListWidget::itemDoubleClicked, this, [this] { TableElements_DoubleClick(); });
    connect(AddButton, &QToolButton::clicked, this, [this] { AddButton_Action(); });
    connect(RemoveButton, &QToolButton::clicked, this, [this] { RemoveButton_Action(); });
    connect(PrefButton, &QToolButton::clicked, this, [this] { PrefButton_Action(); });

    // The cached thumbnails belong to the replaced skin's pictures.
    connect(&m_document, &SkinDocument::skinReplaced, this, [this] { m_thumbnails.clear(); });
    connect(&m_document, &SkinDocument::selectionChanged, this, &Drawer1::followSelection);
    connect(&m_document, &SkinDocument::activePageChanged, this, &Drawer1::followActivePage);
    connect(&m_document, &SkinDocument::popupModeChanged, this, &Drawer1::followPopupMode);
    connect(&m_document, &SkinDocument::skinRestored, this, &Drawer1::followRestoredSkin);
    // What is shown changed: a paste or a removal may have changed the elements listed.
    connect(&m_document, &SkinDocument::rebuildRequested, this, [this] {
        // On the Skin tab nothing is listed now; TabSkin_Change filters again when the Elements
        // tab is chosen.
        if (TabSkin->currentIndex() == ElementsTab) {
            filterElements();
            followSelection();
        }
    });
    // A zoom change resizes the drawer along with the editor.
    connect(&view, &ViewOptions::zoomChanged, this, [this](double zoom) { setHeight(heightForZoom(zoom)); });
}

int Drawer1::heightForZoom(double zoom)
{
    // The screen height times the zoom is rounded to the nearest pixel, then ShorterThanEditor
    // pixels are taken off.
    return int(std::lround(PhoneScreen::Height * zoom)) - ShorterThanEditor;
}

QSize Drawer1::thumbnailSize(QSize picture)
{
    // Pictures no taller than a thumbnail, including empty ones, keep their own size.
    if (picture.height() <= ThumbnailHeight)
        return picture;
    // A whole percentage, truncated before it is applied.
    const int percent = int(double(ThumbnailHeight) / (double(picture.height()) / 100.0));
    const int width = int(double(picture.width()) / 100.0 * percent);
    // A picture of 1x500 gives 4 percent and a width of int(0.04) = 0, so it gets no thumbnail;
    // listElements then leaves its row without an icon.
    if (width <= 0)
        return {};
    return QSize(width, ThumbnailHeight);
}

void Drawer1::setHeight(int height)
{
    // Both dimensions are fixed, so the drawer cannot be resized by hand.
    setFixedSize(Width, height);
    // Also while hidden, when the resize event waits for the drawer to be shown.
    placeControls();
}

void Drawer1::resizeEvent(QResizeEvent *event)
{
    // The controls are placed again once Qt applies the new size.
    QDockWidget::resizeEvent(event);
    placeControls();
}

// The places of the fixed layout; the tab panel and the lists grow with the drawer,
// the buttons stay at its bottom.
void Drawer1::placeControls()
{
    // This is zero at the smallest height. A smaller drawer makes it negative and shortens the
    // panel and the lists.
    const int grown = height() - SmallestHeight;
    // The tab bar's height depends on the style and the font, so the positions below it are worked
    // out from it.
    const int tabBarHeight = TabSkin->sizeHint().height();
    TabSkin->setGeometry(0, TabTop, TabWidth, tabBarHeight);
    // The panel's frame runs on under the tab bar's lower edge.
    const int paneTop = TabTop + tabBarHeight - 1;
    QWidget *pane = m_skinPanel->parentWidget();
    // The panel's bottom stays at drawer y 250 plus the growth, so its height is that bottom minus
    // paneTop.
    pane->setGeometry(0, paneTop, TabWidth, TabTop + 246 + grown - paneTop);
    for (QWidget *panel : {m_skinPanel, m_elementsPanel})
        panel->setGeometry(pane->rect());
    // Given in the drawer's coordinates, placed in the panel's.
    const auto onPanel = [&](QWidget *control, int x, int y, int width, int height) {
        // For example, with a 24-pixel tab bar paneTop is 27, and the combo at drawer y 36 lands
        // at panel y 9. The clamp keeps every control at least 2 pixels below the panel's top.
        control->setGeometry(x, qMax(2, y - paneTop), width, height);
    };
    // The two combos take the same place, each on its own panel.
    onPanel(PopupMenuItems, 5, 36, 150, 20);
    onPanel(PopupElements, 5, 36, 150, 20);
    onPanel(TableItems, 5, 63, 150, 180 + grown);
    onPanel(TableElements, 5, 63, 150, 180 + grown);
    // The buttons sit on the content widget below the panel, whose bottom is at 250 plus the
    // growth; Remove overlaps Add by one pixel.
    AddButton->setGeometry(0, 255 + grown, 30, 22);
    RemoveButton->setGeometry(29, 255 + grown, 23, 22);
    PrefButton->setGeometry(57, 255 + grown, 26, 22);
}

bool Drawer1::isPopupsChosen() const
{
    return PopupMenuItems->currentIndex() == PopupsChosen;
}

Surface Drawer1::chosenSurface() const
{
    return isPopupsChosen() ? Surface::Popup : Surface::Page;
}

const ElementKind *Drawer1::filterKind() const
{
    // This may return null when the combo's position has no kind for the chosen surface; callers
    // check for that.
    return ElementKinds::atDrawerFilter(chosenSurface(), PopupElements->currentIndex());
}

void Drawer1::showTab(int tab)
{
    // The tab bar's index is left alone; callers that change it block its signal or have just read
    // it.
    m_skinPanel->setVisible(tab == SkinTab);
    m_elementsPanel->setVisible(tab == ElementsTab);
}

void Drawer1::selectRow(QListWidget *list, int row)
{
    // The blocker keeps a selection set by code from reaching the handlers, which would write it
    // back to the document. A row of -1 or one out of range only clears the selection.
    const QSignalBlocker blocker(list);
    list->clearSelection();
    if (row >= 0 && row < list->count()) {
        list->setCurrentRow(row);
        list->item(row)->setSelected(true);
    }
}

// addRow stored the slot under Qt::UserRole. A missing row gives -1.
int Drawer1::slotOfRow(int row) const
{
    const QListWidgetItem *item = TableElements->item(row);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

int Drawer1::rowOfSlot(int slot) const
{
    // The search is linear and returns -1 when the slot is not listed, for example a new element
    // before the list is filtered again.
    for (int row = 0; row < TableElements->count(); ++row) {
        if (slotOfRow(row) == slot)
            return row;
    }
    return -1;
}

// --- filling

QStringList Drawer1::itemTexts(bool popups) const
{
    // There is one text per page or popup, in index order; TableItems_Change relies on the row
    // number being the page or popup index.
    const Skin &skin = m_document.skin();
    const Surface surface = popups ? Surface::Popup : Surface::Page;
    const QList<PageRow> &rows = skin.rows(surface);
    const QList<bool> &missing = skin.loadingErrors(surface);
    QStringList texts;
    for (int i = 0; i < rows.size(); ++i) {
        // A popup without a name goes by its file.
        const QByteArray &name = popups && rows.at(i).Name.isEmpty() ? rows.at(i).File : rows.at(i).Name;
        // Rows whose loading-error flag is set are marked " !!!"; value(i) gives false past the
        // end of the flags.
        texts << QString::fromLatin1(name) + (missing.value(i) ? QStringLiteral(" !!!") : QString());
    }
    return texts;
}

// Only "Pages" or "PopUp" fill the list, ignoring case; any other kind empties it.
// TableItems_Change is called afterwards either way, so the document learns the selected row. The
// result is always true.
bool Drawer1::fillTableItems(const QString &kind)
{
    const bool pages = kind.compare(QLatin1String("Pages"), Qt::CaseInsensitive) == 0;
    const bool popups = kind.compare(QLatin1String("PopUp"), Qt::CaseInsensitive) == 0;
    if (pages || popups) {
        listItems(popups);
    } else {
        const QSignalBlocker blocker(TableItems);
        TableItems->clear();
    }
    TableItems_Change();
    return true;
}

void Drawer1::listItems(bool popups)
{
    {
        // Clearing and adding rows would otherwise emit selection changes halfway through the
        // fill.
        const QSignalBlocker blocker(TableItems);
        TableItems->clear();
        TableItems->addItems(itemTexts(popups));
        TableItems->setAccessibleName(popups ? QStringLiteral("Popups") : QStringLiteral("Pages"));
    }
    // The scroll bar policy depends on the count, so it is set after the rows are added.
    showScrollBarAbove(TableItems, ItemRowsWithoutScrollBar);
    // An empty list gets no selection.
    if (TableItems->count() > 0)
        selectActiveItem(popups);
}

bool Drawer1::fillTableItems(Surface surface)
{
    return fillTableItems(surface == Surface::Page ? QStringLiteral("Pages") : QStringLiteral("PopUp"));
}

void Drawer1::selectActiveItem(bool popups)
{
    const int active = popups ? m_document.ActivePopup() : m_document.ActivePage();
    // An active index out of range falls back to the first row; for example -1 with 3 rows selects
    // row 0.
    selectRow(TableItems, active >= 0 && active < TableItems->count() ? active : 0);
}

// The list is emptied, then filled by the form of the filter kind; with no kind it stays empty.
// Selection is lost, and callers such as followSelection select the row again.
bool Drawer1::filterElements()
{
    {
        const QSignalBlocker blocker(TableElements);
        TableElements->clear();
    }
    if (const ElementKind *kind = filterKind()) {
        switch (kind->form) {
        case ElementForm::Label:
            listLabelElements(*kind);
            break;
        case ElementForm::Today:
            listTodayElements(*kind);
            break;
        default:
            listElements(*kind);
            break;
        }
    }
    showScrollBarAbove(TableElements, ElementRowsWithoutScrollBar);
    setButtons();
    return true;
}

namespace {

// Calls add(slot, value) for every slot of the active page or popup whose listed column
// is set; false when the table has no plane at all.
template<typename Add>
bool forEachListed(const SkinDocument &document, const ElementKind &kind, Add add)
{
    // Slots may be unused between set ones, so rows and slots differ: if slots 0 and 2 are set,
    // rows 0 and 1 carry slots 0 and 2.
    const ElementTable &table = document.skin().table(kind);
    if (table.planeCount() == 0)
        return false;
    // Elements are always listed from the document's active page index, whichever surface is
    // chosen.
    const int plane = document.getActivePage();
    for (int slot = 0; slot < table.slotCount(); ++slot) {
        const QByteArray listed = table.value(plane, slot, kind.listedWhenSet);
        if (!listed.isEmpty())
            add(slot, listed);
    }
    return true;
}

QListWidgetItem *addRow(QListWidget *list, const QString &text, int slot)
{
    auto *item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, slot);
    return item;
}

} // namespace

bool Drawer1::listElements(const ElementKind &kind)
{
    // Each row shows a picture's file name and, when the picture can be read, a thumbnail of it.
    const QString folder = m_document.skin().AbsolutPathToSkin;
    return forEachListed(m_document, kind, [&](int slot, const QByteArray &picture) {
        const QString path = SkinPaths::hostPath(folder, picture);
        QImage image;
        QByteArray version;
        const bool readable =
            m_document.pictures().read(folder, picture, image, &version) == PictureFile::Problem::None;
        QListWidgetItem *item = addRow(TableElements, pictureRowText(path, picture, readable), slot);
        const QSize size = readable ? thumbnailSize(image.size()) : QSize();
        if (size.isEmpty())
            return;
        // A picture too fresh to be trusted later has no version: its thumbnail is not kept.
        QByteArray key;
        if (!version.isEmpty()) {
            // The cache key joins the thumbnail's width, height and the picture's version, so the
            // same picture at another size is a separate entry.
            PixmapCache::appendNumber(key, size.width());
            PixmapCache::appendNumber(key, size.height());
            PixmapCache::appendPart(key, version);
        }
        // The factory runs only when the cache needs it, and it stretches the image exactly to the
        // computed size.
        item->setIcon(m_thumbnails.get(key, [&] {
            return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }));
    });
}

// The row text is built from the label's type and text columns; the listed column's value is only
// used to find the set slots.
bool Drawer1::listLabelElements(const ElementKind &kind)
{
    const ElementTable &table = m_document.skin().table(kind);
    const int plane = m_document.getActivePage();
    return forEachListed(m_document, kind, [&](int slot, const QByteArray &) {
        const QByteArray text = Mapping::mappLabel(table.value(plane, slot, LabelColumn::LabelType),
                                                   table.value(plane, slot, LabelColumn::LabelText));
        addRow(TableElements, QString::fromLatin1(text), slot);
    });
}

// Rows are named by their slot, for example "Today 3".
bool Drawer1::listTodayElements(const ElementKind &kind)
{
    return forEachListed(m_document, kind, [&](int slot, const QByteArray &) {
        addRow(TableElements, QStringLiteral("Today ") + QString::number(slot), slot);
    });
}

// Remove and Properties are enabled together. On the Elements tab a row must be selected; on the
// Skin tab the chosen counter must be zero or more, since a negative counter goes with no pages or
// popups. Add is not touched here.
bool Drawer1::setButtons()
{
    bool enabled = false;
    if (TabSkin->currentIndex() == ElementsTab)
        enabled = TableElements->count() > 0 && !TableElements->selectedItems().isEmpty();
    else if (isPopupsChosen())
        enabled = m_document.skin().popupCounter() >= 0;
    else
        enabled = m_document.skin().pageCounter() >= 0;
    RemoveButton->setEnabled(enabled);
    PrefButton->setEnabled(enabled);
    return true;
}

bool Drawer1::setGUI()
{
    // These controls are only ever enabled here, never disabled again.
    PopupMenuItems->setEnabled(true);
    AddButton->setEnabled(true);
    TabSkin->setEnabled(true);
    return true;
}

// This shows a freshly loaded skin: it switches to the Skin tab and chooses Popups only when the
// skin has popups but no pages. The blockers hold back the handlers until the document's popup
// mode and active surface have been set in the order they need.
void Drawer1::showSkin()
{
    {
        const QSignalBlocker tabs(TabSkin);
        TabSkin->setCurrentIndex(SkinTab);
    }
    showTab(SkinTab);
    const Skin &skin = m_document.skin();
    // For example, a pageCounter of -1 with a popupCounter of 0 chooses popups.
    const bool popupsOnly = skin.pageCounter() < 0 && skin.popupCounter() >= 0;
    {
        const QSignalBlocker choice(PopupMenuItems);
        PopupMenuItems->setCurrentIndex(popupsOnly ? PopupsChosen : PagesChosen);
    }
    m_document.setPopupMode(popupsOnly);
    m_document.setActiveSurface(chosenSurface());
    fillTableItems(popupsOnly ? Surface::Popup : Surface::Page);
    setGUI();
    setButtons();
}

// Texts are updated in place, keeping the selection and scroll position; if the count changed,
// nothing is done.
void Drawer1::refreshItems()
{
    const QStringList texts = itemTexts(isPopupsChosen());
    if (texts.size() != TableItems->count())
        return;
    for (int row = 0; row < texts.size(); ++row)
        TableItems->item(row)->setText(texts.at(row));
}

// --- handlers

void Drawer1::TabSkin_Change()
{
    // The Elements list may be stale from another page or a removal, so it is filtered again when
    // the tab is entered.
    const int tab = TabSkin->currentIndex();
    showTab(tab);
    if (tab == ElementsTab)
        filterElements();
    setButtons();
}

void Drawer1::PopupMenuItems_Change()
{
    // Before a skin is loaded the combo change has nothing to act on.
    if (!m_document.isSkinLoaded())
        return;
    const bool popups = isPopupsChosen();
    // Leaving popups takes the popup off the editor.
    m_document.setPopupMode(popups);
    m_document.setActiveSurface(chosenSurface());
    fillTableItems(chosenSurface());
}

// The selected row becomes the document's active page or popup, and a rebuild is requested.
void Drawer1::TableItems_Change()
{
    const QList<QListWidgetItem *> selected = TableItems->selectedItems();
    if (selected.isEmpty()) {
        // The selection cannot be cleared: the active page or popup stays chosen.
        if (TableItems->count() > 0) {
            // The blocked selectRow picks a row between 0 and count - 1, so the second call finds
            // a selection and goes no deeper.
            selectActiveItem(isPopupsChosen());
            TableItems_Change();
            return;
        }
    } else {
        const int row = TableItems->row(selected.first());
        const Surface surface = chosenSurface();
        m_document.setActivePage(row, surface);
        m_document.requestRebuild(surface);
    }
    setButtons();
}

void Drawer1::PopupElements_Change()
{
    filterElements();
}

void Drawer1::TableElements_Change()
{
    const QList<QListWidgetItem *> selected = TableElements->selectedItems();
    const ElementKind *kind = filterKind();
    // The flag stays set while the document is told, so if setSelection emits selectionChanged,
    // followSelection returns at once instead of reselecting the row.
    if (!selected.isEmpty() && kind && !m_following) {
        // The row's own slot, which is the row number only while no slot is half empty.
        m_following = true;
        m_document.setSelection(kind->identifierText(), slotOfRow(TableElements->row(selected.first())));
        m_document.initializeElementArr();
        m_following = false;
    }
    setButtons();
}

void Drawer1::TableElements_DoubleClick()
{
    // Only an existing element's dialog is opened here, with adding false.
    if (TabSkin->currentIndex() == ElementsTab && !TableElements->selectedItems().isEmpty())
        openElementDialog(false);
}

void Drawer1::PrefButton_Action()
{
    // On the Elements tab Properties acts as a double click on the selected row.
    if (TabSkin->currentIndex() == ElementsTab) {
        TableElements_DoubleClick();
        return;
    }
    // An existing page or popup: its dialog's Cancel must not take it back.
    if (isPopupsChosen())
        m_document.setNewPopup(false);
    else
        m_document.setNewPage(false);
    openPlaneDialog(chosenSurface());
    // The list shows the name the dialog may have given, and the page or popup as it is now.
    fillTableItems(chosenSurface());
}

void Drawer1::AddButton_Action()
{
    // The Skin tab offers a new page or popup. The Elements tab offers each kind's add caption for
    // the chosen surface, skipping kinds at their per-page limit.
    QStringList rows;
    if (TabSkin->currentIndex() == SkinTab) {
        rows << AddPage << AddPopup;
    } else {
        const Surface surface = chosenSurface();
        const int active = m_document.getActivePage();
        // Elements need a page or popup to hold them.
        if (active >= 0 && active < m_document.skin().rows(surface).size()) {
            // The loop runs until atDrawerFilter returns null for the next position.
            for (int position = 0; const ElementKind *kind = ElementKinds::atDrawerFilter(surface, position);
                 ++position) {
                // A perPage of 0 sets no limit; with a limit of 1 and one element already on the
                // page, the kind is left out.
                if (kind->perPage > 0 && SkinEdits::elementCount(m_document.skin(), *kind, active) >= kind->perPage)
                    continue;
                rows << QString::fromLatin1(kind->addCaption);
            }
        }
    }
    if (rows.isEmpty())
        return;
    const int chosen = m_prompts.chooseFromMenu(rows, QCursor::pos());
    // A dismissed menu gives an index outside the rows, and nothing is done.
    if (chosen >= 0 && chosen < rows.size())
        ContextualMenuAdd_Action(rows.at(chosen));
}

void Drawer1::ContextualMenuAdd_Action(const QString &item)
{
    // Page and popup captions are checked first, then the add captions of the chosen surface's
    // kinds; an unknown text does nothing.
    if (item.compare(AddPage, Qt::CaseInsensitive) == 0) {
        addPlane(Surface::Page);
        return;
    }
    if (item.compare(AddPopup, Qt::CaseInsensitive) == 0) {
        addPlane(Surface::Popup);
        return;
    }
    for (int position = 0; const ElementKind *kind = ElementKinds::atDrawerFilter(chosenSurface(), position);
         ++position) {
        if (item.compare(QLatin1String(kind->addCaption), Qt::CaseInsensitive) == 0) {
            addElement(*kind);
            return;
        }
    }
}

// The combo is switched first without a blocker, so the document's mode and the list follow the
// new surface before the page or popup is added.
void Drawer1::addPlane(Surface surface)
{
    const int choice = surface == Surface::Page ? PagesChosen : PopupsChosen;
    if (PopupMenuItems->currentIndex() != choice)
        PopupMenuItems->setCurrentIndex(choice); // its handler lists them and shows the active one
    // A negative result means no page or popup was added; checkPlaneRoom gives the reason shown.
    if (m_document.addPlane(surface) < 0) {
        const Result room = SkinEdits::checkPlaneRoom(m_document.skin(), surface);
        Validation::ErrorMessage(room.heading(), room.text(), m_prompts);
        return;
    }
    openPlaneDialog(surface);
    // The new one, named, or after a Cancel the first one, listed and shown.
    fillTableItems(surface);
}

void Drawer1::addElement(const ElementKind &kind)
{
    // When no new element can be selected, checkRoom gives the reason for the active page.
    if (!m_document.selectNewElement(kind)) {
        const Result room = SkinEdits::checkRoom(m_document.skin(), kind, m_document.getActivePage());
        Validation::ErrorMessage(room.heading(), room.text(), m_prompts);
        return;
    }
    openElementDialog(true);
}

// The question names what is about to be deleted, and nothing happens without a yes.
void Drawer1::RemoveButton_Action()
{
    QString question;
    if (TabSkin->currentIndex() == ElementsTab)
        question = QStringLiteral("This will delete the Element! Sure?");
    else if (isPopupsChosen())
        question = QStringLiteral("This will delete the Popup! Sure?");
    else
        question = QStringLiteral("This will delete the Page! Sure?");
    if (!m_prompts.confirm(QStringLiteral("Attention\n\n") + question))
        return;

    if (TabSkin->currentIndex() == SkinTab) {
        removePlane(chosenSurface());
        return;
    }
    takeOutElement(QStringLiteral("Remove Element"));
}

// The active element must be of a kind on the chosen surface that the drawer lists, and already
// stored.
bool Drawer1::canRemoveElement() const
{
    const ElementKind *kind = ElementKinds::find(m_document.ActiveElement());
    return kind && kind->surface == chosenSurface() && kind->drawerFilter >= 0
        && m_document.isSelectedElementStored();
}

// Unlike RemoveButton_Action, this checks canRemoveElement before it asks.
void Drawer1::removeElement()
{
    if (!canRemoveElement()
        || !m_prompts.confirm(QStringLiteral("Attention\n\nThis will delete the Element! Sure?")))
        return;
    takeOutElement(QStringLiteral("Remove Element"));
}

void Drawer1::takeOutElement(const QString &action)
{
    const Surface surface = chosenSurface();
    // The action text is passed on to the document with the removal.
    m_document.removeSelectedElement(surface, action);
    // Rebuilt whatever was removed, as the element list is.
    m_document.requestRebuild(surface);
    // Filtering again drops the removed row and updates the buttons.
    filterElements();
}

void Drawer1::removePlane(Surface surface)
{
    // The returned names are the buttons the message below reports.
    const QStringList lostButtons = m_document.removeActivePlane(surface);
    const bool pages = surface == Surface::Page;
    // Refilling lets TableItems_Change make a remaining page or popup active and request a
    // rebuild; with an empty list it selects nothing, hence the explicit rebuild below.
    fillTableItems(surface);
    // With nothing left to choose, nothing of the removed one may stay on screen.
    if (m_document.skin().rows(surface).isEmpty())
        m_document.requestRebuild(surface);
    if (!lostButtons.isEmpty()) {
        Validation::ErrorMessage(
            pages ? QStringLiteral("These buttons showed the removed page:")
                  : QStringLiteral("These buttons showed the removed popup:"),
            lostButtons.join(QLatin1Char('\n')) + QStringLiteral("\n\nThey now show the one that took its number."),
            m_prompts);
    }
}

void Drawer1::openPlaneDialog(Surface surface)
{
    // Once the signal's handlers have returned, both new flags are cleared, whatever the dialog
    // did.
    emit planeDialogRequested(surface);
    m_document.setNewPage(false);
    m_document.setNewPopup(false);
}

void Drawer1::openElementDialog(bool adding)
{
    emit elementDialogRequested(adding);
    // An element added and then cancelled was never stored: no half-chosen kind or slot
    // is left behind for the next Properties.
    const ElementKind *kind = ElementKinds::find(m_document.ActiveElement());
    const int slot = m_document.ActiveCanvasIndex();
    // An added slot whose key column is still empty was not stored, so the selection is cleared.
    if (adding && kind && slot >= 0
        && m_document.skin().table(*kind).value(m_document.getActivePage(), slot, kind->keyColumn()).isEmpty())
        m_document.setSelection(QString(), -1);
}

// --- following the document

void Drawer1::followSelection()
{
    // This skips the document's echo of a selection this drawer is itself setting.
    if (m_following)
        return;
    m_following = true;
    const ElementKind *kind = ElementKinds::find(m_document.ActiveElement());
    const int slot = m_document.ActiveCanvasIndex();
    // Without a selected element, no element row is shown selected.
    if (!kind || slot < 0) {
        selectRow(TableElements, -1);
    } else if (kind->form == ElementForm::Location) {
        TabSkin->setCurrentIndex(SkinTab);
    } else if (kind->surface == chosenSurface()) {
        const bool tabChanges = TabSkin->currentIndex() != ElementsTab;
        const bool filterChanges = PopupElements->currentIndex() != kind->drawerFilter;
        {
            // Their handlers would each list the elements afresh: once is enough.
            const QSignalBlocker tabs(TabSkin);
            const QSignalBlocker filter(PopupElements);
            TabSkin->setCurrentIndex(ElementsTab);
            PopupElements->setCurrentIndex(kind->drawerFilter);
        }
        showTab(ElementsTab);
        // Filtering happens only when needed: the tab or filter changed under the blockers, or the
        // slot is not listed yet, as for a new element.
        if (tabChanges || filterChanges || rowOfSlot(slot) < 0)
            filterElements();
        selectRow(TableElements, rowOfSlot(slot));
    }
    setButtons();
    m_following = false;
}

void Drawer1::followActivePage(Surface surface, int index)
{
    // Only an index on the chosen surface within the list is followed; the blocked selectRow does
    // not echo it back.
    if (surface == chosenSurface() && index >= 0 && index < TableItems->count())
        selectRow(TableItems, index);
}

void Drawer1::followRestoredSkin()
{
    // The whole list is rebuilt for the chosen surface, and listItems selects the active one.
    listItems(isPopupsChosen());
    setButtons();
}

void Drawer1::followPopupMode(bool popupMode)
{
    // The blocker keeps PopupMenuItems_Change from calling setPopupMode back; the list is not
    // refilled here.
    const QSignalBlocker blocker(PopupMenuItems);
    PopupMenuItems->setCurrentIndex(popupMode ? PopupsChosen : PagesChosen);
}
