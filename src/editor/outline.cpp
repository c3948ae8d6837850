/*
 * Draws a rectangle's outline as four filled strips one pixel thick: the top and bottom rows and
 * the left and right columns, all inside the rectangle.
 */
#include "outline.h"

#include <QColor>
#include <QPainter>
#include <QRect>

namespace Outline {

void draw(QPainter &painter, const QRect &rect, const QColor &colour)
{
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, colour);
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, colour);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height(), colour);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), colour);
}

} // namespace Outline
