/*
 * A child control that draws one element's picture at its top-left corner and, when outlined, a
 * red frame around its whole rectangle; it keeps the identifier and model slot it was made for. A
 * new picture or a resize recomputes whether the control covers everything below it, so that Qt
 * may skip painting underneath.
 */
#include "elementcanvas.h"

#include "elementaccessible.h"
#include "outline.h"
#include "widgets/accessiblefactory.h"

#include <QPainter>

ElementCanvas::ElementCanvas(const QString &identifier, int slot, QWidget *parent)
    : QWidget(parent)
    , m_identifier(identifier)
    , m_slot(slot)
{
    // Nothing is filled in before paintEvent, so the transparent parts of the picture show what
    // lies below the control.
    setAttribute(Qt::WA_NoSystemBackground);
    registerAccessibleInterface<ElementCanvas, ElementAccessible<ElementCanvas, QAccessible::Graphic>>();
}

void ElementCanvas::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    updateOpacity();
    update();
}

void ElementCanvas::resizeEvent(QResizeEvent *)
{
    updateOpacity();
}

void ElementCanvas::updateOpacity()
{
    // An opaque picture that fills the control hides whatever lies below: nothing
    // there needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_picture.hasAlphaChannel() && m_picture.size() == size());
}

void ElementCanvas::setOutlined(bool outlined)
{
    if (m_outlined == outlined)
        return;
    m_outlined = outlined;
    update();
}

void ElementCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
    if (m_outlined)
        Outline::draw(painter, rect(), QColor(255, 0, 0));
}
