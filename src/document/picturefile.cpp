#include "picturefile.h"

#include "hostfile.h"
#include "skinpaths.h"
#include "skinpicture.h"

namespace PictureFile {

Problem read(const QString &skinFolder, const QByteArray &modelPath, QImage &image, int maxSide)
{
    image = QImage();
    const QString path = SkinPaths::hostPath(skinFolder, modelPath);
    if (!SkinPaths::staysInside(skinFolder, path)) {
        // Links that loop lead nowhere at all.
        return SkinPaths::resolvedPath(path).isEmpty() ? Problem::NotAFile : Problem::OutsideSkinFolder;
    }
    // The status follows links: what it checks is what opening would reach.
    const HostFile::Status info = HostFile::status(path);
    if (!info.exists)
        return Problem::Missing;
    if (!info.isFile)
        return Problem::NotAFile;
    return SkinPicture::read(path, image, maxSide).ok() ? Problem::None : Problem::Unreadable;
}

}
