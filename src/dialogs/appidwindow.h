#pragma once

#include <QDialog>

// Not written yet.
class AppIdWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AppIdWindow(const QString &tempArgument, QWidget *parent = nullptr);
};
