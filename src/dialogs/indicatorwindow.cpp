#include "indicatorwindow.h"

IndicatorWindow::IndicatorWindow(SkinDocument &document, Prompts &prompts, const ViewOptions &, QWidget *parent)
    : PropertyDialog(document, prompts, QStringLiteral("Indicator Properties"), QSize(368, 500), parent)
{
    placeButtons(QRect(132, 464, 93, 20), QRect(243, 464, 69, 20));
}

void IndicatorWindow::okPressed()
{
    accept();
}
