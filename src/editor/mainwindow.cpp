/*
 * Builds and drives the editor window. Signals from the document and the view options lead to
 * rebuilds of the phone view's controls. A replaced skin clears every control and the prepared
 * pictures, and a zoom change discards the controls, animates the window to its new size and
 * rebuilds what was shown. Selecting an element hides its canvas behind an outlined,
 * mouse-transparent copy and records where the mouse grabbed it; deinitializeCanvas moves the
 * canvas to the copy's place and writes the position through the document. A single local file
 * dropped on the window is passed on through skinFileDropped once the drop has ended.
 */
#include "mainwindow.h"

#include "document/colortext.h"
#include "document/numbertext.h"
#include "document/recordformat.h"
#include "document/skindocument.h"
#include "elementcanvas.h"
#include "mystatictext.h"
#include "phoneview.h"
#include "widgets/carbondeclares.h"
#include "widgets/viewoptions.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLayout>
#include <QMimeData>

MainWindow::MainWindow(SkinDocument &document, ViewOptions &view, Prompts &prompts, QWidget *parent)
    : QMainWindow(parent)
    , m_document(document)
    , m_view(view)
    , m_prompts(prompts)
    , m_phoneView(new PhoneView(this))
{
    setCentralWidget(m_phoneView);
    // The controls on the phone take no drops, so a file dropped anywhere lands here.
    setAcceptDrops(true);
    // The window's eventFilter sees the phone view's events before the phone view does.
    m_phoneView->installEventFilter(this);
    // A click on the phone takes the keyboard, so that the arrow keys reach the editor.
    m_phoneView->setFocusPolicy(Qt::ClickFocus);
    // The phone view gets its frame and fixed size at the current zoom before anything is built,
    // so windowSizeForZoom later measures the chrome against a phone view of the right size.
    m_phoneView->setFrameZoom(zoom());
    setPhoneViewZoom(zoom());
    updateWindowTitle();

    connect(&m_document, &SkinDocument::skinReplaced, this, [this] {
        m_prepared.clear();
        clearAll();
        updateWindowTitle();
    });
    connect(&m_document, &SkinDocument::modifiedChanged, this,
            [this](bool modified) { CarbonDeclares::SetWindowModified(this, modified); });
    connect(&m_document, &SkinDocument::rebuildRequested, this, &MainWindow::rebuild);
    connect(&m_document, &SkinDocument::skinRestored, this, &MainWindow::dropGestures);
    // Back to pages: the popup leaves the phone.
    connect(&m_document, &SkinDocument::popupModeChanged, this, [this](bool popupMode) {
        if (!popupMode)
            deleteAllPopupElements(true);
    });
    connect(&m_view, &ViewOptions::zoomChanged, this, &MainWindow::applyZoom);
    connect(&m_view, &ViewOptions::maskStatusChanged, this,
            [this] { rebuildShown(m_document.isPopupActive()); });
}

MainWindow::~MainWindow() = default;

Skin &MainWindow::skin() const
{
    return m_document.skin();
}

double MainWindow::zoom() const
{
    return m_view.ZoomFaktor();
}

int MainWindow::zoomed(const QByteArray &value, const QByteArray &offset) const
{
    return m_view.getRoundZoomValue(value, offset);
}

int MainWindow::zoomed(int skinPixels) const
{
    return m_view.getRoundZoomValue(skinPixels);
}

QSize MainWindow::phoneSize() const
{
    return PhoneView::sizeForZoom(zoom());
}

QWidget *MainWindow::phoneView() const
{
    return m_phoneView;
}

void MainWindow::updateWindowTitle()
{
    const QByteArray &title = skin().SkinTitle;
    // Qt replaces "[*]" with its modified mark while the window is marked modified, and hides it
    // otherwise.
    setWindowTitle((title.isEmpty() ? QStringLiteral("Morvanta") : QString::fromLatin1(title)) + QStringLiteral("[*]"));
}

QString MainWindow::droppedFile(const QMimeData *data)
{
    // Several URLs or none give an empty result, as does a URL that is not an existing file, such
    // as a folder or a remote URL, whose local path is empty.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QString path = data->urls().first().toLocalFile();
    return QFileInfo(path).isFile() ? path : QString();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag that is not accepted here gets no drop event, so anything but one local file is
    // already refused at this point.
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // Opening asks to save and may show a message; the file manager that dragged must
    // not wait for that, so it happens once the drop is over.
    QMetaObject::invokeMethod(this, [this, path] { emit skinFileDropped(path); }, Qt::QueuedConnection);
}

