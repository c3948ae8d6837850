/*
 * Checks text and numbers that dialogs want to store in skin fields, returning a short reason
 * phrase or none. Checks collects these phrases under each field's caption, and report shows them
 * all in one message.
 */
#include "fieldtext.h"

namespace FieldText {

std::optional<QString> problem(const QString &text)
{
    if (text.contains(QLatin1Char(',')))
        return QStringLiteral("contains a comma");
    if (text.contains(QLatin1Char('"')))
        return QStringLiteral("contains a double quote");
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return QStringLiteral("contains a line break");
    // Every character must fit in one byte; the first one that does not is named in the message.
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return QStringLiteral("contains \"%1\", which the skin files cannot hold").arg(c);
    }
    return std::nullopt;
}

std::optional<QString> numberProblem(const QString &text, int min, int max)
{
    bool whole = false;
    const int value = text.toInt(&whole);
    // toInt refuses empty text, and the trimmed comparison also refuses surrounding spaces, so "
    // 5" is not accepted.
    if (!whole || text.trimmed() != text)
        return QStringLiteral("is not a whole number");
    if (value < min || value > max)
        return QStringLiteral("must be from %1 to %2").arg(min).arg(max);
    return std::nullopt;
}

void Checks::text(const QString &caption, const QString &text)
{
    add(caption, problem(text));
}

void Checks::number(const QString &caption, const QString &text, int min, int max)
{
    add(caption, numberProblem(text, min, max));
}

void Checks::add(const QString &caption, const std::optional<QString> &problem)
{
    if (!problem)
        return;
    QString name = caption;
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    // For example, "Y:" with a non-number yields "Y is not a whole number."
    m_lines << name + QStringLiteral(" ") + *problem + QLatin1Char('.');
}

QString Checks::message() const
{
    if (m_lines.isEmpty())
        return {};
    return QStringLiteral("These values cannot be stored in the skin:\n\n") + m_lines.join(QLatin1Char('\n'));
}

bool Checks::report(Prompts &prompts) const
{
    // Returns true when every check passed, so a caller goes on storing only on true.
    if (m_lines.isEmpty())
        return true;
    prompts.showMessage(message(), Prompts::Icon::Caution);
    return false;
}

}
