#pragma once

#include "propertydialog.h"

class ViewOptions;

// Not written yet.
class IndicatorWindow : public PropertyDialog
{
    Q_OBJECT

public:
    IndicatorWindow(SkinDocument &document, Prompts &prompts, const ViewOptions &view, QWidget *parent = nullptr);

protected:
    void okPressed() override;
};
