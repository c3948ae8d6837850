// MainWindow: building the page on the phone view from the skin model.

#include "mainwindow.h"

#include "document/mapping.h"
#include "document/numbertext.h"
#include "document/phonescreen.h"
#include "document/picturefile.h"
#include "document/recordformat.h"
#include "document/skindocument.h"
#include "document/validation.h"
#include "elementcanvas.h"
#include "mystatictext.h"
#include "phoneview.h"
#include "widgets/elementpicture.h"
#include "widgets/viewoptions.h"

int MainWindow::placed(qint64 windowPixels)
{
    // Positions from skin files can be anything; keep them where geometry arithmetic is safe.
    constexpr qint64 limit = 1 << 20;
    // The value is limited to plus or minus 1,048,576 before it is narrowed to int. For example,
    // 5,000,000 becomes 1,048,576.
    return int(qBound<qint64>(-limit, windowPixels, limit));
}

bool MainWindow::PageAction()
{
    // If the skin's page counter is negative, nothing is built and true is still returned.
    if (skin().pageCounter() < 0)
        return true;
    // Updates stay enabled: showing and hiding controls only collects their areas, and the
    // one repaint comes from the event loop once the page is complete. Disabling updates
    // for the rebuild would mark every control of the phone view dirty on its own when
    // updates come back, and Qt then clips each one against every sibling above it.
    deleteAllPageElements();
    m_document.setActiveSurface(Surface::Page);
    hideSelectionCanvas();
    initializeVariables();
    LoadBackground();
    LoadAllPictures();
    LoadAllMaskPictures();
    LoadAllButtons();
    LoadAllMaskButtons();
    LoadAllLockIcons();
    LoadAllTrashIcons();
    LoadAllTodayIndicators();
    LoadLabels();
    LoadToday();
    raisePopupControls();
    reportMissingImages();
    return true;
}

bool MainWindow::deleteAllPageElements()
{
    discardKinds(Surface::Page);
    discard(Background);
    // The pointer is cleared so that no later step reaches the discarded control.
    Background = nullptr;
    return true;
}

void MainWindow::reportMissingImages()
{
    // One message lists every name gathered since missingImages was last cleared.
    if (!missingImages.isEmpty())
        Validation::ErrorMessage(QStringLiteral("These images are missing:"), missingImages.text(), m_prompts);
}

void MainWindow::raisePopupControls()
{
    // The popup background is raised first, then each popup kind's canvases and labels. This puts
    // the whole popup back above page controls that were just created.
    if (PopupBackground)
        PopupBackground->raise();
    // In the order the popup rebuild made them, which is the order of the kinds.
    for (const ElementKind &kind : ElementKinds::all()) {
        if (kind.surface != Surface::Popup)
            continue;
        for (ElementCanvas *canvas : std::as_const(m_canvases[size_t(kind.id)]))
            canvas->raise();
        for (MyStaticText *label : std::as_const(m_labels[size_t(kind.id)]))
            label->raise();
    }
}

MainWindow::DecodedPicture MainWindow::readPicture(const QByteArray &modelPath)
{
    // A name already listed would fail again: a skin may name the same file thousands of times.
    if (modelPath.isEmpty() || missingImages.contains(modelPath))
        return {};
    // A name that decoded before comes from m_decoded without being read again.
    if (const auto decoded = m_decoded.constFind(modelPath); decoded != m_decoded.constEnd())
        return *decoded;
    DecodedPicture picture;
    const PictureFile::Problem problem =
        m_document.pictures().read(skin().AbsolutPathToSkin, modelPath, picture.image, &picture.version);
    // A failing name is listed, so that each later call for it returns an empty picture without
    // reading anything.
    if (problem != PictureFile::Problem::None)
        missingImages.add(modelPath, problem);
    else
        m_decoded.insert(modelPath, picture);
    return picture;
}

