#pragma once

#include "prompts.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// Brings a BMP picture chosen anywhere on disk into the skin: checks it, copies it into
// the skin's "Bitmaps" folder and gives the reference the skin files store.
namespace PictureImport {

// The open dialog's offer: BMP pictures, any letter case, and every file.
QStringList nameFilters();

// The part of a model path after its last ":", "/", "\" or "|" when that part holds a
// "."; otherwise the whole path.
QString GetFileNameFromPath(const QString &path);
QString GetFileNameFromPath(const QByteArray &path);

// Tells whether a picture of that size may be used; shows its own message when not.
using SizeCheck = std::function<bool(QSize)>;

struct Choice
{
    bool chosen = false;   // the user chose a file that could be read as a picture
    QSize size;            // its size, when chosen
    QByteArray reference;  // "Bitmaps:" and its name; empty when refused
};

// Asks for a BMP file and, when `fits` accepts its size, makes it the skin's own: a file
// of that name already in "Bitmaps" is used as it is, never overwritten; otherwise the
// folder is made when missing and the file copied. A picture that cannot be read, or a
// copy that fails, is refused with a message.
Choice choosePicture(const QString &skinFolder, Prompts &prompts, const SizeCheck &fits);

// choosePicture for a record's column: on success the column holds the new reference;
// otherwise the record is unchanged. True when the column changed.
bool addPicture(QList<QByteArray> &record, int column, const QString &skinFolder, Prompts &prompts,
                const SizeCheck &fits);

}
