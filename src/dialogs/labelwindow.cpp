#include "labelwindow.h"

LabelWindow::LabelWindow(SkinDocument &document, Prompts &prompts, QWidget *parent)
    : PropertyDialog(document, prompts, QStringLiteral("Label Properties"), QSize(284, 388), parent)
{
    placeButtons(QRect(132, 352, 93, 20), QRect(243, 352, 69, 20));
}

void LabelWindow::okPressed()
{
    accept();
}
