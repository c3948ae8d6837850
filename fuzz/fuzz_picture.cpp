// Reads the input as the editor reads a picture a skin names: the header check, then
// the decoding. A picture that reads must read the same a second time (nothing of it
// comes from memory the decoder left alone), and, written out as a BMP and read back,
// must give the same colours.

#include "document/picturefile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

const QByteArray PictureReference = "Bitmaps:picture.bmp";
const QByteArray WrittenReference = "Bitmaps:written.bmp";

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_picture: %s\n", what);
    std::abort();
}

// One skin folder for the whole run, its two pictures written over at every input.
const QString &skinFolder()
{
    static QTemporaryDir dir;
    static const QString folder = [] {
        if (!dir.isValid() || !QDir(dir.path()).mkpath(QStringLiteral("Bitmaps")))
            fail("no temporary folder");
        return dir.path() + QLatin1Char('/');
    }();
    return folder;
}

QImage read(const QByteArray &reference)
{
    QImage image;
    const PictureFile::Problem problem = PictureFile::read(skinFolder(), reference, image);
    if ((problem == PictureFile::Problem::None) == image.isNull())
        fail("the picture read and the problem reported disagree");
    return image;
}

QImage inColour(const QImage &image)
{
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QFile file(skinFolder() + QStringLiteral("Bitmaps/picture.bmp"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        fail("the input could not be written");
    file.close();

    const QImage first = read(PictureReference);
    if (first.isNull())
        return 0;
    if (first.width() > PictureFile::ShownMaxSide || first.height() > PictureFile::ShownMaxSide)
        fail("a picture larger than the editor decodes was read");
    // Compared as colours: an indexed picture may hold indices past its palette, which
    // QImage's own comparison reads beyond the palette for.
    const QImage colours = inColour(first);
    if (inColour(read(PictureReference)) != colours)
        fail("the same file read twice gave different pixels");

    // Qt writes 24-bit BMPs, which hold no alpha channel.
    const QImage opaque = colours.convertToFormat(QImage::Format_RGB32);
    if (!opaque.save(skinFolder() + QStringLiteral("Bitmaps/written.bmp"), "BMP"))
        fail("the picture could not be written as a BMP");
    const QImage written = read(WrittenReference);
    if (written.isNull())
        fail("a BMP written from a picture read could not be read");
    if (inColour(written) != opaque)
        fail("a BMP written from a picture read gives other pixels");
    return 0;
}
