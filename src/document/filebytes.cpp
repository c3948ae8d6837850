#include "filebytes.h"

#include "hostfile.h"

#include <QFile>

#include <cstring>

namespace FileBytes {

bool equal(const QString &path, const QByteArray &bytes)
{
    // Opened without waiting: a FIFO or a device is refused before anything is read.
    QFile file;
    if (!HostFile::openForReading(file, path).isEmpty() || file.size() != bytes.size())
        return false;
    constexpr qint64 ChunkSize = 64 * 1024;
    char chunk[ChunkSize];
    qsizetype compared = 0;
    for (;;) {
        const qint64 got = file.read(chunk, ChunkSize);
        if (got < 0)
            return false;
        if (got == 0) // the end: equal only when nothing was missing
            return compared == bytes.size();
        if (compared + got > bytes.size() || std::memcmp(chunk, bytes.constData() + compared, size_t(got)) != 0)
            return false;
        compared += got;
    }
}

}
