#include "appidwindow.h"

AppIdWindow::AppIdWindow(const QString &, QWidget *parent)
    : QDialog(parent)
{
}
