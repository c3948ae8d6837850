/*
 * A word-wrapped label that the user can move and resize on the phone view with the mouse, and
 * that draws an outline with corner handles while it is framed. On a press, downMouse stores the
 * global mouse position and the label's geometry through recordStart, then takes its mode from
 * zoneMode: the inner area moves the label and a corner square Handle pixels wide resizes it.
 * moveMouse stores the same start on every hover move. dragElement applies the mouse's travel
 * since that start, kept inside a given area, and upMouse sets the mode back to None.
 * ZeichneRahmen and LoescheRahmen only switch m_framed and ask for a repaint, and paintEvent draws
 * the frame over the text.
 */
#include "mystatictext.h"

#include "editorcursors.h"
#include "elementaccessible.h"
#include "outline.h"
#include "widgets/accessiblefactory.h"

#include <QApplication>
#include <QPainter>

#include <optional>
#include <utility>

MyStaticText::MyStaticText(const QString &identifier, int slot, QWidget *parent)
    : QLabel(parent)
    , m_identifier(identifier)
    , m_slot(slot)
{
    setWordWrap(true);
    // Hovering shows which zone the mouse is over.
    setMouseTracking(true);
    registerAccessibleInterface<MyStaticText, ElementAccessible<MyStaticText, QAccessible::StaticText>>();
}

void MyStaticText::setTextStyle(int pixelSize, const QColor &color, Alignment alignment, bool bold)
{
    QFont labelFont(QApplication::font().family());
    // A size of zero or below from the skin still gives a valid font, because it is raised to 1
    // pixel.
    labelFont.setPixelSize(qMax(1, pixelSize));
    labelFont.setBold(bold);
    setFont(labelFont);

    QPalette labelPalette = palette();
    labelPalette.setColor(QPalette::WindowText, color);
    setPalette(labelPalette);

    // Any alignment other than Centre or Right falls back to left, and the text always starts at
    // the top.
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == Alignment::Centre)
        horizontal = Qt::AlignHCenter;
    else if (alignment == Alignment::Right)
        horizontal = Qt::AlignRight;
    setAlignment(horizontal | Qt::AlignTop);
}

QColor MyStaticText::textColor() const
{
    return palette().color(QPalette::WindowText);
}

// The Move test needs the point to be strictly more than Handle inside all four edges, so it is
// tested first. A point within Handle of two meeting edges gets that corner's mode. A point within
// Handle of a single edge, such as one halfway along the top edge, gets -1. If the label is
// narrower or lower than two handles, the corners overlap and the first matching one wins, in the
// order TopLeft, TopRight, BottomLeft.
int MyStaticText::zoneMode(QPoint at, QSize size)
{
    const int x = at.x();
    const int y = at.y();
    const int w = size.width();
    const int h = size.height();
    if (x > Handle && x < w - Handle && y > Handle && y < h - Handle)
        return Move;
    if (x <= Handle && y <= Handle)
        return TopLeft;
    if (x >= w - Handle && y <= Handle)
        return TopRight;
    if (x <= Handle && y >= h - Handle)
        return BottomLeft;
    if (x >= w - Handle && y >= h - Handle)
        return BottomRight;
    return -1;
}

void MyStaticText::showZoneCursor(int mode)
{
    // TopLeft and BottomRight lie on one diagonal and share a cursor, as do the other two corners.
    // Mode -1 leaves the current cursor in place.
    switch (mode) {
    case Move:
        setCursor(EditorCursors::move());
        break;
    case TopLeft:
    case BottomRight:
        setCursor(EditorCursors::resizeLeft());
        break;
    case TopRight:
    case BottomLeft:
        setCursor(EditorCursors::resizeRight());
        break;
    default:
        break; // between corners the cursor stays
    }
}

// dragElement measures the mouse's travel from this point and applies it to this geometry, so the
// geometry must be taken before anything changes it.
void MyStaticText::recordStart(QPoint global)
{
    m_intStartX = global.x();
    m_intStartY = global.y();
    m_intStartLeft = x();
    m_intStartTop = y();
    m_intStartWidth = width();
    m_intStartHeight = height();
}

void MyStaticText::enterElement()
{
    setCursor(EditorCursors::move());
    ZeichneRahmen();
}

void MyStaticText::moveMouse(QPoint local, QPoint global)
{
    recordStart(global);
    showZoneCursor(zoneMode(local, size()));
    ZeichneRahmen();
}

