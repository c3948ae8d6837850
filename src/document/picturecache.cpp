#include "picturecache.h"

#include "hostfile.h"
#include "skinpaths.h"

#include <QDateTime>

#include <sys/stat.h>

namespace {

// What one stat tells of a file: its identity, size and times. `regular` is false for
// anything that is no regular file, or not there.
PictureCache::FileStamp stampOf(const QString &hostPath)
{
    struct stat info{};
    if (::stat(HostFile::encodeName(hostPath).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return {true,
            quint64(info.st_dev),
            quint64(info.st_ino),
            qint64(info.st_size),
            qint64(info.st_mtim.tv_sec),
            qint64(info.st_mtim.tv_nsec),
            qint64(info.st_ctim.tv_sec),
            qint64(info.st_ctim.tv_nsec)};
}

QByteArray versionOf(const QString &hostPath, const PictureCache::FileStamp &stamp)
{
    QByteArray version = hostPath.toUtf8();
    for (const qint64 value : {qint64(stamp.device), qint64(stamp.inode), stamp.size, stamp.modifiedSeconds,
                               stamp.modifiedNanoseconds, stamp.changedSeconds, stamp.changedNanoseconds}) {
        version += ' ';
        version += QByteArray::number(value);
    }
    return version;
}

} // namespace

bool PictureCache::FileStamp::operator==(const FileStamp &other) const
{
    return regular == other.regular && device == other.device && inode == other.inode && size == other.size
        && modifiedSeconds == other.modifiedSeconds && modifiedNanoseconds == other.modifiedNanoseconds
        && changedSeconds == other.changedSeconds && changedNanoseconds == other.changedNanoseconds;
}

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
    const FileStamp stamp = stampOf(path);
    if (const Decoded *known = stamp.regular ? m_decoded.object(key) : nullptr; known && known->stamp == stamp) {
        image = known->image;
        if (version)
            *version = known->version;
        return PictureFile::Problem::None;
    }

    m_decoded.remove(key);
    if (version)
        version->clear();
    ++m_decodeCount;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const PictureFile::Problem problem = PictureFile::read(skinFolder, modelPath, image);
    // Kept only when the file did not change while it was decoded and is old enough for
    // its time stamp to tell any later change.
    const qint64 modifiedMs = stamp.modifiedSeconds * 1000 + stamp.modifiedNanoseconds / 1000000;
    if (problem != PictureFile::Problem::None || !stamp.regular || !(stampOf(path) == stamp)
        || now - modifiedMs < SettledAfterMs)
        return problem;
    Decoded *decoded = new Decoded{image, stamp, versionOf(path, stamp)};
    if (version)
        *version = decoded->version;
    m_decoded.insert(key, decoded, qMax<qsizetype>(image.sizeInBytes(), 1));
    return problem;
}

void PictureCache::clear()
{
    m_decoded.clear();
}