MainWindow::DecodedPicture MainWindow::readMask(const QByteArray &modelPath)
{
    if (modelPath.isEmpty() || missingImages.contains(modelPath))
        return {};
    if (const auto decoded = m_decoded.constFind(modelPath); decoded != m_decoded.constEnd())
        return *decoded;
    DecodedPicture mask;
    const PictureFile::Problem problem =
        m_document.pictures().read(skin().AbsolutPathToSkin, modelPath, mask.image, &mask.version);
    // Unlike readPicture, other failures are neither cached nor listed, so the next call for that
    // name reads the file again. The empty image that comes back makes preparedPicture scale the
    // element without a mask.
    if (problem == PictureFile::Problem::None)
        m_decoded.insert(modelPath, mask);
    // Without its mask an element is merely opaque; a mask that leads out of the skin
    // folder or to something other than a file still deserves the user's notice.
    if (problem == PictureFile::Problem::NotAFile || problem == PictureFile::Problem::OutsideSkinFolder)
        missingImages.add(modelPath, problem);
    return mask;
}

QPixmap MainWindow::preparedPicture(const DecodedPicture &picture, const DecodedPicture &mask, QSize fullSize,
                                    QSize shownSize)
{
    const bool masked = !mask.image.isNull();
    QByteArray key;
    // Pictures too fresh to be trusted later have no version: what is made from them is not kept.
    if (!picture.version.isEmpty() && (!masked || !mask.version.isEmpty())) {
        key.reserve(64 + picture.version.size() + mask.version.size());
        key += 'p'; // not "today"
        for (const int side : {fullSize.width(), fullSize.height(), shownSize.width(), shownSize.height()})
            PixmapCache::appendNumber(key, side);
        PixmapCache::appendPart(key, picture.version);
        PixmapCache::appendPart(key, masked ? mask.version : QByteArray());
    }
    return m_prepared.get(key, [&] {
        return QPixmap::fromImage(masked ? ElementPicture::masked(picture.image, mask.image, fullSize, shownSize)
                                         : ElementPicture::scaled(picture.image, fullSize, shownSize));
    });
}

bool MainWindow::LoadBackground()
{
    const int page = m_document.getActivePage();
    Background = new ElementCanvas(QString(), 0, m_phoneView);
    Background->setAccessibleName(QStringLiteral("Background"));
    // The background takes no mouse events, so clicks on it reach the phone view behind it.
    Background->setAttribute(Qt::WA_TransparentForMouseEvents);

    const PhoneScreen::PageArea area = PhoneScreen::pageArea(skin().FullscreenProperties.value(page));
    const int top = zoomed(area.top);
    // The width is the phone's full width and the height is the page area's, both zoomed.
    const QSize size(zoomed(PhoneScreen::Width), zoomed(area.height));

    const DecodedPicture picture = readPicture(skin().BackgroundProperties.value(page));
    // At 100 % the picture is shown as it is, cut off at the page area.
    const QSize full = zoom() > 1 ? size : picture.image.size();
    const QPixmap shown = preparedPicture(picture, {}, full, full.boundedTo(size));
    if (!shown.isNull())
        Background->setPicture(shown);

    Background->setGeometry(0, top, size.width(), size.height());
    Background->show();
    // These borders place page elements and limit their drags. pageArea falls back to the whole
    // view while CanvasBorderRight is 0 or less.
    CanvasBorderTop = top;
    CanvasBorderBottom = top + size.height();
    CanvasBorderRight = size.width();
    return true;
}

MainWindow::Placement MainWindow::pagePlacement() const
{
    // Page elements get no x offset, and their y is counted from the page area's top.
    return {{}, CanvasBorderTop};
}

