#include "hostfile.h"

#include <QDir>
#include <QRandomGenerator>
#include <QStringView>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HostFile {

namespace {

constexpr char16_t FirstEscape = 0xDC80; // stands for byte 0x80
constexpr char16_t LastEscape = 0xDCFF;  // stands for byte 0xFF

// The length of the valid UTF-8 sequence that starts at `at`, with its code point; 0
// when none does. Valid means shortest form, no surrogate, nothing above U+10FFFF.
int validSequence(const QByteArray &bytes, qsizetype at, char32_t &codePoint)
{
    const uchar lead = uchar(bytes.at(at));
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // The lead byte's pattern gives the length; the smallest code point of each length
    // tells an overlong form.
    static const struct { uchar mask, pattern; int length; char32_t smallest; } leads[] = {
        {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    int length = 0;
    char32_t smallest = 0;
    for (const auto &kind : leads) {
        if ((lead & kind.mask) == kind.pattern) {
            length = kind.length;
            smallest = kind.smallest;
            codePoint = lead & ~kind.mask & 0xFF;
        }
    }
    if (length == 0 || bytes.size() - at < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        const uchar next = uchar(bytes.at(at + i));
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The bytes to hand the system, or false when no file can have that name.
bool nativeName(const QString &path, QByteArray &name)
{
    name = encodeName(path);
    return !name.isEmpty() && !name.contains('\0');
}

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QDir::currentPath();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QByteArray randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(".");
    for (int i = 0; i < 6; ++i)
        suffix += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return suffix;
}

} // namespace

QString decodeName(const QByteArray &bytes)
{
    QString path;
    path.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const int length = validSequence(bytes, at, codePoint);
        if (length == 0) {
            path += QChar(char16_t(FirstEscape - 0x80 + uchar(bytes.at(at))));
            ++at;
            continue;
        }
        if (QChar::requiresSurrogates(codePoint)) {
            path += QChar(QChar::highSurrogate(codePoint));
            path += QChar(QChar::lowSurrogate(codePoint));
        } else {
            path += QChar(char16_t(codePoint));
        }
        at += length;
    }
    return path;
}

QByteArray encodeName(const QString &path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype runStart = 0; // of characters without escapes, which Qt encodes
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < path.size() && path.at(i + 1).isLowSurrogate()) {
            ++i; // a pair, whatever its low half
            continue;
        }
        if (c < FirstEscape || c > LastEscape)
            continue;
        bytes += QStringView(path).mid(runStart, i - runStart).toUtf8();
        bytes += char(c - FirstEscape + 0x80);
        runStart = i + 1;
    }
    bytes += QStringView(path).mid(runStart).toUtf8();
    return bytes;
}

Status status(const QString &path)
{
    Status found;
    QByteArray name;
    if (!nativeName(path, name))
        return found;
    struct stat info;
    if (::lstat(name.constData(), &info) != 0)
        return found;
    // Only a link needs a second look, at what it leads to.
    found.isSymLink = S_ISLNK(info.st_mode);
    if (found.isSymLink && ::stat(name.constData(), &info) != 0)
        return found;
    found.exists = true;
    found.isFile = S_ISREG(info.st_mode);
    found.isDir = S_ISDIR(info.st_mode);
    found.size = info.st_size;
    return found;
}

QString symLinkTarget(const QString &path)
{
    QByteArray name;
    if (!nativeName(path, name))
        return {};
    QByteArray target(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (length <= 0)
            return {};
        if (length < target.size()) {
            target.truncate(length);
            break;
        }
        target.resize(target.size() * 2); // it may have been cut off
    }
    const QString decoded = decodeName(target);
    if (target.startsWith('/'))
        return decoded;
    const QString folder = folderOf(path);
    return folder.endsWith(QLatin1Char('/')) ? folder + decoded : folder + QLatin1Char('/') + decoded;
}

QString openForReading(QFile &file, const QString &path)
{
    QByteArray name;
    if (!nativeName(path, name))
        return systemError(ENOENT);
    // Without O_NONBLOCK, opening a FIFO waits for a writer. A regular file, the only
    // kind kept, reads the same either way.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return systemError(errno);
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return QStringLiteral("it is not a regular file.");
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return {};
}

QString createBeside(QFile &file, const QString &path, QIODevice::OpenMode mode, QString &created)
{
    QByteArray name;
    if (!nativeName(path, name))
        return systemError(ENOENT);
    struct stat replaced;
    const bool replaces = ::stat(name.constData(), &replaced) == 0;
    // The rename would replace a file that may not be written, as QSaveFile refuses to.
    if (replaces && ::access(name.constData(), W_OK) != 0)
        return QStringLiteral("the file is write-protected.");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate = name + randomSuffix();
        // 0666 before the umask, as any new file; the rename makes it the file.
        const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return systemError(errno);
        const bool permissionsKept = !replaces || ::fchmod(fd, replaced.st_mode & 07777) == 0;
        const int error = errno;
        if (!permissionsKept || !file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            ::unlink(candidate.constData());
            return permissionsKept ? file.errorString() : systemError(error);
        }
        created = decodeName(candidate);
        return {};
    }
    return systemError(EEXIST);
}

QString rename(const QString &from, const QString &to)
{
    QByteArray fromName;
    QByteArray toName;
    if (!nativeName(from, fromName) || !nativeName(to, toName))
        return systemError(ENOENT);
    if (::rename(fromName.constData(), toName.constData()) != 0)
        return systemError(errno);
    return {};
}

bool remove(const QString &path)
{
    QByteArray name;
    return nativeName(path, name) && ::unlink(name.constData()) == 0;
}

}
