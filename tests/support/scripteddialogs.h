#pragma once

#include <QDialog>
#include <QQueue>
#include <QStringList>

#include <functional>

// Works the property dialogs the program opens, in place of a person: each dialog shown
// gets the next scripted action, which fills its real fields and presses its buttons and
// returns whether it was accepted. With no action left a dialog is closed as by Esc.
class ScriptedDialogs
{
public:
    using Action = std::function<bool(QDialog &)>;

    QStringList titles; // the title of every dialog shown, in order
    QQueue<Action> actions;

    std::function<bool(QDialog &)> runner()
    {
        return [this](QDialog &dialog) {
            titles << dialog.windowTitle();
            if (!actions.isEmpty())
                return actions.dequeue()(dialog);
            dialog.reject();
            return false;
        };
    }
};