bool MainWindow::loadPictures(const ElementKind &kind, const Placement &placement)
{
    QList<ElementCanvas *> &list = m_canvases[size_t(kind.id)];
    // The kind's old controls go first. Slots with an empty name or an unreadable picture get no
    // control, so a list index need not match the slot, which each canvas keeps itself.
    discardAll(list);
    const ElementTable &table = skin().table(kind);
    const int plane = m_document.getActivePage();
    // The mask is used only when the kind has a mask column and the view's mask option is on.
    const bool applyMask = kind.maskColumn() >= 0 && m_view.MaskStatus();
    const QSize limit = phoneSize();

    for (int slot = 0; slot < table.slotCount(); ++slot) {
        const QByteArray pictureName = table.value(plane, slot, kind.pictureColumn());
        if (pictureName.isEmpty())
            continue;
        const DecodedPicture picture = readPicture(pictureName);
        if (picture.image.isNull())
            continue;

        auto *canvas = new ElementCanvas(kind.identifierText(), slot, m_phoneView);
        // MainWindow's eventFilter sends the canvas's mouse events to canvasEvent.
        canvas->installEventFilter(this);
        list.append(canvas);
        const QSize full(zoomed(picture.image.width()), zoomed(picture.image.height()));
        // Pictures larger than the phone are clamped, and the clamped size becomes the control's
        // size.
        const QSize shownSize = ElementPicture::clamped(full, limit);
        const DecodedPicture mask = applyMask ? readMask(table.value(plane, slot, kind.maskColumn())) : DecodedPicture();
        canvas->setPicture(preparedPicture(picture, mask, full, shownSize));
        // The y position is zoomed and then shifted by placement.top in 64 bits, before placed
        // limits both coordinates.
        canvas->setGeometry(placed(zoomed(table.value(plane, slot, kind.xColumn()), placement.offsetX)),
                            placed(qint64(zoomed(table.value(plane, slot, kind.yColumn()))) + placement.top),
                            shownSize.width(), shownSize.height());
        canvas->show();
    }
    return true;
}

bool MainWindow::loadLabels(const ElementKind &kind, const Placement &placement)
{
    QList<MyStaticText *> &list = m_labels[size_t(kind.id)];
    discardAll(list);
    const ElementTable &table = skin().table(kind);
    const int plane = m_document.getActivePage();
    const QSize limit = phoneSize();

    for (int slot = 0; slot < table.slotCount(); ++slot) {
        const auto value = [&](int column) { return table.value(plane, slot, column); };
        // A slot with an empty key column is skipped, and other slots stay where they are.
        if (value(kind.keyColumn()).isEmpty())
            continue;
        auto *label = new MyStaticText(kind.identifierText(), slot, m_phoneView);
        label->installEventFilter(this);
        list.append(label);
        // The skin value minus one picks the alignment. 2 gives Centre, 3 gives Right, and any
        // other value, 1 included, gives Left.
        const int align = NumberText::val(value(LabelColumn::Align)) - 1;
        const auto alignment = align == 1   ? MyStaticText::Alignment::Centre
                               : align == 2 ? MyStaticText::Alignment::Right
                                            : MyStaticText::Alignment::Left;
        // The font size is capped at the phone's height. The text is bold only for the exact value
        // "1".
        label->setTextStyle(qMin(zoomed(value(LabelColumn::FontSize)), limit.height()),
                            string2color(value(LabelColumn::Color)), alignment, value(LabelColumn::Bold) == "1");
        const QByteArray text = Mapping::mappLabel(value(LabelColumn::LabelType), value(LabelColumn::LabelText));
        // The mapped bytes are read as Latin-1, one character per byte.
        label->setText(QString::fromLatin1(text));
        const QSize size = ElementPicture::clamped(
            QSize(zoomed(value(LabelColumn::Width)), zoomed(value(LabelColumn::Height))), limit);
        label->setGeometry(placed(zoomed(value(LabelColumn::X), placement.offsetX)),
                           placed(qint64(zoomed(value(LabelColumn::Y))) + placement.top), size.width(),
                           size.height());
        label->show();
    }
    return true;
}

bool MainWindow::LoadAllPictures()
{
    return loadPictures(ElementKinds::get(KindId::Pic), pagePlacement());
}

bool MainWindow::LoadAllMaskPictures()
{
    return loadPictures(ElementKinds::get(KindId::PicM), pagePlacement());
}

