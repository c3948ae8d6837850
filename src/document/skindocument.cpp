/*
 * Holds the open skin and the session around it, and turns each edit into an undo step. Edits
 * change m_skin in place; recordChange then snapshots it against m_lastStep, the snapshot the
 * previous step ended with, and pushes a SkinStep, and undo or redo hand a snapshot back through
 * restore. The modified flag follows the history's clean state, and each setter announces only a
 * real change.
 */
#include "skindocument.h"

#include "skinedits.h"
#include "skinwriter.h"

SkinDocument::SkinDocument(QObject *parent)
    : QObject(parent)
    , m_lastStep(std::make_shared<const SkinSnapshot>(m_skin, nullptr))
{
    m_history.setUndoLimit(HistoryLimit);
    // Undoing back to the step last saved clears modified; any other position in the history sets
    // it.
    connect(&m_history, &QUndoStack::cleanChanged, this, [this](bool clean) { setModified(!clean); });
}

SkinDocument::~SkinDocument()
{
    // Emptying the history as it goes must not reach windows that are gone already.
    m_history.blockSignals(true);
}

void SkinDocument::installSkin(Skin skin)
{
    m_skin = std::move(skin);
    m_pictures.clear();
    m_skinLoaded = true;
    m_activePage = -1;
    m_activePopup = -1;
    m_shown = Shown::Nothing;
    m_elementArr.clear();
    setSelection(QString(), -1);
    m_newSkin = m_newPage = m_newPopup = false;
    m_placeBeforeChange.reset();
    m_history.clear();
    // Rebuilt after the history is cleared, so the first step recorded compares against the skin
    // just installed, not the one before it.
    m_lastStep = std::make_shared<const SkinSnapshot>(m_skin, nullptr);
    setPopupMode(false);
    emit skinReplaced();
    setModified(false);
}

void SkinDocument::setActivePage(int index, const QString &kind)
{
    if (const std::optional<Surface> surface = surfaceNamed(kind))
        setActivePage(index, *surface);
}

void SkinDocument::setActivePage(int index, Surface surface)
{
    // Binds the one index that surface owns, so a page change leaves the popup index alone and the
    // reverse.
    int &active = surface == Surface::Page ? m_activePage : m_activePopup;
    if (active == index)
        return;
    active = index;
    emit activePageChanged(surface, index);
}

int SkinDocument::getActivePage() const
{
    // Follows what was shown last, not popup mode, so before any rebuild has set it this is the
    // page index.
    return isPopupActive() ? m_activePopup : m_activePage;
}

void SkinDocument::setActiveSurface(Surface surface)
{
    m_shown = surface == Surface::Page ? Shown::Page : Shown::Popup;
}

void SkinDocument::setPopupMode(bool popupMode)
{
    if (m_popupMode == popupMode)
        return;
    m_popupMode = popupMode;
    emit popupModeChanged(popupMode);
}

void SkinDocument::setSelection(const QString &identifier, int slot)
{
    if (m_activeElement == identifier && m_activeCanvasIndex == slot)
        return;
    m_activeElement = identifier;
    m_activeCanvasIndex = slot;
    emit selectionChanged();
}

void SkinDocument::initializeElementArr()
{
    const ElementTable *table = m_skin.tableForElement(m_activeElement);
    m_elementArr = table ? table->record(getActivePage(), m_activeCanvasIndex) : QList<QByteArray>();
}

QByteArray SkinDocument::getElement(int column) const
{
    return m_elementArr.value(column);
}

void SkinDocument::setElementValue(int column, const QByteArray &value)
{
    if (column >= 0 && column < m_elementArr.size())
        m_elementArr[column] = value;
}

void SkinDocument::setElement(const QString &action, const QString &mergeKey)
{
    ElementTable *table = m_skin.tableForElement(m_activeElement);
    if (!table)
        return;
    const int plane = getActivePage();
    // Every column of the working copy is written, so a cleared field stores an empty value;
    // columns past its end keep what the table held.
    for (int column = 0; column < m_elementArr.size(); ++column)
        table->setValue(plane, m_activeCanvasIndex, column, m_elementArr.at(column));
    recordChange(action, mergeKey);
}

bool SkinDocument::isSelectedElementStored() const
{
    const ElementKind *kind = ElementKinds::find(m_activeElement);
    return kind && m_activeCanvasIndex >= 0
        && !m_skin.table(*kind).value(getActivePage(), m_activeCanvasIndex, kind->keyColumn()).isEmpty();
}

