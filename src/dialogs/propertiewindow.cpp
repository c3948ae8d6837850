#include "propertiewindow.h"

PropertieWindow::PropertieWindow(SkinDocument &document, Prompts &prompts, QWidget *parent)
    : PropertyDialog(document, prompts, QStringLiteral("Properties"), QSize(332, 459), parent)
{
    placeButtons(QRect(132, 423, 93, 20), QRect(243, 423, 69, 20));
}

void PropertieWindow::okPressed()
{
    accept();
}
