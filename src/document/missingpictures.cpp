/*
 * Keeps a list of the pictures a rebuild could not show and turns it into message text. `add`
 * checks `m_listed` so that each path goes in once, while `m_entries` keeps the paths in the order
 * first met, each with its problem. `clear` empties both together so that they stay in step.
 * `text` writes at most ShownNames lines, shortening each long name in its middle, then counts the
 * rest.
 */
#include "missingpictures.h"

#include <QLocale>

namespace {

// Missing gets no suffix, so a missing file's line is its plain name; None gets none either.
QString why(PictureFile::Problem problem)
{
    switch (problem) {
    case PictureFile::Problem::NotAFile:
        return QStringLiteral(" (not a file)");
    case PictureFile::Problem::OutsideSkinFolder:
        return QStringLiteral(" (outside the skin folder)");
    case PictureFile::Problem::Unreadable:
        return QStringLiteral(" (unreadable)");
    case PictureFile::Problem::None:
    case PictureFile::Problem::Missing:
        break;
    }
    return {};
}

// A name without spaces is not wrapped by a message box: a very long one would make
// the box wider than the screen.
QString shortened(const QString &name)
{
    if (name.size() <= MissingPictures::LongestName)
        return name;
    const int half = MissingPictures::LongestName / 2;
    // A name of 250 characters becomes its first 50, an ellipsis and its last 50: 101 characters.
    return name.left(half) + QChar(0x2026) + name.right(half);
}

} // namespace

void MissingPictures::add(const QByteArray &modelPath, PictureFile::Problem problem)
{
    if (m_listed.contains(modelPath))
        return;
    m_listed.insert(modelPath);
    m_entries.append({modelPath, problem});
}

bool MissingPictures::contains(const QByteArray &modelPath) const
{
    return m_listed.contains(modelPath);
}

bool MissingPictures::isEmpty() const
{
    return m_entries.isEmpty();
}

int MissingPictures::count() const
{
    return int(m_entries.size());
}

void MissingPictures::clear()
{
    m_entries.clear();
    m_listed.clear();
}

QString MissingPictures::text() const
{
    QString text;
    const int shown = qMin(count(), ShownNames);
    for (int i = 0; i < shown; ++i) {
        const Entry &entry = m_entries.at(i);
        // The model path's bytes are read as Latin-1, one character each.
        text += shortened(QString::fromLatin1(entry.modelPath)) + why(entry.problem) + QLatin1Char('\n');
    }
    if (count() > shown) {
        // A fixed English locale groups the count as "1,234" whatever the system's locale.
        const QString more = QLocale(QLocale::English, QLocale::UnitedStates).toString(count() - shown);
        text += QChar(0x2026) + QStringLiteral(" and %1 more.\n").arg(more);
    }
    return text;
}
