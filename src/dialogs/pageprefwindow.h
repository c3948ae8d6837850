#pragma once

#include "propertydialog.h"


// Not written yet.
class PagePrefWindow : public PropertyDialog
{
    Q_OBJECT

public:
    PagePrefWindow(SkinDocument &document, Prompts &prompts, QWidget *parent = nullptr);

protected:
    void okPressed() override;
};
