#pragma once

#include <QString>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

// A FIFO that can never block whoever opens it: the test holds both of its ends and
// fills it, so a reader's open() and reads return at once. Code that should refuse the
// FIFO before opening it then fails its test on what it did instead of hanging, and
// untouched() tells whether anyone read from it.
class FedFifo
{
public:
    explicit FedFifo(const QString &path)
    {
        const QByteArray name = path.toLocal8Bit();
        if (mkfifo(name.constData(), 0600) != 0)
            return;
        m_fd = ::open(name.constData(), O_RDWR | O_NONBLOCK);
        if (m_fd < 0)
            return;
        constexpr int Room = 1 << 20;
        fcntl(m_fd, F_SETPIPE_SZ, Room); // a larger pipe where the system allows one
        const std::vector<char> zeros(Room, 0);
        const ssize_t written = ::write(m_fd, zeros.data(), zeros.size());
        m_filled = written > 0 ? int(written) : 0;
    }
    ~FedFifo()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FedFifo(const FedFifo &) = delete;
    FedFifo &operator=(const FedFifo &) = delete;

    bool isReady() const { return m_fd >= 0 && m_filled > 0; }
    // Nothing has been read from it since it was filled.
    bool untouched() const
    {
        int available = -1;
        return m_fd >= 0 && ioctl(m_fd, FIONREAD, &available) == 0 && available == m_filled;
    }

private:
    int m_fd = -1;
    int m_filled = 0;
};