QSize MainWindow::windowSizeForZoom(double zoomFactor) const
{
    // The chrome is whatever the layout adds around the phone view. For example, a size hint of
    // 240 x 400 around a 208 x 320 phone view gives 32 x 80, and that is added at any zoom.
    const QSize chrome = layout()->totalSizeHint() - m_phoneView->size();
    return PhoneView::sizeForZoom(zoomFactor) + chrome;
}

void MainWindow::setPhoneViewZoom(double zoomFactor)
{
    m_phoneView->setSizeForZoom(zoomFactor);
    // With a fixed size the window takes the layout's size hint and cannot be resized by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
}

void MainWindow::applyZoom(double zoomFactor)
{
    // This is read before the controls go, since deleting the popup's controls must not decide
    // whether it is rebuilt.
    const bool popupShown = m_document.isPopupActive();
    if (popupShown)
        deleteAllPopupElements(true);
    deleteAllPageElements();

    const QSize target = windowSizeForZoom(zoomFactor);
    // The animation needs a window that may change its size; the new phone view fixes it again.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    CarbonDeclares::SmoothResize(this, target.width(), target.height(), 0);
    setPhoneViewZoom(zoomFactor);

    m_phoneView->setFrameZoom(zoomFactor);
    rebuildShown(popupShown);
}

void MainWindow::rebuildShown(bool popupShown)
{
    // Before a skin is loaded there is no model to rebuild from.
    if (!m_document.isSkinLoaded())
        return;
    PageAction();
    if (popupShown)
        PopupAction();
}

void MainWindow::rebuild(Surface surface)
{
    // With nothing left to show, nothing of what was shown may stay.
    if (surface == Surface::Page) {
        // A negative counter means the skin has no page left; the phone is then emptied instead of
        // rebuilt.
        if (skin().pageCounter() >= 0)
            PageAction();
        else
            clearPage();
    } else {
        if (skin().popupCounter() >= 0)
            PopupAction();
        else
            deleteAllPopupElements(true);
    }
}

void MainWindow::clearPage()
{
    // The selection copy is only hidden here, so it can still be discarded by clearAll or replaced
    // by the next selection.
    deleteAllPageElements();
    hideSelectionCanvas();
    initializeVariables();
    // No page area: nothing can be placed or dragged until a page is shown.
    CanvasBorderTop = CanvasBorderBottom = CanvasBorderRight = 0;
}

QColor MainWindow::string2color(const QByteArray &text)
{
    return ColorText::string2color(text);
}

QByteArray MainWindow::color2string(const QColor &color)
{
    return ColorText::color2string(color);
}

int MainWindow::getElementCounter(const QString &identifier) const
{
    const ElementKind *kind = ElementKinds::find(identifier);
    if (!kind)
        return 0;
    // Both lists are summed, so a kind counts whichever of canvases or labels the last rebuild
    // made for it.
    return int(canvases(kind->id).size() + labels(kind->id).size());
}

QPoint MainWindow::popupLocation() const
{
    const ElementTable &location = skin().PopupLocationProperties;
    const int plane = m_document.getActivePage();
    // The document's active page picks the plane, and slot 0 of that plane holds the popup's X and
    // Y.
    return QPoint(NumberText::val(location.value(plane, 0, LocationColumn::X)),
                  NumberText::val(location.value(plane, 0, LocationColumn::Y)));
}

QPoint MainWindow::skinOffset(const ElementKind &kind) const
{
    return kind.isInsidePopup() ? popupLocation() : QPoint();
}

void MainWindow::initializeVariables()
{
    // An index of -1 means no canvas is active.
    m_document.setActiveCanvasIndex(-1);
    missingImages.clear();
    m_decoded.clear();
}

void MainWindow::discard(QWidget *control)
{
    if (!control)
        return;
    // Deferred: a control may be discarded from inside its own mouse handler.
    control->hide();
    control->deleteLater();
}

void MainWindow::discardKinds(Surface surface)
{
    for (const ElementKind &kind : ElementKinds::all()) {
        if (kind.surface != surface)
            continue;
        // The lists are indexed by KindId. Both lists of each kind on this surface are emptied.
        discardAll(m_canvases[size_t(kind.id)]);
        discardAll(m_labels[size_t(kind.id)]);
    }
}

void MainWindow::hideSelectionCanvas()
{
    // The copy is disabled and hidden but not deleted: initializeCanvas discards it at the next
    // selection, and clearAll discards it when the skin changes.
    if (ActiveCanvas) {
        ActiveCanvas->setEnabled(false);
        ActiveCanvas->hide();
    }
}

