/*
 * Edits a Skin in place so that its per-page and per-popup lists stay aligned and without gaps.
 * addPlane grows the rows, the lists from textEntries, loadingErrors and each table of the
 * surface's kinds by one plane; removePlane shrinks the same lists at one index and then renumbers
 * buttons that select pages or popups by number. Removing a slot shifts the records after it down
 * within its plane, and the free-slot search stops at SkinLimits::MaxSlots.
 */
#include "skinedits.h"

#include "mapping.h"
#include "numbertext.h"
#include "skinlimits.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace SkinEdits {

namespace {

// The lists with one entry per page or popup besides the rows and the tables.
QList<QList<QByteArray> *> textEntries(Skin &skin, Surface surface)
{
    // Pages keep FullscreenProperties besides their backgrounds; popups have only backgrounds.
    if (surface == Surface::Page)
        return {&skin.FullscreenProperties, &skin.backgrounds(surface)};
    return {&skin.backgrounds(surface)};
}

QSet<QString> folderEntries(const QString &folder)
{
    QSet<QString> names;
    // An empty path would make QDir list the working directory, so it gives no names.
    if (folder.isEmpty())
        return names;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        names.insert(entry.toLower());
    return names;
}

bool isNumber(const QByteArray &text)
{
    // Only plain digits count: an empty, signed or otherwise textual argument is left untouched by
    // renumbering.
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

QString describe(const Skin &skin, const ElementKind &kind, int plane, int slot)
{
    const PageRow row = skin.rows(kind.surface).value(plane);
    // An out-of-range plane gives an empty row; a row without a name is described by its file.
    const QString name = QString::fromLatin1(row.Name.isEmpty() ? row.File : row.Name);
    return QStringLiteral("%1 \"%2\": %3 %4").arg(surfaceWord(kind.surface), name, kind.identifierText()).arg(slot);
}

// Buttons show a page or popup by its number from 1; after plane `removed` went, the
// later ones are one lower. Returns the buttons that showed the removed one.
QStringList renumberButtons(Skin &skin, Surface surface, int removed)
{
    const int command = surface == Surface::Page ? Mapping::SelectPageCommand : Mapping::ShowPopupCommand;
    // Removing index 2 removes number 3: a button showing 3 is reported, one showing 5 becomes 4,
    // one showing 1 stays.
    const int removedNumber = removed + 1;
    QStringList lost;
    for (const ElementKind &kind : ElementKinds::all()) {
        if (kind.commandColumn() < 0)
            continue;
        ElementTable &table = skin.table(kind);
        for (int plane = 0; plane < table.planeCount(); ++plane) {
            for (int slot = 0; slot < table.slotCount(); ++slot) {
                // Only slots whose command column holds this surface's command are renumbered.
                if (NumberText::val(table.value(plane, slot, kind.commandColumn())) != command)
                    continue;
                const QByteArray argument = table.value(plane, slot, kind.argumentColumn());
                if (!isNumber(argument))
                    continue;
                const int number = NumberText::val(argument);
                if (number == removedNumber)
                    lost << describe(skin, kind, plane, slot);
                else if (number > removedNumber)
                    table.setValue(plane, slot, kind.argumentColumn(), QByteArray::number(number - 1));
            }
        }
    }
    return lost;
}

} // namespace

QByteArray freeFileName(const Skin &skin, Surface surface, int from)
{
    const QByteArray prefix = surface == Surface::Page ? "page_" : "popup_";
    // Existing folder entries and the File of every page and popup row are all taken, so no name
    // on disk or in either list is reused.
    QSet<QString> taken = folderEntries(skin.AbsolutPathToSkin);
    for (const QList<PageRow> *rows : {&skin.PageProperties, &skin.PopUpProperties}) {
        for (const PageRow &row : *rows)
            taken.insert(QString::fromLatin1(row.File).toLower());
    }
    // A negative start counts from 0. Entries match whole: with rows page_0 and page_1 and a
    // folder entry PAGE_2, from 0 gives page_3.
    for (int number = qMax(0, from);; ++number) {
        const QByteArray name = prefix + QByteArray::number(number);
        if (!taken.contains(QString::fromLatin1(name).toLower()))
            return name;
    }
}

namespace {

int maxPlanes(Surface surface)
{
    return surface == Surface::Page ? SkinLimits::MaxPages : SkinLimits::MaxPopups;
}

} // namespace

Result checkPlaneRoom(const Skin &skin, Surface surface)
{
    const int limit = maxPlanes(surface);
    // Room means fewer rows than the limit; reaching the limit already counts as full.
    if (skin.rows(surface).size() < limit)
        return {};
    return Result::failure(QStringLiteral("No room for another %1:").arg(surfaceWord(surface)),
                           QStringLiteral("This skin holds all the %1 %2s it can. Remove one first.")
                               .arg(limit)
                               .arg(surfaceWord(surface)));
}

int addPlane(Skin &skin, Surface surface)
{
    if (!checkPlaneRoom(skin, surface).ok())
        return -1;
    QList<PageRow> &rows = skin.rows(surface);
    const int index = int(rows.size());
    // The new row's Number is its index and the name search starts there too, so a fourth page
    // first tries page_3.
    rows.append(PageRow{QByteArray::number(index), freeFileName(skin, surface, index), {}});
    // Every other per-plane list grows to the same length, padded with empty entries.
    for (QList<QByteArray> *entries : textEntries(skin, surface))
        entries->resize(index + 1);
    skin.loadingErrors(surface).resize(index + 1);
    // Each table of the surface's kinds gets its new plane with that kind's slotsAfterAdding
    // slots.
    for (const ElementKind *kind : ElementKinds::inFileOrder(surface))
        skin.table(*kind).resize(index + 1, kind->slotsAfterAdding);
    return index;
}

namespace {

void removePlaneEntries(Skin &skin, Surface surface, int index)
{
    removeSkinElement(skin.rows(surface), index);
    // These lists may be shorter than the rows, so each is trimmed only where it reaches the
    // index.
    for (QList<QByteArray> *entries : textEntries(skin, surface)) {
        if (index < entries->size())
            entries->removeAt(index);
    }
    QList<bool> &errors = skin.loadingErrors(surface);
    if (index < errors.size())
        errors.removeAt(index);
    for (const ElementKind *kind : ElementKinds::inFileOrder(surface))
        removeElement(skin.table(*kind), index);
}

}

QStringList removePlane(Skin &skin, Surface surface, int index)
{
    if (index < 0 || index >= skin.rows(surface).size())
        return {};
    // Recorded before the entries shift, while the index still names the removed plane's file.
    skin.DeleteFiles << skin.rows(surface).at(index).File;
    removePlaneEntries(skin, surface, index);
    return renumberButtons(skin, surface, index);
}

void takeBackLastPlane(Skin &skin, Surface surface)
{
    // Nothing can show it yet and it has no file: no button to renumber, nothing to delete.
    if (!skin.rows(surface).isEmpty())
        removePlaneEntries(skin, surface, int(skin.rows(surface).size()) - 1);
}

void removeSkinElement(QList<PageRow> &rows, int active)
{
    if (active < 0 || active >= rows.size())
        return;
    // File and Name move down one row and Number is rewritten to the new index, so rows stay
    // numbered 0, 1, 2 ….
    for (int i = active; i + 1 < rows.size(); ++i) {
        rows[i].File = rows.at(i + 1).File;
        rows[i].Name = rows.at(i + 1).Name;
        rows[i].Number = QByteArray::number(i);
    }
    rows.removeLast();
}

void removeElement(ElementTable &table, int active)
{
    table.removePlane(active);
}

void removeOnlyOneElement(ElementTable &table, int active, int slot)
{
    if (active < 0 || active >= table.planeCount() || slot < 0 || slot >= table.slotCount())
        return;
    // The last slot is emptied rather than dropped, so the plane keeps its slot count.
    for (int i = slot; i + 1 < table.slotCount(); ++i)
        table.setRecord(active, i, table.record(active, i + 1));
    table.setRecord(active, table.slotCount() - 1, {});
}

int elementCount(const Skin &skin, const ElementKind &kind, int plane)
{
    const ElementTable &table = skin.table(kind);
    int count = 0;
    for (int slot = 0; slot < table.slotCount(); ++slot)
        count += table.isUsed(plane, slot, kind.keyColumn()) ? 1 : 0;
    return count;
}

Result checkRoom(const Skin &skin, const ElementKind &kind, int plane)
{
    if (firstFreeSlot(skin, kind, plane) >= 0)
        return {};
    // The count shown is the usable slots, never more than SkinLimits::MaxSlots.
    return Result::failure(QStringLiteral("No room for another element:"),
                           QStringLiteral("This %1 holds all the %2 elements of the kind \"%3\" it can. Remove one "
                                          "first.")
                               .arg(surfaceWord(kind.surface))
                               .arg(std::min(skin.table(kind).slotCount(), SkinLimits::MaxSlots))
                               .arg(QLatin1String(kind.drawerCaption)));
}

int firstFreeSlot(const Skin &skin, const ElementKind &kind, int plane)
{
    const ElementTable &table = skin.table(kind);
    if (plane < 0 || plane >= table.planeCount())
        return -1;
    // Slots past MaxSlots are never offered, even when free.
    const int usableSlots = std::min(table.slotCount(), SkinLimits::MaxSlots);
    for (int slot = 0; slot < usableSlots; ++slot) {
        if (!table.isUsed(plane, slot, kind.keyColumn()))
            return slot;
    }
    return -1;
}

}
