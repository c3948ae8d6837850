/*
 * Each override first records what the program asked, then takes the next queued answer, falling
 * back to the cautious answer when its queue is empty. A test scripts a conversation by enqueuing
 * answers before the action that asks.
 */
#include "scriptedprompts.h"

void ScriptedPrompts::showMessage(const QString &text, Icon icon)
{
    messages.append({text, icon});
}

bool ScriptedPrompts::confirm(const QString &text)
{
    questions.append(text);
    // An empty queue answers no, so a confirmation the test did not script never goes ahead.
    return confirmAnswers.isEmpty() ? false : confirmAnswers.dequeue();
}

Prompts::SaveChoice ScriptedPrompts::askToSave(const QString &message, const QString &explanation)
{
    // Message and explanation are stored as one entry joined by a newline, the form the tests
    // compare against.
    questions.append(message + QLatin1Char('\n') + explanation);
    return saveAnswers.isEmpty() ? SaveChoice::Cancel : saveAnswers.dequeue();
}

QString ScriptedPrompts::chooseFileToOpen(const QString &, const QStringList &nameFilters)
{
    openFileFilters.append(nameFilters);
    return openFileAnswers.isEmpty() ? QString() : openFileAnswers.dequeue();
}

QString ScriptedPrompts::chooseFileToSave(const QString &)
{
    return saveFileAnswers.isEmpty() ? QString() : saveFileAnswers.dequeue();
}

std::optional<QColor> ScriptedPrompts::chooseColor(const QColor &)
{
    return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.dequeue();
}

int ScriptedPrompts::chooseFromMenu(const QStringList &entries, const QPoint &)
{
    menus.append(entries);
    return menuAnswers.isEmpty() ? -1 : menuAnswers.dequeue();
}
