#include "elementtable.h"

#include <algorithm>
#include <cstring>

ElementTable::ElementTable(int columnCount)
    : m_columnCount(std::max(0, columnCount))
{
}

void ElementTable::resize(int planes, int minimumSlots)
{
    planes = std::max(0, planes);
    m_usualSlots = std::max(0, minimumSlots);
    // Planes go first, so that data of removed planes keeps no slot alive.
    for (size_t plane = size_t(planes); plane < m_planes.size(); ++plane)
        dropCells(m_planes[plane]);
    m_planes.resize(size_t(planes));
    int keptSlots = std::max(0, minimumSlots);
    for (int slot = m_slotCount - 1; slot >= keptSlots; --slot) {
        if (slotHoldsData(slot)) {
            keptSlots = slot + 1;
            break;
        }
    }
    // Cells beyond the last slot kept hold nothing.
    const size_t keptCells = cellIndex(keptSlots, 0);
    for (Cells &cells : m_planes) {
        if (cells.size() > keptCells)
            cells.resize(keptCells);
    }
    m_slotCount = keptSlots;
    compact(); // dropped planes leave unused text behind
}

void ElementTable::clear()
{
    m_planes.clear();
    m_text.clear();
    m_unused = 0;
    m_slotCount = 0;
}

void ElementTable::insertPlane(int plane)
{
    plane = std::clamp(plane, 0, planeCount());
    m_planes.insert(m_planes.begin() + plane, Cells());
}

void ElementTable::removePlane(int plane)
{
    if (plane < 0 || plane >= planeCount())
        return;
    dropCells(m_planes[size_t(plane)]);
    m_planes.erase(m_planes.begin() + plane);
}

void ElementTable::clearPlane(int plane)
{
    if (plane < 0 || plane >= planeCount())
        return;
    dropCells(m_planes[size_t(plane)]);
    Cells().swap(m_planes[size_t(plane)]);
    compactIfWasteful();
}

void ElementTable::dropCells(const Cells &cells)
{
    for (const Cell &cell : cells)
        m_unused += cell.size;
}

QByteArray ElementTable::value(int plane, int slot, int column) const
{
    const QByteArrayView view = valueView(plane, slot, column);
    return view.isEmpty() ? QByteArray() : view.toByteArray();
}

void ElementTable::growPlane(Cells &cells, int neededSlots)
{
    // A page is read one slot at a time. A plane's first value gives it room for the
    // usual slot count, and a plane that outgrows its room gets half as much again, so
    // that its cells are not moved at every slot.
    const int room = int(cells.size() / size_t(m_columnCount));
    const size_t grown = cellIndex(std::max({neededSlots, room + room / 2, m_usualSlots}), 0);
    cells.reserve(grown); // exactly, where resizing alone might double
    cells.resize(grown);
}

void ElementTable::setValue(int plane, int slot, int column, QByteArrayView value)
{
    // Reading a skin sets every value through here, so the position is tested with as
    // few comparisons as will do: an unsigned comparison tests both ends at once.
    if (size_t(plane) >= m_planes.size() || slot < 0 || unsigned(column) >= unsigned(m_columnCount))
        return;
    if (slot >= m_slotCount)
        m_slotCount = slot + 1;
    Cells &cells = m_planes[size_t(plane)];
    const size_t index = cellIndex(slot, column);
    if (index >= cells.size()) {
        if (value.isEmpty())
            return; // every slot beyond a plane's cells is empty already
        growPlane(cells, slot + 1);
    }
    Cell &cell = cells[index];
    if (value.size() <= qsizetype(cell.size)) {
        if (!value.isEmpty())
            std::memcpy(m_text.data() + cell.offset, value.data(), size_t(value.size()));
        m_unused += cell.size - value.size();
        cell.size = quint32(value.size());
        return;
    }
    m_unused += cell.size;
    cell.size = 0; // its old bytes are unused from now on
    if (!hasRoomFor(value.size())) {
        compact();
        if (!hasRoomFor(value.size()))
            qBadAlloc(); // as Qt's own containers do beyond their largest size
    }
    cell.offset = quint32(m_text.size());
    cell.size = quint32(value.size());
    m_text.append(value.data(), size_t(value.size()));
    compactIfWasteful();
}

void ElementTable::compact()
{
    if (m_unused == 0)
        return;
    std::string text;
    text.reserve(m_text.size() - size_t(m_unused));
    for (Cells &cells : m_planes) {
        for (Cell &cell : cells) {
            if (cell.size == 0)
                continue;
            const auto offset = quint32(text.size());
            text.append(m_text.data() + cell.offset, size_t(cell.size));
            cell.offset = offset;
        }
    }
    m_text = std::move(text);
    m_unused = 0;
}

QList<QByteArray> ElementTable::record(int plane, int slot) const
{
    QList<QByteArray> result;
    result.reserve(m_columnCount);
    for (int column = 0; column < m_columnCount; ++column)
        result.append(value(plane, slot, column));
    return result;
}

void ElementTable::setRecord(int plane, int slot, const QList<QByteArray> &record)
{
    for (int column = 0; column < m_columnCount; ++column)
        setValue(plane, slot, column, column < record.size() ? QByteArrayView(record.at(column)) : QByteArrayView());
}

bool ElementTable::isUsed(int plane, int slot, int keyColumn) const
{
    const Cell *found = cell(plane, slot, keyColumn);
    return found && found->size > 0;
}

size_t ElementTable::cellCount() const
{
    size_t count = 0;
    for (const Cells &cells : m_planes)
        count += cells.capacity();
    return count;
}

bool ElementTable::slotHoldsData(int slot) const
{
    for (int plane = 0; plane < planeCount(); ++plane) {
        for (int column = 0; column < m_columnCount; ++column) {
            if (isUsed(plane, slot, column))
                return true;
        }
    }
    return false;
}
