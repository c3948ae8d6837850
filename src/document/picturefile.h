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

// The largest side the editor decodes. At 200 % the phone shows 416 x 640 pixels, so a
// larger picture would only be cut off, while a run-length file a kilobyte long may
// claim thousands of pixels a side and take half a second and a hundred megabytes.
constexpr int ShownMaxSide = 1024;

// Reads `modelPath` below `skinFolder` into `image`; on any problem `image` is null. A
// picture with a side over `maxSide` counts as unreadable.
Problem read(const QString &skinFolder, const QByteArray &modelPath, QImage &image, int maxSide = ShownMaxSide);

}
