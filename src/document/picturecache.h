#pragma once

#include "picturefile.h"

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QString>

// The skin's decoded pictures, kept between rebuilds by host file. Every use looks at the
// file once (one stat): when its identity, size, modification or change time (to the
// nanosecond) differ from those it was decoded from, or it is no longer a regular file,
// the picture is read again through PictureFile::read with every check that makes. So
// the cache never shows what the files on disk would not.
class PictureCache
{
public:
    // Bytes of decoded pictures kept; the least recently used go first. 64 MiB hold the
    // pictures of a few hundred full pages.
    static constexpr qsizetype DefaultByteLimit = qsizetype(64) << 20;
    // A file modified this recently may still change within the same time stamp (file
    // systems that keep times in two-second steps), so it is read again at every use.
    static constexpr qint64 SettledAfterMs = 3000;

    explicit PictureCache(qsizetype byteLimit = DefaultByteLimit);

    // What PictureFile::read gives for the picture, from the cache when the file is
    // unchanged. `version` names the file as it was read: its host path, identity, size
    // and times. It is empty when the picture could not be read, or when its file is
    // too fresh to be trusted later; nothing made from it should then be kept.
    PictureFile::Problem read(const QString &skinFolder, const QByteArray &modelPath, QImage &image,
                              QByteArray *version = nullptr);

    // Forgets every picture: another skin is open.
    void clear();

    // How many pictures were decoded since the cache was made; the rest came from it.
    int decodeCount() const { return m_decodeCount; }

    // What one stat tells of a file; `regular` is false for anything but a regular file.
    struct FileStamp
    {
        bool regular = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedSeconds = 0;
        qint64 modifiedNanoseconds = 0;
        qint64 changedSeconds = 0;
        qint64 changedNanoseconds = 0;
        bool operator==(const FileStamp &other) const;
    };

private:
    struct Decoded
    {
        QImage image;
        FileStamp stamp;
        QByteArray version;
    };
    QCache<QString, Decoded> m_decoded;
    int m_decodeCount = 0;
};