void MyStaticText::downMouse(QPoint local, QPoint global)
{
    recordStart(global);
    const int mode = zoneMode(local, size());
    // A press in a strip between corners returns -1 and leaves the previous mode in place, which
    // upMouse normally set to None.
    if (mode >= 0)
        m_intModus = mode;
}

bool MyStaticText::checkBorderX(double left, const QRectF &area) const
{
    // Uses the current width: the left edge must not lie before the area, and left plus width must
    // not pass its right edge.
    return area.left() <= left && left + width() <= area.right();
}

bool MyStaticText::checkBorderY(double top, const QRectF &area) const
{
    return area.top() <= top && top + height() <= area.bottom();
}

namespace {

// One axis of a resize: the grabbed edge (the start edge, or the end edge) of a span
// moves by `delta` while it stays inside [areaStart, areaEnd] and leaves the span at
// least a pixel long; the other edge stays. The new start and length, or none.
std::optional<std::pair<int, int>> resizedSpan(int start, int length, int delta, bool startEdge, double areaStart,
                                               double areaEnd)
{
    int newStart = start;
    int newEnd = start + length;
    if (startEdge)
        newStart += delta;
    else
        newEnd += delta;
    // Only the moved edge is checked against the area. Start 10, length 50, delta -20 on the start
    // edge gives -10, which is below an areaStart of 0, so nothing is returned. Delta +60 on the
    // start edge gives start 70 and end 60, a length below 1, so again nothing.
    const bool inside = startEdge ? newStart >= areaStart : newEnd <= areaEnd;
    if (!inside || newEnd - newStart < 1)
        return std::nullopt;
    return std::pair{newStart, newEnd - newStart};
}

} // namespace

void MyStaticText::dragElement(QPoint global, const QRectF &area)
{
    // The travel is counted from the recorded start, not from the previous event, so a long drag
    // gathers no error from step to step.
    const int dx = global.x() - m_intStartX;
    const int dy = global.y() - m_intStartY;
    QRect box = geometry();
    if (m_intModus == Move) {
        // The two axes are checked apart, so a label blocked at one border can still slide along
        // it.
        if (checkBorderX(m_intStartLeft + dx, area))
            box.moveLeft(m_intStartLeft + dx);
        if (checkBorderY(m_intStartTop + dy, area))
            box.moveTop(m_intStartTop + dy);
    } else if (m_intModus != None) {
        // The corner decides which edge moves on each axis. For BottomRight both are end edges, so
        // the right and bottom edges follow the mouse.
        const bool leftEdge = m_intModus == TopLeft || m_intModus == BottomLeft;
        const bool topEdge = m_intModus == TopLeft || m_intModus == TopRight;
        if (const auto span = resizedSpan(m_intStartLeft, m_intStartWidth, dx, leftEdge, area.left(), area.right())) {
            box.setLeft(span->first);
            box.setWidth(span->second);
        }
        if (const auto span = resizedSpan(m_intStartTop, m_intStartHeight, dy, topEdge, area.top(), area.bottom())) {
            box.setTop(span->first);
            box.setHeight(span->second);
        }
    }
    // The geometry is set only when it differs, so a move that every limit blocked causes no
    // relayout.
    if (box != geometry())
        setGeometry(box);
    ZeichneRahmen();
}

void MyStaticText::upMouse()
{
    ZeichneRahmen();
    // Only the mode is reset. The frame stays until LoescheRahmen is called.
    m_intModus = None;
}

void MyStaticText::ZeichneRahmen()
{
    // The early return stops the repaint that would otherwise follow every hover move.
    if (m_framed)
        return;
    m_framed = true;
    update();
}

void MyStaticText::LoescheRahmen()
{
    if (!m_framed)
        return;
    m_framed = false;
    update();
}

void MyStaticText::paintEvent(QPaintEvent *event)
{
    // The label's text is drawn first, then the red outline and four white Handle squares, each
    // with a black 2 x 2 dot one pixel in from its corner.
    QLabel::paintEvent(event);
    if (!m_framed)
        return;
    QPainter painter(this);
    const int w = width();
    const int h = height();
    Outline::draw(painter, rect(), QColor(255, 0, 0));
    const QPoint corners[] = {{0, 0}, {w - Handle, 0}, {0, h - Handle}, {w - Handle, h - Handle}};
    for (const QPoint &corner : corners) {
        painter.fillRect(corner.x(), corner.y(), Handle, Handle, Qt::white);
        painter.fillRect(corner.x() + 1, corner.y() + 1, 2, 2, Qt::black);
    }
}
