#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// File names on the host are bytes, and skins name their files with whatever bytes
// their makers' systems used. Qt decodes every name as UTF-8 and turns what is not
// valid UTF-8 into U+FFFD, so QFile, QFileInfo and QDir would reach another name, or
// none. Host paths that come from a skin are therefore decoded here without losing a
// byte, and every file they name is reached through here by its bytes.
namespace HostFile {

// Valid UTF-8 decodes as usual; each byte of an invalid sequence becomes one of
// U+DC80..U+DCFF, lone surrogates that no valid UTF-8 decodes to.
QString decodeName(const QByteArray &bytes);

// The inverse: the bytes `decodeName` was given. A path from Qt (from a file dialog)
// holds no such surrogates and encodes as Qt would encode it.
QByteArray encodeName(const QString &path);

// What a path names, following symbolic links, like QFileInfo; `isSymLink` tells
// whether the path itself is a link, and a dangling link does not exist.
struct Status
{
    bool exists = false;
    bool isFile = false; // a regular file
    bool isDir = false;
    bool isSymLink = false;
    qint64 size = 0;
};
Status status(const QString &path);

// The absolute path a symbolic link points to, its ".." kept as written; empty when
// `path` is no link.
QString symLinkTarget(const QString &path);

// Opens a regular file for reading into `file`. Anything else (a folder, a FIFO, a
// device) is refused without waiting for it. Empty on success, otherwise why not.
QString openForReading(QFile &file, const QString &path);

// Creates a file of a new name beside `path`, in the same folder, and opens it into
// `file` with `mode`. It gets the permissions of the file at `path` when there is one,
// so that renaming it over that file changes only the contents; a file at `path` that
// may not be written is refused. `created` is set to its path. Empty on success,
// otherwise why not.
QString createBeside(QFile &file, const QString &path, QIODevice::OpenMode mode, QString &created);

// Renames `from` over `to` in one step. Empty on success, otherwise why not.
QString rename(const QString &from, const QString &to);

// Removes a file, or a link itself. False when nothing was removed.
bool remove(const QString &path);

}
