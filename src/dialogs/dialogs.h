#pragma once

#include "document/elementkinds.h"

#include <functional>

class Prompts;
class QDialog;
class QWidget;
class SkinDocument;
class ViewOptions;

// Opens the property dialog that fits, modally over `parent`; true when the user pressed
// OK. What the dialog changed is announced by the document.
namespace Dialogs {

// Shows a dialog modally and tells whether it was accepted. The program uses runModal;
// tests give their own, which works the real dialog and returns at once.
using Runner = std::function<bool(QDialog &)>;
bool runModal(QDialog &dialog);

// For the element the document selected, its record in the working copy: the element,
// label, today-view or today-indicator dialog, by its kind.
bool openElementDialog(SkinDocument &document, Prompts &prompts, const ViewOptions &view, QWidget *parent,
                       const Runner &run = runModal);
// For the active page or popup.
bool openPlaneDialog(Surface surface, SkinDocument &document, Prompts &prompts, QWidget *parent,
                     const Runner &run = runModal);
// For the skin itself.
bool openSkinDialog(SkinDocument &document, Prompts &prompts, QWidget *parent, const Runner &run = runModal);

}
