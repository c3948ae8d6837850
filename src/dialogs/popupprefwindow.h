#pragma once

#include "propertydialog.h"


// Not written yet.
class PopupPrefWindow : public PropertyDialog
{
    Q_OBJECT

public:
    PopupPrefWindow(SkinDocument &document, Prompts &prompts, QWidget *parent = nullptr);

protected:
    void okPressed() override;
};
