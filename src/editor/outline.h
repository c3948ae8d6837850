#pragma once

class QColor;
class QPainter;
class QRect;

namespace Outline {

// A line one window pixel wide along the inside of a rectangle's edges. Filled rather
// than stroked, so that on a screen of any density it covers whole device pixels and
// all four sides alike.
void draw(QPainter &painter, const QRect &rect, const QColor &colour);

} // namespace Outline
