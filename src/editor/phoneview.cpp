#include "phoneview.h"

#include "document/phonescreen.h"

#include <QPainter>

#include <cmath>

PhoneView::PhoneView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Phone"));
    setSizeForZoom(1.0);
    setFrameZoom(1.0);
}

QSize PhoneView::sizeForZoom(double zoom)
{
    return QSize(int(std::lround(PhoneScreen::Width * zoom)), int(std::lround(PhoneScreen::Height * zoom)));
}

QString PhoneView::framePathForZoom(double zoom)
{
    if (zoom > 1.75)
        return QStringLiteral(":/images/symbianbackground200.png");
    if (zoom > 1.25)
        return QStringLiteral(":/images/symbianbackground150.png");
    return QStringLiteral(":/images/symbianbackground.png");
}

void PhoneView::setFrameZoom(double zoom)
{
    m_frameZoom = zoom;
    loadFrame();
    update();
}

void PhoneView::loadFrame()
{
    // On a high-density screen a phone pixel covers more device pixels than the zoom
    // says: the frame drawn for that many is shown, pixel for pixel where there is one.
    const QString path = framePathForZoom(m_frameZoom * devicePixelRatioF());
    if (path == m_framePath)
        return;
    m_framePath = path;
    m_frame = QPixmap(path);
}

void PhoneView::paintEvent(QPaintEvent *)
{
    // The window may have moved to a screen of another density since the last time.
    loadFrame();
    QPainter painter(this);
    // No smoothing: scaled frames keep hard pixel edges, as the skin's pictures do.
    painter.drawPixmap(rect(), m_frame);
}
