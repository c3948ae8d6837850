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

bool sameTable(const ElementTable &a, const ElementTable &b)
{
    if (a.columnCount() != b.columnCount() || a.planeCount() != b.planeCount() || a.slotCount() != b.slotCount())
        return false;
    for (int plane = 0; plane < a.planeCount(); ++plane) {
        for (int slot = 0; slot < a.slotCount(); ++slot) {
            for (int column = 0; column < a.columnCount(); ++column) {
                if (a.value(plane, slot, column) != b.value(plane, slot, column))
                    return false;
            }
        }
    }
    return true;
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
    bool allShared = previous != nullptr;
    for (size_t i = 0; i < Tables.size(); ++i) {
        ElementTable &table = m_rest.*Tables[i];
        const int columns = table.columnCount();
        if (previous && sameTable(table, *previous->m_tables[i])) {
            m_tables[i] = previous->m_tables[i];
        } else {
            m_tables[i] = std::make_shared<const ElementTable>(std::move(table));
            allShared = false;
        }
        table = ElementTable(columns);
    }
    m_sameAsPrevious = allShared && sameRest(m_rest, previous->m_rest);
}

Skin SkinSnapshot::skin() const
{
    Skin skin = m_rest;
    for (size_t i = 0; i < Tables.size(); ++i)
        skin.*Tables[i] = *m_tables[i];
    return skin;
}
