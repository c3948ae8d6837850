#include "filebytes.h"

#include "hostfile.h"

#include <QFile>

#include <cstring>
#include <vector>

namespace FileBytes {

bool equal(const QString &path, QByteArrayView bytes)
{
    // Opened without waiting: a FIFO or a device is refused before anything is read.
    QFile file;
    if (!HostFile::openForReading(file, path).isEmpty() || file.size() != bytes.size())
        return false;
    // A save compares every file of the skin, so one buffer serves them all; a rare
    // large file gets one of its own rather than keep its size in memory. One byte more
    // than expected tells a file that grew since its size was taken.
    constexpr qint64 KeptBufferBytes = 1024 * 1024;
    thread_local std::vector<char> kept;
    std::vector<char> own;
    const qint64 wanted = bytes.size() + 1;
    std::vector<char> &buffer = wanted <= KeptBufferBytes ? kept : own;
    if (buffer.size() < size_t(wanted))
        buffer.resize(size_t(wanted));
    qint64 got = 0;
    while (got < wanted) {
        const qint64 read = file.read(buffer.data() + got, wanted - got);
        if (read < 0)
            return false;
        if (read == 0)
            break;
        got += read;
    }
    return got == bytes.size() && (got == 0 || std::memcmp(buffer.data(), bytes.data(), size_t(got)) == 0);
}

}
