/*
 * Loads a skin picture, scales it by the zoom into m_shown and sizes the widget to match, masking
 * it when a readable mask is given. paintEvent draws that image at the origin. Left-button presses
 * and releases are passed on through pressedChanged.
 */
#include "testcanvas.h"

#include "document/skinpaths.h"
#include "document/skinpicture.h"
#include "widgets/elementpicture.h"

#include <QMouseEvent>
#include <QPainter>

TestCanvas::TestCanvas(const QString &accessibleName, QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(accessibleName);
    // The canvas starts at zero size, so it takes no room until showCanvas succeeds.
    resize(0, 0);
}

bool TestCanvas::showCanvas(const QString &skinFolder, const QByteArray &picture, const QByteArray &mask, double zoom)
{
    if (picture.isEmpty())
        return false;
    QImage image;
    if (!SkinPicture::read(SkinPaths::hostPath(skinFolder, picture), image).ok())
        return false;
    // The size is truncated, not rounded: a picture 25 pixels wide at zoom 1.5 becomes 37 wide.
    const QSize zoomed(int(image.width() * zoom), int(image.height() * zoom));
    QImage maskImage;
    // If the mask cannot be read, the picture is shown unmasked instead of failing.
    if (!mask.isEmpty() && SkinPicture::read(SkinPaths::hostPath(skinFolder, mask), maskImage).ok())
        m_shown = ElementPicture::masked(image, maskImage, zoomed, zoomed);
    else
        m_shown = ElementPicture::scaled(image, zoomed, zoomed);
    // This keeps the unzoomed size, in skin pixels.
    m_pictureSize = image.size();
    resize(zoomed);
    update();
    return false;
}

void TestCanvas::centreIn(const QWidget *group)
{
    // For example, a group at x 12 that is 362 wide and a canvas 60 wide give 12 + 181 - 30 = 163.
    move(group->x() + group->width() / 2 - width() / 2, group->y() + group->height() / 2 - height() / 2 + 8);
}

void TestCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_shown);
}

void TestCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressedChanged(true);
}

void TestCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressedChanged(false);
}
