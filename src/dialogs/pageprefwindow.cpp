#include "pageprefwindow.h"

PagePrefWindow::PagePrefWindow(SkinDocument &document, Prompts &prompts, QWidget *parent)
    : PropertyDialog(document, prompts, QStringLiteral("Page Properties"), QSize(332, 149), parent)
{
    placeButtons(QRect(132, 113, 93, 20), QRect(243, 113, 69, 20));
}

void PagePrefWindow::okPressed()
{
    accept();
}