void MainWindow::clearAll()
{
    deleteAllPopupElements(true);
    clearPage();
    // Once ActiveCanvas is null, deinitializeCanvas returns at once, so nothing of the old skin
    // can be written back.
    discard(ActiveCanvas);
    ActiveCanvas = nullptr;
    ActiveCanvasObject = nullptr;
    m_document.setSelection(QString(), -1);
    PicMouseDiffX = PicMouseDiffY = 0;
    m_phoneView->update();
}

bool MainWindow::initializeCanvas(int index, ElementCanvas *canvas, const QString &identifier, QPoint mouse,
                                  bool contextual)
{
    const ElementKind *kind = ElementKinds::find(identifier);
    if (!canvas || !kind)
        return false;
    // The document learns the index and the identifier before initializeElementArr, so the working
    // copy read below is this element's stored record.
    m_document.setActiveCanvasIndex(index);
    m_document.setActiveElement(identifier);
    ActiveCanvasObject = canvas;
    m_document.initializeElementArr();

    // The today view spans the screen's width: it has no X.
    const int x = kind->xColumn() >= 0 ? NumberText::val(m_document.getElement(kind->xColumn())) : 0;
    const int y = NumberText::val(m_document.getElement(kind->yColumn()));

    discard(ActiveCanvas);
    // It stands for the selected element, under the element's own name.
    ActiveCanvas = new ElementCanvas(canvas->identifier(), index, m_phoneView);
    // Presses and moves pass through the copy to the controls and the phone view beneath it.
    ActiveCanvas->setAttribute(Qt::WA_TransparentForMouseEvents);
    ActiveCanvas->setPicture(canvas->picture());
    ActiveCanvas->setGeometry(canvas->geometry());
    ActiveCanvas->setOutlined(true);
    ActiveCanvas->setEnabled(true);
    ActiveCanvas->show();
    // The real canvas stays hidden and disabled while the copy stands in; deinitializeCanvas moves
    // it to the copy's place.
    canvas->setEnabled(false);
    canvas->hide();

    const double z = zoom();
    const QPoint offset = skinOffset(*kind);
    // This is the grab offset in window pixels. For example, at zoom 2 with offset X 10, X 20 and
    // the mouse at 70, the result is 70 - 60 = 10. For Y, with CanvasBorderTop 30, offset 0, Y 40
    // and the mouse at 120, it is 120 - (80 + 30) = 10.
    PicMouseDiffX = int(mouse.x() - (offset.x() + x) * z);
    PicMouseDiffY = int(mouse.y() - ((offset.y() + y) * z + CanvasBorderTop));

    const SkinPosition shown = skinPosition(*kind, ActiveCanvas->pos());
    // A page element shows its X as stored.
    const QByteArray shownX = kind->isInsidePopup() ? shown.x : QByteArray::number(x);
    emit positionChanged(QString::fromLatin1(shownX), QString::fromLatin1(shown.y));

    if (contextual && kind->form != ElementForm::Location) {
        openContextualMenu1(QStringLiteral("Copy"), mouse);
        // The menu took the release: the element goes back, and nothing is written.
        putBackSelection();
    }
    return true;
}

void MainWindow::dropGestures()
{
    // A drag holds a mouse grab on the phone view, and no release will end it now, so the grab is
    // let go here.
    if (m_dragging) {
        m_dragging = false;
        m_phoneView->releaseMouse();
    }
    if (MyStaticText *label = m_labelGesture) {
        // The pointer is cleared before upMouse, so anything reached from upMouse finds no label
        // gesture left to end a second time.
        m_labelGesture = nullptr;
        label->upMouse();
    }
    putBackSelection();
}

bool MainWindow::deinitializeCanvas()
{
    // With no selection there is nothing to write, and the call still succeeds.
    if (!ActiveCanvas)
        return true;
    const QPoint position = ActiveCanvas->pos();
    // ActiveCanvasObject is a QPointer: if the canvas was deleted in the meantime, only the model
    // is updated.
    if (ActiveCanvasObject)
        ActiveCanvasObject->move(position);
    putBackSelection();

    const ElementKind *kind = ElementKinds::find(m_document.ActiveElement());
    if (!kind)
        return true;
    // The position goes into the working copy first; setElement below then takes the working copy,
    // position included, under the given action name.
    setElementPosition(*kind, position);
    // Labels write themselves back when their own gesture ends.
    if (kind->form != ElementForm::Label)
        m_document.setElement(kind->form == ElementForm::Location ? QStringLiteral("Move Popup") : QStringLiteral("Move"));
    return true;
}
