/*
 * Chooses and shows the property dialog for the selected element, the active page or popup, or the
 * skin. Each dialog is built on the stack with its arguments forwarded and handed to the Runner,
 * whose answer is returned as the caller's result.
 */
#include "dialogs.h"

#include "document/skindocument.h"
#include "elementwindow.h"
#include "indicatorwindow.h"
#include "labelwindow.h"
#include "pageprefwindow.h"
#include "popupprefwindow.h"
#include "propertiewindow.h"
#include "todaywindow.h"

namespace Dialogs {

namespace {

// The dialog lives only for this call, so the Runner must finish working it before returning.
template<typename Dialog, typename... Args>
bool show(const Runner &run, Args &&...args)
{
    Dialog dialog(std::forward<Args>(args)...);
    return run(dialog);
}

}

bool runModal(QDialog &dialog)
{
    // Any result other than Accepted, including closing the window, counts as not accepted.
    return dialog.exec() == QDialog::Accepted;
}

bool openElementDialog(SkinDocument &document, Prompts &prompts, const ViewOptions &view, QWidget *parent,
                       const Runner &run)
{
    const ElementKind *kind = ElementKinds::find(document.ActiveElement());
    // An element of no known kind, or no active canvas, opens nothing and counts as not accepted.
    if (!kind || document.ActiveCanvasIndex() < 0)
        return false;
    switch (kind->form) {
    case ElementForm::Picture:
        // The today indicator is a picture like the others but has its own dialog.
        if (kind->id == KindId::ToI)
            return show<IndicatorWindow>(run, document, prompts, view, parent);
        return show<ElementWindow>(run, document, prompts, view, parent);
    case ElementForm::Label:
        return show<LabelWindow>(run, document, prompts, parent);
    case ElementForm::Today:
        return show<TodayWindow>(run, document, prompts, parent);
    // Location and behaviour elements have no dialog here and give false.
    case ElementForm::Location:
    case ElementForm::Behaviour:
        break;
    }
    return false;
}

bool openPlaneDialog(Surface surface, SkinDocument &document, Prompts &prompts, QWidget *parent, const Runner &run)
{
    if (surface == Surface::Page)
        return show<PagePrefWindow>(run, document, prompts, parent);
    // Any surface other than Page opens the popup dialog.
    return show<PopupPrefWindow>(run, document, prompts, parent);
}

bool openSkinDialog(SkinDocument &document, Prompts &prompts, QWidget *parent, const Runner &run)
{
    return show<PropertieWindow>(run, document, prompts, parent);
}

}
