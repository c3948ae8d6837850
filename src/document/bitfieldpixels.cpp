/*
 * Converts packed little-endian 16- or 32-bit pixels into ARGB. A Channel masks and shifts each
 * colour and rescales it to 0 to 255. usable vets the masks beforehand, and rowBytes gives the
 * four-byte-padded stride that decode steps through.
 */
#include "bitfieldpixels.h"

#include <QtAlgorithms>
#include <QtEndian>

namespace BitFieldPixels {

namespace {

class Channel
{
public:
    // For mask 0x7c00, the shift is 10 and the largest value is 31. An empty mask leaves largest
    // at 0, so widened returns ifAbsent.
    explicit Channel(quint32 mask)
        : m_mask(mask), m_shift(mask ? qCountTrailingZeroBits(mask) : 0), m_largest(mask >> m_shift)
    {
    }

    // Scaled so that the largest value is 255, rounded to the nearest. A channel whose
    // mask is empty has `ifAbsent` everywhere.
    int widened(quint32 pixel, int ifAbsent) const
    {
        if (m_largest == 0)
            return ifAbsent;
        const quint64 value = (pixel & m_mask) >> m_shift;
        // A 64-bit value keeps value * 255 from overflowing a full 32-bit channel. For example, 16
        // of 31 gives (4080 + 15) / 31 = 132.
        return int((value * 255 + m_largest / 2) / m_largest);
    }

private:
    quint32 m_mask;
    int m_shift;
    quint64 m_largest;
};

bool usable(quint32 mask, int bitsPerPixel)
{
    if (mask == 0)
        return true;
    const quint64 run = mask >> qCountTrailingZeroBits(mask);
    // Adding one to a run of ones clears it: 0xf & 0x10 is 0, while a split mask such as 0x505
    // gives 0x504 and is refused.
    const bool oneRun = (run & (run + 1)) == 0;
    // The 64-bit shift stays defined at 32 bits per pixel. At 16 bits, a mask of 0x10000 is
    // refused.
    return oneRun && (quint64(mask) >> bitsPerPixel) == 0;
}

} // namespace

bool usable(const Masks &masks, int bitsPerPixel)
{
    return usable(masks.red, bitsPerPixel) && usable(masks.green, bitsPerPixel) && usable(masks.blue, bitsPerPixel)
        && usable(masks.alpha, bitsPerPixel);
}

qint64 rowBytes(qint64 width, int bitsPerPixel)
{
    // For example, 3 pixels at 16 bits give (48 + 31) / 32 * 4 = 8 bytes.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

QImage decode(const QByteArray &rows, QSize size, bool topDown, int bitsPerPixel, const Masks &masks)
{
    Q_ASSERT(bitsPerPixel == 16 || bitsPerPixel == 32);
    Q_ASSERT(rows.size() >= rowBytes(size.width(), bitsPerPixel) * size.height());
    // The picture has an alpha channel only when a mask names one; otherwise the alpha Channel is
    // empty and widened returns 255.
    QImage image(size, masks.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const Channel red(masks.red), green(masks.green), blue(masks.blue), alpha(masks.alpha);
    const qint64 stride = rowBytes(size.width(), bitsPerPixel);
    const int bytesPerPixel = bitsPerPixel / 8;
    for (int row = 0; row < size.height(); ++row) {
        const char *in = rows.constData() + stride * row;
        // For bottom-up files, row 0 of the data lands on the picture's last scanline.
        QRgb *out = reinterpret_cast<QRgb *>(image.scanLine(topDown ? row : size.height() - 1 - row));
        for (int x = 0; x < size.width(); ++x, in += bytesPerPixel) {
            const quint32 pixel = bytesPerPixel == 2 ? qFromLittleEndian<quint16>(in) : qFromLittleEndian<quint32>(in);
            out[x] = qRgba(red.widened(pixel, 0), green.widened(pixel, 0), blue.widened(pixel, 0), alpha.widened(pixel, 255));
        }
    }
    return image;
}

}
