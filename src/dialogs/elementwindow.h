#pragma once

#include "propertydialog.h"

class ViewOptions;

// Not written yet.
class ElementWindow : public PropertyDialog
{
    Q_OBJECT

public:
    ElementWindow(SkinDocument &document, Prompts &prompts, const ViewOptions &view, QWidget *parent = nullptr);

protected:
    void okPressed() override;
};
