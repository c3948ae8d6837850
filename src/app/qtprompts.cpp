/*
 * Answers the Prompts interface with Qt dialogs: message boxes for messages, confirmations and the
 * three-way save question, Qt's own file and colour dialogs, and a pop-up menu for picking one
 * entry from a list. Each dialog runs modally and is parented to whichever window of the
 * application is active when it opens, so the caller gets its answer as the return value.
 */
#include "qtprompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

QWidget *dialogParent()
{
    // activeWindow returns null when no window of the application is active; the dialogs then open
    // as top-level windows.
    return QApplication::activeWindow();
}

QString applicationName()
{
    return QStringLiteral("Morvanta");
}

// Qt's own file dialog, so that the dialog looks and behaves the same on every desktop.
constexpr QFileDialog::Options fileDialogOptions = QFileDialog::DontUseNativeDialog;

} // namespace

void QtPrompts::showMessage(const QString &text, Icon icon)
{
    // Only the Caution icon gets the warning symbol; any other Icon value shows none.
    QMessageBox box(icon == Icon::Caution ? QMessageBox::Warning : QMessageBox::NoIcon, applicationName(), text,
                    QMessageBox::Ok, dialogParent());
    box.exec();
}

bool QtPrompts::confirm(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, applicationName(), text, QMessageBox::Ok | QMessageBox::Cancel,
                    dialogParent());
    box.setDefaultButton(QMessageBox::Ok);
    // OK is the default, so Return confirms; Escape or closing the box answers Cancel and gives
    // false.
    return box.exec() == QMessageBox::Ok;
}

Prompts::SaveChoice QtPrompts::askToSave(const QString &message, const QString &explanation)
{
    QMessageBox box(QMessageBox::Warning, applicationName(), message, QMessageBox::NoButton, dialogParent());
    box.setInformativeText(explanation);
    QPushButton *save = box.addButton(QStringLiteral("Save"), QMessageBox::AcceptRole);
    QPushButton *dontSave = box.addButton(QStringLiteral("Don't Save"), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(save);
    box.exec();
    // Buttons are compared by pointer because the two added buttons have no standard-button value;
    // anything other than Save or Don't Save, including Escape, ends as Cancel.
    if (box.clickedButton() == save)
        return SaveChoice::Save;
    if (box.clickedButton() == dontSave)
        return SaveChoice::DontSave;
    return SaveChoice::Cancel;
}

QString QtPrompts::chooseFileToOpen(const QString &title, const QStringList &nameFilters)
{
    // The filters' patterns may be spelt out for the file system's sake ("*.[bB][mM][pP]");
    // their names say it better.
    return QFileDialog::getOpenFileName(dialogParent(), title, QString(), nameFilters.join(QStringLiteral(";;")),
                                        nullptr, fileDialogOptions | QFileDialog::HideNameFilterDetails);
}

QString QtPrompts::chooseFileToSave(const QString &title)
{
    return QFileDialog::getSaveFileName(dialogParent(), title, QString(), QString(), nullptr, fileDialogOptions);
}

std::optional<QColor> QtPrompts::chooseColor(const QColor &initial)
{
    const QColor color =
        QColorDialog::getColor(initial, dialogParent(), QString(), QColorDialog::DontUseNativeDialog);
    // getColor returns an invalid colour when the dialog is cancelled, which becomes nullopt.
    if (!color.isValid())
        return std::nullopt;
    return color;
}

int QtPrompts::chooseFromMenu(const QStringList &entries, const QPoint &globalPos)
{
    QMenu menu;
    for (const QString &entry : entries)
        menu.addAction(entry);
    const QAction *chosen = menu.exec(globalPos);
    // The chosen action's position in the menu is its entry's index: with entries {"A", "B", "C"},
    // picking "B" gives 1; closing the menu without a choice gives -1.
    return chosen ? int(menu.actions().indexOf(chosen)) : -1;
}
