#pragma once

#include "result.h"
#include "skin.h"
#include "skinlimits.h"

#include <QString>

#include <functional>

// Reads a skin folder into a fresh Skin, starting from its main skin file.
class SkinReader
{
public:
    // The name of the file being read and the percentage done, for the loading window.
    // A page or popup file outside the skin folder is named with "(outside the skin
    // folder)" added; one past a limit of SkinLimits is named again after reading, as
    // "<file> was not read: " and why, naming the line.
    using Progress = std::function<void(const QString &fileName, int percent)>;

    // The largest main, page or popup file read.
    static constexpr qint64 MaxFileSize = SkinLimits::MaxFileSize;

    // On success `skin` becomes the skin read; otherwise it is left as it was, and the
    // failure says why ("Not a valid Velmora Skin!" for a file that is no skin, the line
    // for one past a limit of SkinLimits). Only a regular file of at most MaxFileSize
    // bytes is read.
    static Result readMainSkinFile(const QString &mainSkinFilePath, Skin &skin, const Progress &progress = {});

    // Integer part of 100 / last * i, 0 when last is 0.
    static int progressPercent(int index, int lastIndex);

private:
    // Reads the file of every page or popup into its plane of the surface's tables,
    // adding the bytes read to `planeFileBytes`. A file that is missing, outside the
    // skin folder, no regular file, too large or past a limit marks its row and leaves
    // its plane empty.
    static void readPlaneFiles(Skin &skin, Surface surface, const Progress &progress, qint64 &planeFileBytes);
};
