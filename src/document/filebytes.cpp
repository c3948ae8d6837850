#include "filebytes.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileBytes {

namespace {

// Closes the descriptor however the comparison ends.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

bool equal(const QString &path, const QByteArray &bytes)
{
    // Non-blocking: opening a FIFO must not wait for a writer; fstat then refuses it.
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info{};
    if (file.fd() < 0 || ::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != bytes.size())
        return false;
    constexpr qsizetype ChunkSize = 64 * 1024;
    char chunk[ChunkSize];
    qsizetype compared = 0;
    for (;;) {
        const ssize_t got = ::read(file.fd(), chunk, size_t(ChunkSize));
        if (got < 0 && errno == EINTR)
            continue;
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
