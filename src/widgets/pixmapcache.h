#pragma once

#include <QByteArray>
#include <QCache>
#include <QPixmap>

// Pixmaps prepared from skin pictures (scaled to a zoom, masked, recoloured, shrunk to a
// thumbnail), kept under a key that names everything they were made from, the versions
// of their files included: a changed file, zoom or colour makes another key and never
// finds the pixmap made from the old one. The least recently used go first.
class PixmapCache
{
public:
    explicit PixmapCache(qsizetype byteLimit);

    // The pixmap kept under `key`, or the one `make` returns, then kept. An empty key
    // keeps nothing.
    template<typename Make>
    QPixmap get(const QByteArray &key, Make make)
    {
        if (key.isEmpty())
            return make();
        if (const QPixmap *known = m_pixmaps.object(key))
            return *known;
        QPixmap made = make();
        m_pixmaps.insert(key, new QPixmap(made), bytesOf(made));
        return made;
    }

    void clear();

    // Append the parts of a key: a number as eight bytes, other parts with their length
    // first, so that no two lists of parts make the same key.
    static void appendNumber(QByteArray &key, qint64 number);
    static void appendPart(QByteArray &key, const QByteArray &part);

private:
    static qsizetype bytesOf(const QPixmap &pixmap);

    QCache<QByteArray, QPixmap> m_pixmaps;
};
