#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <limits>
#include <string>
#include <vector>

// One element table of the skin: planes (one per page or popup) of slots (one per
// element of this kind) of columns (the fields of its record). Every plane shows the
// same slot count, the largest any plane needs, but keeps cells only for the slots it
// has held a value in: a page with many elements of a kind costs no memory on the
// others. Values are the bytes exactly as read from the skin files.
//
// The values are kept back to back in one buffer per table: a large skin then costs a
// few allocations instead of one per value, which keeps reading fast.
class ElementTable
{
public:
    explicit ElementTable(int columnCount = 0);

    int columnCount() const { return m_columnCount; }
    int planeCount() const { return int(m_planes.size()); }
    int slotCount() const { return m_slotCount; }

    // Sets the number of planes and makes every plane at least `minimumSlots` long.
    // Slots beyond that are kept while any plane holds data in them, so that
    // no resize ever drops an element.
    void resize(int planes, int minimumSlots);
    // Removes every plane; the column count stays.
    void clear();
    void insertPlane(int plane);
    void removePlane(int plane);

    // Empties every slot of a plane and gives back its cells; the slot count stays.
    void clearPlane(int plane);

    // Empty for a position outside the table.
    QByteArray value(int plane, int slot, int column) const;
    // The same bytes without a copy, for reading many values in a row (writing a file);
    // valid until the table next changes.
    QByteArrayView valueView(int plane, int slot, int column) const
    {
        const Cell *found = cell(plane, slot, column);
        return !found || found->size == 0 ? QByteArrayView()
                                          : QByteArrayView(m_text.data() + found->offset, qsizetype(found->size));
    }
    // Grows the slot count when `slot` lies beyond the last slot; a plane or column
    // outside the table is ignored.
    void setValue(int plane, int slot, int column, QByteArrayView value);

    QList<QByteArray> record(int plane, int slot) const;
    void setRecord(int plane, int slot, const QList<QByteArray> &record);

    // A slot holds an element when its key column is not empty.
    bool isUsed(int plane, int slot, int keyColumn) const;

    // Cells allocated, all planes together: what the table costs beside its values.
    size_t cellCount() const;

private:
    // The cells are most of a large skin's memory, and touching fresh memory is a good
    // part of what reading one costs, so a cell takes 32-bit positions: a table then
    // holds at most 4 GiB of values, far beyond any skin.
    struct Cell
    {
        quint32 offset = 0; // into m_text
        quint32 size = 0;   // 0: empty
    };

    // A plane's cells: slot-major, then column; room for as many slots as it has held
    // a value in, and a little more while it grows. Cells of slots not used are empty.
    using Cells = std::vector<Cell>;

    bool contains(int plane, int slot, int column) const
    {
        return plane >= 0 && plane < planeCount() && slot >= 0 && slot < m_slotCount && column >= 0
            && column < m_columnCount;
    }
    size_t cellIndex(int slot, int column) const { return size_t(slot) * size_t(m_columnCount) + size_t(column); }
    // Inline, as every value read goes through it.
    const Cell *cell(int plane, int slot, int column) const
    {
        if (!contains(plane, slot, column))
            return nullptr;
        const Cells &cells = m_planes[size_t(plane)];
        const size_t index = cellIndex(slot, column);
        return index < cells.size() ? &cells[index] : nullptr;
    }
    void growPlane(Cells &cells, int neededSlots);
    bool slotHoldsData(int slot) const;
    bool hasRoomFor(qsizetype bytes) const
    {
        return bytes <= qsizetype(std::numeric_limits<quint32>::max()) - qsizetype(m_text.size());
    }
    void dropCells(const Cells &cells);
    void compactIfWasteful()
    {
        // Below 4 KiB the buffer is never worth compacting.
        if (m_unused > 4096 && m_unused > qsizetype(m_text.size()) / 2)
            compact();
    }
    void compact();

    int m_columnCount = 0;
    int m_slotCount = 0;
    int m_usualSlots = 0; // the slot count the table was last sized to
    std::vector<Cells> m_planes;
    std::string m_text;     // the values of the cells, back to back
    qsizetype m_unused = 0; // bytes of m_text that no cell points to any more
};
