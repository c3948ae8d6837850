/*
 * Gives the property dialogs the box an element's coordinates must stay in, and pulls typed
 * coordinates back into it. areaFor takes the screen width with the rows the active page's
 * full-screen mode allows, or a popup's own size; clamp then keeps one field inside one Span.
 */
#include "placement.h"

#include "numbertext.h"
#include "phonescreen.h"
#include "skindocument.h"

namespace Placement {

namespace {

constexpr QByteArrayView WholeScreenMode = "2";

Span pageRows(const QByteArray &fullscreenMode)
{
    if (fullscreenMode == "1")
        return {0, 301};
    if (fullscreenMode == "2")
        return {0, PhoneScreen::Height};
    return {25, 276};
}

}

Area areaFor(const SkinDocument &document, const ElementKind &kind)
{
    const Skin &skin = document.skin();
    if (kind.isInsidePopup()) {
        const int popup = document.ActivePopup();
        const int width = NumberText::val(skin.PopupLocationProperties.value(popup, 0, LocationColumn::Width));
        const int height = NumberText::val(skin.PopupLocationProperties.value(popup, 0, LocationColumn::Height));
        return {{0, qMax(0, width)}, {0, qMax(0, height)}};
    }
    // An active page of -1 or past FullscreenProperties reads as an empty mode and so gets rows 25
    // to 276.
    return {{0, PhoneScreen::Width}, pageRows(skin.FullscreenProperties.value(document.ActivePage()))};
}

QString clamp(const QString &text, int extent, Span span)
{
    const qint64 value = NumberText::val(text.toLatin1());
    // The end is tested first: x "200" with extent 20 in 0 to 208 gives "188".
    if (value + extent > span.max)
        return QString::number(span.max - extent);
    if (value < span.min)
        return QString::number(span.min);
    return text;
}

QByteArray pictureLimitMode(const SkinDocument &document)
{
    const int page = document.ActivePage();
    const QList<QByteArray> &modes = document.skin().FullscreenProperties;
    // An index of -1 or past the list counts as no page shown.
    if (page < 0 || page >= modes.size())
        return WholeScreenMode.toByteArray();
    return modes.at(page);
}

}
