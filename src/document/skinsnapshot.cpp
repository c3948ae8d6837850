/*
 * Stores a skin for the undo history by splitting it into the skin without its element tables and,
 * for each of the sixteen tables, one shared one-plane copy per plane. The constructor compares
 * each plane with the same plane of the previous snapshot and reuses that snapshot's pointer when
 * every value matches. skin() rebuilds full tables from the stored planes.
 */
#include "skinsnapshot.h"

namespace {

// Every element table of a skin; a snapshot shares each one on its own.
constexpr std::array<ElementTable Skin::*, SkinSnapshot::TableCount> Tables = {
    &Skin::ButtonProperties,           &Skin::ButtonMaskProperties,       &Skin::PictureProperties,
    &Skin::PictureMaskProperties,      &Skin::LockIconProperties,         &Skin::TrashProperties,
    &Skin::TodayIndicatorProperties,   &Skin::LabelProperties,            &Skin::TodayProperties,
    &Skin::PopupLocationProperties,    &Skin::PopupBehaviourProperties,   &Skin::PopupButtonProperties,
    &Skin::PopupButtonMaskProperties,  &Skin::PopupPictureProperties,     &Skin::PopupPictureMaskProperties,
    &Skin::PopupLabelProperties,
};

// True when every value of `plane` equals plane 0 of `stored`; only `table`'s counts are looped
// over, so the caller must first make sure the slot counts match.
bool samePlane(const ElementTable &table, int plane, const ElementTable &stored)
{
    for (int slot = 0; slot < table.slotCount(); ++slot) {
        for (int column = 0; column < table.columnCount(); ++column) {
            if (table.valueView(plane, slot, column) != stored.valueView(0, slot, column))
                return false;
        }
    }
    return true;
}

// Builds a fresh table holding just `plane` as its plane 0, so it can be shared without the rest
// of its table.
std::shared_ptr<const ElementTable> copyPlane(const ElementTable &table, int plane)
{
    auto copy = std::make_shared<ElementTable>(table.columnCount());
    copy->resize(1, table.slotCount());
    for (int slot = 0; slot < table.slotCount(); ++slot) {
        for (int column = 0; column < table.columnCount(); ++column)
            copy->setValue(0, slot, column, table.valueView(plane, slot, column));
    }
    return copy;
}

// Everything of a skin but its element tables.
bool sameRest(const Skin &a, const Skin &b)
{
    return a.SkinTitle == b.SkinTitle && a.SkinAuthor == b.SkinAuthor && a.SkinComment == b.SkinComment
        && a.isSkinUIColors == b.isSkinUIColors && a.SkinUIColors == b.SkinUIColors
        && a.AbsolutPathToSkin == b.AbsolutPathToSkin && a.MainSkinFile == b.MainSkinFile
        && a.PageProperties == b.PageProperties && a.PopUpProperties == b.PopUpProperties
        && a.DeleteFiles == b.DeleteFiles && a.PageLoadingError == b.PageLoadingError
        && a.PopupLoadingError == b.PopupLoadingError && a.FullscreenProperties == b.FullscreenProperties
        && a.BackgroundProperties == b.BackgroundProperties
        && a.PopupBackgroundProperties == b.PopupBackgroundProperties;
}

} // namespace

SkinSnapshot::SkinSnapshot(const Skin &skin, const SkinSnapshot *previous)
    : m_rest(skin)
{
    // With a null `previous` nothing is shared, and the snapshot is never marked the same as it.
    bool allShared = previous != nullptr;
    for (size_t i = 0; i < Tables.size(); ++i) {
        // Taken from m_rest, which already holds a full copy of the skin, so the table can be
        // emptied there once it is stored.
        ElementTable &table = m_rest.*Tables[i];
        const StoredTable *before = previous ? &previous->m_tables[i] : nullptr;
        m_tables[i] = store(table, before);
        // Comparing the plane vectors compares the shared pointers, so one freshly copied plane
        // makes this false.
        allShared = allShared && before->slotCount == m_tables[i].slotCount
            && before->planes == m_tables[i].planes;
        // Swapped out rather than assigned: a moved-in empty string would keep the
        // buffer of the copy.
        ElementTable emptied(table.columnCount());
        std::swap(table, emptied);
    }
    // Reached only when allShared is true, which also guarantees that `previous` is not null.
    m_sameAsPrevious = allShared && sameRest(m_rest, previous->m_rest);
}

SkinSnapshot::StoredTable SkinSnapshot::store(const ElementTable &table, const StoredTable *previous)
{
    StoredTable stored;
    stored.slotCount = table.slotCount();
    // A changed slot count copies every plane anew. Example: three planes, only plane 1 changed:
    // planes 0 and 2 reuse the previous pointers and plane 1 gets a fresh copy; a plane past the
    // previous plane count is always copied.
    const bool sameSlots = previous && previous->slotCount == stored.slotCount;
    for (int plane = 0; plane < table.planeCount(); ++plane) {
        const bool kept = sameSlots && plane < int(previous->planes.size())
            && samePlane(table, plane, *previous->planes[size_t(plane)]);
        stored.planes.push_back(kept ? previous->planes[size_t(plane)] : copyPlane(table, plane));
    }
    return stored;
}

ElementTable SkinSnapshot::restore(const StoredTable &stored, int columnCount)
{
    ElementTable table(columnCount);
    table.resize(int(stored.planes.size()), stored.slotCount);
    for (int plane = 0; plane < int(stored.planes.size()); ++plane) {
        const ElementTable &from = *stored.planes[size_t(plane)];
        for (int slot = 0; slot < stored.slotCount; ++slot) {
            for (int column = 0; column < columnCount; ++column) {
                // Only non-empty values are set; the rest keep what the fresh table was made with.
                const QByteArray value = from.value(0, slot, column);
                if (!value.isEmpty())
                    table.setValue(plane, slot, column, value);
            }
        }
    }
    return table;
}

Skin SkinSnapshot::skin() const
{
    Skin skin = m_rest;
    for (size_t i = 0; i < Tables.size(); ++i) {
        ElementTable &table = skin.*Tables[i];
        // The column count comes from the emptied table in m_rest, which was built with the
        // original count.
        table = restore(m_tables[i], table.columnCount());
    }
    return skin;
}
