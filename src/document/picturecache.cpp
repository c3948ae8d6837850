#include "picturecache.h"

#include "skinpaths.h"

#include <QDateTime>
#include <QFile>

#include <sys/stat.h>

namespace {

// What one stat tells of a regular file, as text; empty for anything else.
QByteArray stampOf(const QString &hostPath, qint64 *modifiedMs = nullptr)
{
    struct stat info{};
    if (::stat(QFile::encodeName(hostPath).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    if (modifiedMs)
        *modifiedMs = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    QByteArray stamp;
    for (const qint64 value : {qint64(info.st_dev), qint64(info.st_ino), qint64(info.st_size),
                               qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec), qint64(info.st_ctim.tv_sec),
                               qint64(info.st_ctim.tv_nsec)}) {
        stamp += ' ';
        stamp += QByteArray::number(value);
    }
    return stamp;
}

} // namespace

PictureCache::PictureCache(qsizetype byteLimit)
    : m_decoded(byteLimit)
{
}

PictureFile::Problem PictureCache::read(const QString &skinFolder, const QByteArray &modelPath, QImage &image,
                                        QByteArray *version)
{
    const QString path = SkinPaths::hostPath(skinFolder, modelPath);
    // The key holds the folder too: whether a path stays inside depends on it.
    const QString key = skinFolder + QChar(0) + path;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 modifiedMs = 0;
    const QByteArray stamp = stampOf(path, &modifiedMs);
    if (const Decoded *known = stamp.isEmpty() ? nullptr : m_decoded.object(key)) {
        if (known->stamp == stamp) {
            image = known->image;
            if (version)
                *version = known->version;
            return PictureFile::Problem::None;
        }
    }

    m_decoded.remove(key);
    if (version)
        version->clear();
    ++m_decodeCount;
    const PictureFile::Problem problem = PictureFile::read(skinFolder, modelPath, image);
    // Kept only when the file did not change while it was decoded and is old enough for
    // its time stamp to tell any later change.
    if (problem != PictureFile::Problem::None || stamp.isEmpty() || stampOf(path) != stamp
        || now - modifiedMs < SettledAfterMs)
        return problem;
    const QByteArray known = path.toUtf8() + stamp;
    if (version)
        *version = known;
    m_decoded.insert(key, new Decoded{image, stamp, known}, qMax<qsizetype>(image.sizeInBytes(), 1));
    return problem;
}

void PictureCache::clear()
{
    m_decoded.clear();
}
