/*
 * Builds the skin the benchmarks share, in memory only. makeSkin appends the page and popup rows,
 * sizes the tables from them, then fills each page and popup plane through fill, whose values
 * follow plane, slot and column so that every record differs. The tables must be sized before fill
 * or the indexed properties are touched.
 */
#pragma once

// The large skin the benchmarks work on: 100 pages and 100 popups of 20 slots per element
// kind, every column filled.

#include "document/skin.h"

#include <QString>

#include <algorithm>

namespace LargeSkin {

constexpr int Pages = 100;
constexpr int Popups = 100;
constexpr int Slots = 20;

inline QByteArray number(int n)
{
    return QByteArray::number(n);
}

// Every column filled; paths look like the pictures of a real skin.
inline void fill(ElementTable &table, const RecordFormat &format, int plane, int slotCount)
{
    for (int slot = 0; slot < slotCount; ++slot) {
        for (int column = 0; column < format.columnCount; ++column) {
            // Raw columns are checked first, then path columns. Slot 3, column 2 on plane 7 gives
            // "5" if raw, "Bitmaps:p7_3.bmp" if a path, and otherwise "Text 2".
            QByteArray value = format.isRaw(column) ? number(slot + column)
                : format.isPath(column)             ? "Bitmaps:p" + number(plane) + "_" + number(slot) + ".bmp"
                                                    : "Text " + number(column);
            table.setValue(plane, slot, column, value);
        }
    }
}

inline Skin makeSkin(const QString &folder)
{
    Skin skin;
    skin.AbsolutPathToSkin = folder + QLatin1Char('/');
    skin.MainSkinFile = QStringLiteral("bench.skin");
    skin.SkinTitle = "Bench";
    skin.SkinAuthor = "Morvanta";
    skin.SkinComment = "Large skin";
    skin.isSkinUIColors = true;
    skin.SkinUIColors = {"000000", "FFFFFF", "FF0000", "00FF00", "0000FF", "808080"};
    for (int i = 0; i < Pages; ++i)
        skin.PageProperties.append(PageRow{number(i), "page_" + number(i), "Page " + number(i)});
    for (int i = 0; i < Popups; ++i)
        skin.PopUpProperties.append(PageRow{number(i), "popup_" + number(i), "Popup " + number(i)});
    // Must follow the appends: the per-page and per-popup properties indexed below take their
    // sizes from these rows.
    skin.sizePageTables();
    skin.sizePopupTables();
    for (int page = 0; page < Pages; ++page) {
        skin.FullscreenProperties[page] = "1";
        skin.BackgroundProperties[page] = "Bitmaps:bg" + number(page) + ".bmp";
        for (const ElementKind *kind : ElementKinds::inFileOrder(Surface::Page))
            fill(skin.table(*kind), *kind->format, page, Slots);
    }
    for (int popup = 0; popup < Popups; ++popup) {
        skin.PopupBackgroundProperties[popup] = "Bitmaps:pop" + number(popup) + ".bmp";
        for (const ElementKind *kind : ElementKinds::inFileOrder(Surface::Popup)) {
            ElementTable &table = skin.table(*kind);
            // A popup table may hold fewer slots than Slots, so filling stops at its own slot
            // count.
            fill(table, *kind->format, popup, std::min(Slots, table.slotCount()));
        }
    }
    return skin;
}

} // namespace LargeSkin
