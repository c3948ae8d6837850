#include "hostsavefile.h"

#include "hostfile.h"

namespace {

// As many links as the system itself follows.
constexpr int MaxLinks = 40;

// The file a chain of links ends in; the path itself when the links loop, so that the
// link is replaced and no file in the loop is touched.
QString linkedFile(const QString &path)
{
    QString file = path;
    for (int i = 0; i < MaxLinks; ++i) {
        if (!HostFile::status(file).isSymLink)
            return file;
        file = HostFile::symLinkTarget(file);
    }
    return path;
}

} // namespace

HostSaveFile::HostSaveFile(const QString &path)
    : m_path(path)
{
}

HostSaveFile::~HostSaveFile()
{
    close();
}

bool HostSaveFile::open(OpenMode mode)
{
    if (isOpen() || !(mode & WriteOnly) || (mode & (ReadOnly | Append))) {
        setErrorString(QStringLiteral("a file is saved by writing it anew."));
        return false;
    }
    const QString target = linkedFile(m_path);
    m_cancelled = false;
    m_writeFailed = false;
    const QString problem = HostFile::createBeside(*this, target, mode, m_temporary);
    if (!problem.isEmpty()) {
        setErrorString(problem);
        return false;
    }
    m_path = target;
    return true;
}

qint64 HostSaveFile::writeData(const char *data, qint64 length)
{
    const qint64 written = QFile::writeData(data, length);
    if (written != length)
        m_writeFailed = true;
    return written;
}

bool HostSaveFile::commit()
{
    if (!isOpen())
        return false;
    // close() flushes; a close that fails may have lost data.
    QFile::close();
    const bool closed = error() == NoError;
    if (m_cancelled || m_writeFailed || !closed) {
        const QString why = !closed        ? errorString()
                            : m_writeFailed ? QStringLiteral("not every byte was written.")
                                            : QStringLiteral("writing was cancelled.");
        HostFile::remove(m_temporary);
        setErrorString(why);
        return false;
    }
    const QString problem = HostFile::rename(m_temporary, m_path);
    if (!problem.isEmpty()) {
        HostFile::remove(m_temporary);
        setErrorString(problem);
        return false;
    }
    return true;
}

void HostSaveFile::close()
{
    if (!isOpen())
        return;
    QFile::close();
    HostFile::remove(m_temporary);
}
