#pragma once

#include <QByteArrayView>
#include <QString>

// Reading back what a file holds, for a save that writes only what changed.
namespace FileBytes {

// True when `path` is a regular file (links followed) holding exactly `bytes`. Anything
// else, a file that cannot be read included, is false: it must be written. Never
// blocks on a FIFO or reads an endless device.
bool equal(const QString &path, QByteArrayView bytes);

}
