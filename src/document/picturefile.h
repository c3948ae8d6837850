#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Reads the picture a model path names. Skin folders come from anywhere: a reference
// may climb out with "..", be absolute, follow a link elsewhere or name a FIFO that
// would block the editor forever. Such references are refused before anything is
// opened.
namespace PictureFile {

enum class Problem {
    None,
    Missing,           // nothing by that name
    NotAFile,          // a folder, a FIFO, a device, a link loop
    OutsideSkinFolder, // it leads out of the skin folder
    Unreadable,        // a file, but not one that can be read as a picture
};

// Reads `modelPath` below `skinFolder` into `image`; on any problem `image` is null.
Problem read(const QString &skinFolder, const QByteArray &modelPath, QImage &image);

}
