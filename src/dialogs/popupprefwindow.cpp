#include "popupprefwindow.h"

PopupPrefWindow::PopupPrefWindow(SkinDocument &document, Prompts &prompts, QWidget *parent)
    : PropertyDialog(document, prompts, QStringLiteral("Popup Properties"), QSize(332, 450), parent)
{
    placeButtons(QRect(132, 414, 93, 20), QRect(243, 414, 69, 20));
}

void PopupPrefWindow::okPressed()
{
    accept();
}
