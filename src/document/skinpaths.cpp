/*
 * Turns model paths into host paths and decides whether a host path stays inside the skin folder.
 * `resolve` walks an absolute path one component at a time, following each symbolic link through
 * HostFile and applying ".." to the parent already resolved, so that containment compares resolved
 * components rather than text prefixes. `staysInside` and `leavesSkinFolder` both rest on
 * `resolvedPath`. `checkWritableRelativePath` runs its text checks before any check that touches
 * the file system, and `checkWritableFile` first turns ":" into "/".
 */
#include "skinpaths.h"

#include "hostfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace SkinPaths {

namespace {

// Enough for any sane chain of links; beyond it the chain is taken for a loop.
constexpr int MaxLinkDepth = 40;

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString parentOf(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // A slash at index 0 or none at all gives the root: "/a" and "/" both yield "/", while "/a/b"
    // yields "/a".
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString childOf(const QString &path, const QString &name)
{
    // At the root no second slash is added, so "/" and "a" give "/a", not "//a".
    return path == QLatin1String("/") ? path + name : path + QLatin1Char('/') + name;
}

QString resolve(const QString &absolutePath, int depth)
{
    // `depth` counts the links followed across recursive calls. An empty result means a loop, and
    // every caller treats it as a refusal.
    if (depth > MaxLinkDepth)
        return {};
    QString current = QStringLiteral("/");
    const QStringList components = absolutePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &component : components) {
        if (component == QLatin1String("."))
            continue;
        if (component == QLatin1String("..")) {
            current = parentOf(current);
            continue;
        }
        const QString next = childOf(current, component);
        if (HostFile::status(next).isSymLink) {
            // The target is also known for a dangling link, which a save would follow to
            // create its target. Its ".." apply after the links before them.
            current = resolve(HostFile::symLinkTarget(next), depth + 1);
            if (current.isEmpty())
                return {};
        } else {
            current = next;
        }
    }
    return current;
}

QStringList componentsOf(const QString &resolved)
{
    return resolved.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

} // namespace

QString skinFolderOf(const QString &mainSkinFilePath)
{
    return withTrailingSlash(QFileInfo(mainSkinFilePath).absolutePath());
}

QString hostPath(const QString &skinFolder, const QByteArray &modelPath)
{
    QByteArray relative = modelPath;
    relative.replace(':', '/');
    return withTrailingSlash(skinFolder) + HostFile::decodeName(relative);
}

QString resolvedPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    // Not QFileInfo::absoluteFilePath(): it applies ".." to the text, before links.
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    return resolve(absolute, 0);
}

bool staysInside(const QString &folder, const QString &path)
{
    const QString resolvedFolder = resolvedPath(folder);
    const QString resolvedFile = resolvedPath(path);
    if (resolvedFolder.isEmpty() || resolvedFile.isEmpty())
        return false;
    const QStringList outer = componentsOf(resolvedFolder);
    const QStringList inner = componentsOf(resolvedFile);
    // An equal count would be the folder itself, which is not strictly inside. With folder /s, the
    // path /s/a gives [s] and [s,a] and passes, while /sx/a differs at the first component.
    if (inner.size() <= outer.size())
        return false;
    for (int i = 0; i < outer.size(); ++i) {
        if (outer.at(i) != inner.at(i))
            return false;
    }
    return true;
}

bool leavesSkinFolder(const QString &skinFolder, const QByteArray &modelPath)
{
    // A leading ":" would become a leading "/", which is an absolute host path.
    if (modelPath.startsWith(':'))
        return true;
    const QString path = hostPath(skinFolder, modelPath);
    // The empty path gives "/s/", which resolves to "/s" just as the folder does. It counts as the
    // folder itself, so it is not said to leave.
    return resolvedPath(path) != resolvedPath(skinFolder) && !staysInside(skinFolder, path);
}

namespace {

// Empty when the path is safe, otherwise why not.
QString unsafeRelativePathReason(const QString &skinFolder, const QString &relativePath)
{
    if (relativePath.isEmpty())
        return QStringLiteral("The file name is empty.");
    const QString quoted = QLatin1Char('"') + relativePath + QLatin1Char('"');
    if (relativePath.contains(QChar(0)))
        return QStringLiteral("%1 holds a null character.").arg(quoted);
    if (relativePath.startsWith(QLatin1Char('/')))
        return QStringLiteral("%1 is an absolute path, not a file in the skin folder.").arg(quoted);
    // Only a whole ".." component is refused; a name such as "a..b" passes.
    if (relativePath.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QStringLiteral("%1 climbs out of the skin folder with \"..\".").arg(quoted);
    if (!QDir::isAbsolutePath(skinFolder))
        return QStringLiteral("The skin has no folder for %1.").arg(quoted);
    const QString path = withTrailingSlash(skinFolder) + relativePath;
    // A trailing "/" is refused without looking at the disk. Otherwise the resolved path is asked
    // whether it is a folder, so a link to a folder is caught too.
    if (relativePath.endsWith(QLatin1Char('/')) || HostFile::status(resolvedPath(path)).isDir)
        return QStringLiteral("%1 names a folder, not a file.").arg(quoted);
    if (!staysInside(skinFolder, path))
        return QStringLiteral("%1 lies outside the skin folder.").arg(quoted);
    return {};
}

} // namespace

Result checkWritableRelativePath(const QString &skinFolder, const QString &relativePath)
{
    const QString reason = unsafeRelativePathReason(skinFolder, relativePath);
    if (reason.isEmpty())
        return {};
    return Result::failure(QStringLiteral("The file may not be written:"), reason);
}

Result checkWritableFile(const QString &skinFolder, const QByteArray &modelPath)
{
    QByteArray relative = modelPath;
    relative.replace(':', '/');
    // The same ":" to "/" conversion as `hostPath`, so both functions judge the same host file.
    return checkWritableRelativePath(skinFolder, HostFile::decodeName(relative));
}

}
