#include "elementwindow.h"

ElementWindow::ElementWindow(SkinDocument &document, Prompts &prompts, const ViewOptions &, QWidget *parent)
    : PropertyDialog(document, prompts, QStringLiteral("Element Properties"), QSize(368, 463), parent)
{
    placeButtons(QRect(132, 427, 93, 20), QRect(243, 427, 69, 20));
}

void ElementWindow::okPressed()
{
    accept();
}
