/*
 * Key building and byte-cost accounting for the pixmap cache.
 */
#include "pixmapcache.h"

PixmapCache::PixmapCache(qsizetype byteLimit)
    : m_pixmaps(byteLimit)
{
}

void PixmapCache::clear()
{
    m_pixmaps.clear();
}

void PixmapCache::appendNumber(QByteArray &key, qint64 number)
{
    key.append(reinterpret_cast<const char *>(&number), sizeof number);
}

void PixmapCache::appendPart(QByteArray &key, const QByteArray &part)
{
    appendNumber(key, part.size());
    key += part;
}

qsizetype PixmapCache::bytesOf(const QPixmap &pixmap)
{
    // Width × height × depth / 8, at least 1 byte, with depth 0 counted as 1 bit: a 100×50 pixmap
    // of depth 32 costs 20000.
    return qMax<qsizetype>(qsizetype(pixmap.width()) * pixmap.height() * qMax(pixmap.depth(), 1) / 8, 1);
}
