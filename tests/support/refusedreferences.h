#pragma once

#include "fedfifo.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

// Picture references a skin may hold that the editor must never read, made in a skin
// folder: each names a readable white picture outside the folder, or something that is
// not a file. `make` returns the model path, or an empty one when the case is unknown.
// "link inside" is the control case: a link that stays in the folder is read as usual.
struct RefusedReferences
{
    QTemporaryDir outside;
    std::unique_ptr<FedFifo> fifo;

    QByteArray make(const QString &skinFolder, const QString &how)
    {
        QDir skin(skinFolder);
        skin.mkpath(QStringLiteral("Bitmaps"));
        const QString picture = outside.filePath(QStringLiteral("white.bmp"));
        QImage white(4, 2, QImage::Format_RGB32);
        white.fill(Qt::white);
        white.save(picture, "BMP");
        const auto modelPath = [](const QString &relative) { return QFile::encodeName(relative).replace('/', ':'); };

        if (how == QLatin1String("fifo")) {
            fifo = std::make_unique<FedFifo>(skin.filePath(QStringLiteral("Bitmaps/fifo.bmp")));
            return fifo->isReady() ? QByteArray("Bitmaps:fifo.bmp") : QByteArray();
        }
        if (how == QLatin1String("folder")) {
            skin.mkpath(QStringLiteral("Bitmaps/folder.bmp"));
            return "Bitmaps:folder.bmp";
        }
        if (how == QLatin1String("parent"))
            return modelPath(QStringLiteral("Bitmaps/../") + skin.relativeFilePath(picture));
        if (how == QLatin1String("link out")) {
            QFile::link(picture, skin.filePath(QStringLiteral("Bitmaps/out.bmp")));
            return "Bitmaps:out.bmp";
        }
        if (how == QLatin1String("folder link out")) {
            QFile::link(outside.path(), skin.filePath(QStringLiteral("Bitmaps/elsewhere")));
            return "Bitmaps:elsewhere:white.bmp";
        }
        if (how == QLatin1String("link loop")) {
            QFile::link(skin.filePath(QStringLiteral("Bitmaps/loop.bmp")), skin.filePath(QStringLiteral("Bitmaps/loop.bmp")));
            return "Bitmaps:loop.bmp";
        }
        if (how == QLatin1String("link inside")) {
            QFile::copy(picture, skin.filePath(QStringLiteral("Bitmaps/white.bmp")));
            QFile::link(skin.filePath(QStringLiteral("Bitmaps/white.bmp")), skin.filePath(QStringLiteral("Bitmaps/in.bmp")));
            return "Bitmaps:in.bmp";
        }
        return {};
    }
};
