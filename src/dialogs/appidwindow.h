#pragma once

#include <QDialog>

class NamedComboBox;
class QLineEdit;
class QPushButton;

// Helps fill in the argument of "Start application": a list of well-known phone
// applications with their UIDs, eight hexadecimal digits, and a field for any other UID.
// It only hands a UID back; the element dialog stores it.
class AppIdWindow : public QDialog
{
    Q_OBJECT

public:
    // `tempArgument` is the UID the element dialog holds; the list preselects its
    // application and the field shows it as typed.
    explicit AppIdWindow(const QString &tempArgument, QWidget *parent = nullptr);

    NamedComboBox *Applications = nullptr;
    QLineEdit *IdText = nullptr;
    QPushButton *ButtonCancel = nullptr;
    QPushButton *ButtonOk = nullptr;

    // The UID of a list position; empty for "- Other Application -" and outside the list.
    static QString getHexForIndex(int position);
    // The position whose UID matches, letter case ignored; 0 when none does.
    static int getIndexForHex(const QString &uid);

    // What OK hands back: the field's text.
    QString chosenId() const;

private:
    void Applications_Change(int position);
};
