#pragma once

#include "propertydialog.h"


// Not written yet.
class TodayWindow : public PropertyDialog
{
    Q_OBJECT

public:
    TodayWindow(SkinDocument &document, Prompts &prompts, QWidget *parent = nullptr);

protected:
    void okPressed() override;
};
