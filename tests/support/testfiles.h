#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>

// Files for the tests to read and write, with their folders made as needed.
namespace TestFiles {

// True when every byte was written.
inline bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// "<missing>" when the file cannot be read, which no test expects as content.
inline QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Names as bytes, which Qt would re-encode where they are not valid UTF-8: these reach
// exactly the file of those bytes, without the program's own conversion.
inline bool writeNamed(const QByteArray &path, const QByteArray &bytes)
{
    std::FILE *file = std::fopen(path.constData(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size());
    return std::fclose(file) == 0 && written;
}

// Every file and link below `folder` by its path relative to it, with the bytes of the
// regular file it is or leads to. FIFOs and devices are passed over, and never read:
// opening a FIFO would block the test.
inline QMap<QByteArray, QByteArray> filesNamedBelow(const QByteArray &folder, const QByteArray &prefix = {})
{
    QMap<QByteArray, QByteArray> files;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return files;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat info;
        if (::lstat(path.constData(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode)) {
            files.insert(filesNamedBelow(path, prefix + name + '/'));
            continue;
        }
        if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
            continue;
        QByteArray bytes;
        struct stat target;
        std::FILE *file = ::stat(path.constData(), &target) == 0 && S_ISREG(target.st_mode)
            ? std::fopen(path.constData(), "rb")
            : nullptr;
        if (file) {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
                bytes.append(buffer, qsizetype(n));
            std::fclose(file);
        }
        files.insert(prefix + name, bytes);
    }
    ::closedir(dir);
    return files;
}

}