bool MainWindow::LoadAllButtons()
{
    return loadPictures(ElementKinds::get(KindId::Bt), pagePlacement());
}

bool MainWindow::LoadAllMaskButtons()
{
    return loadPictures(ElementKinds::get(KindId::BtM), pagePlacement());
}

bool MainWindow::LoadAllLockIcons()
{
    return loadPictures(ElementKinds::get(KindId::Lok), pagePlacement());
}

bool MainWindow::LoadAllTrashIcons()
{
    return loadPictures(ElementKinds::get(KindId::Tra), pagePlacement());
}

bool MainWindow::LoadAllTodayIndicators()
{
    return loadPictures(ElementKinds::get(KindId::ToI), pagePlacement());
}

bool MainWindow::LoadLabels()
{
    return loadLabels(ElementKinds::get(KindId::Lab), pagePlacement());
}

namespace {

// The today view's built-in pictures, drawn in the key colours that the skin's
// colours replace.
QImage builtInPicture(const QString &path)
{
    // Converted to one fixed 32-bit format, which the colouring in ElementPicture::todayView works
    // on.
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

} // namespace

const QImage &MainWindow::todayTop()
{
    // Loaded on first use. A failed load leaves the image null, so each later call tries again.
    if (m_todayTop.isNull())
        m_todayTop = builtInPicture(QStringLiteral(":/images/todayviewoben.png"));
    return m_todayTop;
}

const QImage &MainWindow::todayBottom()
{
    if (m_todayBottom.isNull())
        m_todayBottom = builtInPicture(QStringLiteral(":/images/todayviewunten.png"));
    return m_todayBottom;
}

bool MainWindow::LoadToday()
{
    const ElementKind &kind = ElementKinds::get(KindId::To);
    QList<ElementCanvas *> &list = m_canvases[size_t(kind.id)];
    // One canvas is made for each slot whose key column is not empty. The picture depends on no
    // skin file, so it can be cached without a version.
    discardAll(list);
    const ElementTable &table = skin().table(kind);
    const int plane = m_document.getActivePage();
    for (int slot = 0; slot < table.slotCount(); ++slot) {
        const auto value = [&](int column) { return table.value(plane, slot, column); };
        if (value(kind.keyColumn()).isEmpty())
            continue;
        auto *canvas = new ElementCanvas(kind.identifierText(), slot, m_phoneView);
        canvas->installEventFilter(this);
        list.append(canvas);
        const ElementPicture::TodayColors colors{string2color(value(TodayColumn::TextColor)),
                                                 string2color(value(TodayColumn::SelectedTextColor)),
                                                 string2color(value(TodayColumn::HighlightColor))};
        const int height = NumberText::val(value(TodayColumn::Height));
        const int maxHeight = phoneSize().height();
        // Made from the built-in pictures alone: the colours, height and zoom are all it depends on.
        QByteArray key = "today";
        for (const QColor &colour : {colors.text, colors.selectedText, colors.highlight})
            PixmapCache::appendNumber(key, colour.rgba());
        for (const int number : {height, maxHeight})
            PixmapCache::appendNumber(key, number);
        // The zoom is written with 17 significant digits, so two zooms that differ at all never
        // share a key.
        PixmapCache::appendPart(key, QByteArray::number(zoom(), 'g', 17));
        const QPixmap view = m_prepared.get(key, [&] {
            return QPixmap::fromImage(
                ElementPicture::todayView(todayTop(), todayBottom(), height, zoom(), colors, maxHeight));
        });
        // The skin's y is zoomed and truncated toward zero, then counted from the page top.
        const qint64 top = CanvasBorderTop + qint64(NumberText::val(value(TodayColumn::Y)) * zoom());
        // x is always 0. A null view gives a control of size 0 x 0.
        canvas->setGeometry(0, placed(top), view.width(), view.height());
        if (!view.isNull())
            canvas->setPicture(view);
        canvas->show();
    }
    return true;
}
