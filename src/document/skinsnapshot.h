#pragma once

#include "skin.h"

#include <array>
#include <memory>

// A skin as it stood after one step of the history. Its element tables are shared with
// the snapshot before it wherever they did not change: a step that moves one element
// costs the one table it changed, not the whole skin.
class SkinSnapshot
{
public:
    // `previous` may be null; tables equal to its tables are shared with it.
    SkinSnapshot(const Skin &skin, const SkinSnapshot *previous);

    // The skin as it was taken.
    Skin skin() const;
    // Nothing differs from `previous`, tables included.
    bool sameAsPrevious() const { return m_sameAsPrevious; }

    static constexpr int TableCount = 16;

private:
    Skin m_rest; // the skin with its element tables emptied
    std::array<std::shared_ptr<const ElementTable>, TableCount> m_tables;
    bool m_sameAsPrevious = false;
};
