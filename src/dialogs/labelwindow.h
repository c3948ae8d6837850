#pragma once

#include "propertydialog.h"


// Not written yet.
class LabelWindow : public PropertyDialog
{
    Q_OBJECT

public:
    LabelWindow(SkinDocument &document, Prompts &prompts, QWidget *parent = nullptr);

protected:
    void okPressed() override;
};
