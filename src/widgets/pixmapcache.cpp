#include "pixmapcache.h"

PixmapCache::PixmapCache(qsizetype byteLimit)
    : m_pixmaps(byteLimit)
{
}

void PixmapCache::clear()
{
    m_pixmaps.clear();
}

void PixmapCache::appendPart(QByteArray &key, const QByteArray &part)
{
    key += QByteArray::number(part.size());
    key += ':';
    key += part;
}

qsizetype PixmapCache::bytesOf(const QPixmap &pixmap)
{
    return qMax<qsizetype>(qsizetype(pixmap.width()) * pixmap.height() * qMax(pixmap.depth(), 1) / 8, 1);
}
