#pragma once

#include "skin.h"

#include <array>
#include <memory>
#include <vector>

// A skin as it stood after one step of the history. Each plane of its element tables
// (one page's or popup's elements of a kind) is shared with the snapshot before it
// wherever it did not change: a step that moves one element costs the one plane it
// changed, not the whole skin.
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
    // One element table, each plane kept as a table of one plane.
    struct StoredTable
    {
        int slotCount = 0;
        std::vector<std::shared_ptr<const ElementTable>> planes;
    };

    static StoredTable store(const ElementTable &table, const StoredTable *previous);
    static ElementTable restore(const StoredTable &stored, int columnCount);

    Skin m_rest; // the skin with its element tables emptied
    std::array<StoredTable, TableCount> m_tables;
    bool m_sameAsPrevious = false;
};
