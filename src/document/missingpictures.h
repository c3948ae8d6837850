#pragma once

#include "picturefile.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

// The pictures a rebuild could not show, each model path once in the order first met,
// and the text of the message that names them. A skin can name thousands of missing
// pictures, so the text is kept to a screenful: a message box taller than the screen
// would put its OK button out of reach.
class MissingPictures
{
public:
    // Names shown before the rest is only counted.
    static constexpr int ShownNames = 20;
    // Characters of a name kept before its middle is left out.
    static constexpr int LongestName = 100;

    // A path already listed keeps its first problem.
    void add(const QByteArray &modelPath, PictureFile::Problem problem);
    bool contains(const QByteArray &modelPath) const;
    bool isEmpty() const;
    int count() const;
    void clear();

    // One line per name, each followed by a line end: the plain name for a missing
    // file, the name and why for any other problem; after ShownNames names, one line
    // telling how many more there are.
    QString text() const;

private:
    struct Entry
    {
        QByteArray modelPath;
        PictureFile::Problem problem;
    };
    QList<Entry> m_entries;
    QSet<QByteArray> m_listed;
};