int SkinDocument::addPlane(Surface surface)
{
    // Held before the plane is added, so the step its dialog records later returns to the page or
    // popup shown before.
    holdPlaceBeforeChange();
    const int index = SkinEdits::addPlane(m_skin, surface);
    if (index < 0)
        return index;
    if (surface == Surface::Page)
        m_newPage = true;
    else
        m_newPopup = true;
    setActivePage(index, surface);
    return index;
}

void SkinDocument::takeBackNewPlane(Surface surface)
{
    bool &isNew = surface == Surface::Page ? m_newPage : m_newPopup;
    if (!isNew)
        return;
    isNew = false;
    // No step will be recorded for the taken-back plane, so the place held by addPlane is dropped.
    m_placeBeforeChange.reset();
    SkinEdits::takeBackLastPlane(m_skin, surface);
    setActivePage(0, surface);
}

QStringList SkinDocument::removeActivePlane(Surface surface)
{
    const int active = surface == Surface::Page ? m_activePage : m_activePopup;
    if (active < 0 || active >= m_skin.rows(surface).size())
        return {};
    holdPlaceBeforeChange();
    const QStringList lostButtons = SkinEdits::removePlane(m_skin, surface, active);
    setActivePage(0, surface);
    recordChange(surface == Surface::Page ? QStringLiteral("Remove Page") : QStringLiteral("Remove Popup"));
    return lostButtons;
}

bool SkinDocument::selectNewElement(const ElementKind &kind)
{
    const int slot = SkinEdits::firstFreeSlot(m_skin, kind, getActivePage());
    if (slot < 0)
        return false;
    setSelection(kind.identifierText(), slot);
    initializeElementArr();
    return true;
}

bool SkinDocument::removeSelectedElement(Surface surface, const QString &action)
{
    const ElementKind *kind = ElementKinds::find(m_activeElement);
    // Kinds with a negative drawerFilter, and a selection on the other surface, are left alone.
    if (!kind || kind->surface != surface || kind->drawerFilter < 0 || m_activeCanvasIndex < 0)
        return false;
    SkinEdits::removeOnlyOneElement(m_skin.table(*kind), getActivePage(), m_activeCanvasIndex);
    // The selection is cleared before the step is recorded, since the slots after the removed one
    // have shifted.
    setActiveCanvasIndex(-1);
    recordChange(action);
    return true;
}

Result SkinDocument::write()
{
    const Result result = SkinWriter::write(m_skin);
    if (result.ok()) {
        m_history.setClean();
        // A save of a skin just opened leaves the history clean already.
        setModified(false);
    }
    return result;
}

SkinPlace SkinDocument::currentPlace() const
{
    return {m_popupMode, m_activePage, m_activePopup};
}

void SkinDocument::holdPlaceBeforeChange()
{
    // Only the first hold counts, so an edit that moves through several places keeps the one it
    // started from.
    if (!m_placeBeforeChange)
        m_placeBeforeChange = currentPlace();
}

void SkinDocument::recordChange(const QString &action, const QString &mergeKey)
{
    const SkinPlace before = m_placeBeforeChange.value_or(currentPlace());
    m_placeBeforeChange.reset();
    // The snapshot compares itself with the last step's; an unchanged skin returns before the
    // history sees anything, with the held place already dropped.
    auto after = std::make_shared<const SkinSnapshot>(m_skin, m_lastStep.get());
    if (after->sameAsPrevious())
        return;
    // m_lastStep moves on to the new snapshot, and the one it held becomes the step's before
    // value.
    SkinStep::Snapshot previous = std::exchange(m_lastStep, after);
    m_history.push(new SkinStep(*this, action, std::move(previous), std::move(after), before, currentPlace(), mergeKey));
}

void SkinDocument::restore(const SkinStep::Snapshot &snapshot, const SkinPlace &place)
{
    m_skin = snapshot->skin();
    // The restored snapshot becomes the base, so the next recordChange compares against what undo
    // or redo put back.
    m_lastStep = snapshot;
    m_placeBeforeChange.reset();
    m_newPage = m_newPopup = false;
    m_elementArr.clear();
    setSelection(QString(), -1);
    setPopupMode(place.popupMode);
    setActivePage(place.page, Surface::Page);
    setActivePage(place.popup, Surface::Popup);
    emit skinRestored();
    requestRebuild(Surface::Page);
    // The popup is rebuilt over the page only when the step was made in popup mode.
    if (place.popupMode)
        requestRebuild(Surface::Popup);
}

void SkinDocument::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}
