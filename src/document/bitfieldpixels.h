#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Unpacks the uncompressed 16- and 32-bit rows of a BMP whose channels are named by bit
// masks. Every channel is widened over its full range: its largest value becomes 255,
// so white stays white whatever the number of bits a mask holds.
namespace BitFieldPixels {

struct Masks
{
    quint32 red = 0;
    quint32 green = 0;
    quint32 blue = 0;
    quint32 alpha = 0; // none: the picture is opaque
};

// What 16-bit files that name no masks hold: 5 bits each of red, green and blue.
constexpr Masks Default16{0x7c00, 0x03e0, 0x001f, 0};

// True when each mask is a single run of bits (or none) inside a pixel of `bitsPerPixel`.
bool usable(const Masks &masks, int bitsPerPixel);

// Bytes a row of `width` pixels takes in the file, padding included.
qint64 rowBytes(qint64 width, int bitsPerPixel);

// Decodes the rows as the file stores them, each padded to four bytes, the bottom row
// first unless `topDown`. `rows` holds at least rowBytes() times the height. Null when
// the picture cannot be allocated.
QImage decode(const QByteArray &rows, QSize size, bool topDown, int bitsPerPixel, const Masks &masks);

}
