#pragma once

#include "propertydialog.h"


// Not written yet.
class PropertieWindow : public PropertyDialog
{
    Q_OBJECT

public:
    PropertieWindow(SkinDocument &document, Prompts &prompts, QWidget *parent = nullptr);

protected:
    void okPressed() override;
};
