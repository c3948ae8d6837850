#pragma once

#include "prompts.h"

#include <QList>
#include <QString>

#include <optional>

// What a dialog field may hold when its text ends up in a skin file. The files separate
// values with "," and quote them with '"', one record a line, in Latin-1; nothing typed
// is changed to fit, the user is told instead.
namespace FieldText {

// Why the text cannot be stored, in a few words ("contains a comma"); none when it can.
std::optional<QString> problem(const QString &text);

// Why the text is not a whole number from `min` to `max`; none when it is.
std::optional<QString> numberProblem(const QString &text, int min, int max);

// Collects the problems of a dialog's fields and tells them in one message.
class Checks
{
public:
    // Captions as the dialog shows them, colon and all.
    void text(const QString &caption, const QString &text);
    void number(const QString &caption, const QString &text, int min, int max);

    bool isEmpty() const { return m_lines.isEmpty(); }
    // "These values cannot be stored in the skin:", one line per field; empty when fine.
    QString message() const;
    // True when every field is fine; otherwise shows the message.
    bool report(Prompts &prompts) const;

private:
    void add(const QString &caption, const std::optional<QString> &problem);

    QStringList m_lines;
};

}
