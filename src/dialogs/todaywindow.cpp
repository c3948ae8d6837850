#include "todaywindow.h"

TodayWindow::TodayWindow(SkinDocument &document, Prompts &prompts, QWidget *parent)
    : PropertyDialog(document, prompts, QStringLiteral("Today-View Properties"), QSize(386, 342), parent)
{
    placeButtons(QRect(132, 306, 93, 20), QRect(243, 306, 69, 20));
}

void TodayWindow::okPressed()
{
    accept();
}
