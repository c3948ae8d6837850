#pragma once

#include "elementkinds.h"

#include <QByteArray>
#include <QString>

class SkinDocument;

// Where the property dialogs let an element sit, in the coordinates its record stores.
namespace Placement {

struct Span
{
    int min;
    int max;
};

struct Area
{
    Span x;
    Span y;
};

// A page element: x 0 to 208, y by the active page's full-screen mode ("0" 25 to 276,
// "1" 0 to 301, "2" 0 to 320, anything else as "0"). A popup element: its popup's own
// width and height, since it is placed relative to the popup.
Area areaFor(const SkinDocument &document, const ElementKind &kind);

// The field's text after it loses focus: when its number plus the element's extent
// passes the end of the span, the span's end less the extent; below the start, the
// start; otherwise the text exactly as typed.
QString clamp(const QString &text, int extent, Span span);

// The full-screen mode whose page height limits an element picture: the page shown's,
// or the whole screen's when no page is shown.
QByteArray pictureLimitMode(const SkinDocument &document);

}
