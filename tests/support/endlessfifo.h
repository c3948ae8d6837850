#pragma once

#include <QFile>
#include <QThread>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

// A FIFO that behaves like a device that never ends, made safe to hand to code that
// must refuse it unopened. Whoever opens it for reading is fed zeros by a thread of the
// test, up to Limit bytes and then the end of the file, so a reader that opened it
// anyway neither blocks nor fills the memory: its test fails on what it read, at once.
// fed() tells how many bytes anyone took, which is 0 unless it was opened. A FIFO that
// is already there is fed as well.
class EndlessFifo : public QThread
{
public:
    // Far more than any skin file may hold, far less than would trouble the machine.
    static constexpr qint64 Limit = 64 * 1024 * 1024;

    explicit EndlessFifo(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        struct stat status;
        m_made = ::mkfifo(m_path.constData(), 0600) == 0
            || (::lstat(m_path.constData(), &status) == 0 && S_ISFIFO(status.st_mode));
        if (m_made)
            start();
    }
    ~EndlessFifo() override { stop(); }
    EndlessFifo(const EndlessFifo &) = delete;
    EndlessFifo &operator=(const EndlessFifo &) = delete;

    bool isReady() const { return m_made; }
    // Bytes taken by readers so far; stops the feeding first.
    qint64 fed()
    {
        stop();
        return m_fed;
    }

protected:
    void run() override
    {
        // A reader that closes early must give this thread EPIPE, not end the test.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        while (!m_done) {
            // Fails at once while nobody has the FIFO open for reading.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                feed(fd);
                ::close(fd);
            }
            QThread::usleep(100);
        }
    }

private:
    void feed(int fd)
    {
        const std::vector<char> zeros(64 * 1024, 0);
        while (!m_done && m_fed < Limit) {
            const ssize_t written = ::write(fd, zeros.data(), zeros.size());
            if (written > 0) {
                m_fed += written;
            } else if (written < 0 && errno == EAGAIN) {
                pollfd room{fd, POLLOUT, 0};
                ::poll(&room, 1, 10);
            } else {
                return; // the reader closed its end
            }
        }
    }

    void stop()
    {
        m_done = true;
        wait();
    }

    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_done{false};
    std::atomic<qint64> m_fed{0};
};
