#include "skinpicture.h"

#include "bitfieldpixels.h"
#include "hostfile.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

namespace SkinPicture {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int CoreHeaderSize = 12;        // the old OS/2 info header with 16-bit sizes
constexpr int WindowsHeaderSize = 40;
constexpr int MasksInHeaderSize = 52;      // from here on the info header holds the colour masks
constexpr int AlphaMaskInHeaderSize = 56;  // and from here on the alpha mask too
constexpr int MasksAt = FileHeaderSize + WindowsHeaderSize;
constexpr int ColourMasksSize = 12;
constexpr int LargestInfoHeaderSize = 124; // BITMAPV5HEADER
constexpr int AllocationLimitMiB = 80;     // MaxSide x MaxSide x 4 bytes, and some room

enum Compression : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

// A field beyond the bytes reads as 0, which every check then refuses.
template<typename T>
T field(const QByteArray &bytes, int at)
{
    if (at < 0 || at + qsizetype(sizeof(T)) > bytes.size())
        return 0;
    return qFromLittleEndian<T>(bytes.constData() + at);
}
quint16 u16(const QByteArray &bytes, int at) { return field<quint16>(bytes, at); }
quint32 u32(const QByteArray &bytes, int at) { return field<quint32>(bytes, at); }
qint32 s32(const QByteArray &bytes, int at) { return field<qint32>(bytes, at); }

struct Header
{
    quint32 pixelOffset = 0;
    quint32 infoSize = 0;
    qint64 width = 0;
    qint64 height = 0; // negative for top-down rows
    int planes = 0;
    int bitsPerPixel = 0;
    quint32 compression = Rgb;
    quint32 coloursUsed = 0; // 0: as many as the depth allows
};

Header parse(const QByteArray &head)
{
    Header h;
    h.pixelOffset = u32(head, 10);
    h.infoSize = u32(head, 14);
    if (h.infoSize == CoreHeaderSize) {
        h.width = u16(head, 18);
        h.height = u16(head, 20);
        h.planes = u16(head, 22);
        h.bitsPerPixel = u16(head, 24);
    } else {
        h.width = s32(head, 18);
        h.height = s32(head, 22);
        h.planes = u16(head, 26);
        h.bitsPerPixel = u16(head, 28);
        h.compression = u32(head, 30);
        h.coloursUsed = u32(head, 46);
    }
    return h;
}

bool knownDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Bytes of palette between the info header and the pixel data; the old OS/2 header
// always has a full palette of three-byte entries.
qint64 paletteSize(const Header &h)
{
    if (h.bitsPerPixel > 8)
        return 0;
    const qint64 fullPalette = qint64(1) << h.bitsPerPixel;
    if (h.infoSize == CoreHeaderSize)
        return fullPalette * 3;
    return (h.coloursUsed ? h.coloursUsed : fullPalette) * 4;
}

// Qt's decoder widens the channels of these pixels by shifting alone, which leaves
// white a light grey and pictures with narrow or wide masks dark; they are unpacked here.
bool hasBitFields(const Header &h)
{
    return (h.bitsPerPixel == 16 && h.compression == Rgb) || h.compression == BitFields;
}

bool masksFollowHeader(const Header &h)
{
    return h.compression == BitFields && h.infoSize < MasksInHeaderSize;
}

// Only for a header that passed the room check of its masks.
BitFieldPixels::Masks masksOf(const QByteArray &head, const Header &h)
{
    if (h.compression != BitFields)
        return BitFieldPixels::Default16;
    BitFieldPixels::Masks masks{u32(head, MasksAt), u32(head, MasksAt + 4), u32(head, MasksAt + 8), 0};
    if (h.infoSize >= AlphaMaskInHeaderSize)
        masks.alpha = u32(head, MasksAt + 12);
    return masks;
}

// Empty when the masks of a bit-field picture are where it says and make sense.
QString checkBitFields(const QByteArray &head, const Header &h)
{
    if (h.compression == BitFields && h.bitsPerPixel != 16 && h.bitsPerPixel != 32)
        return QStringLiteral("damaged BMP header");
    if (h.compression == BitFields && h.infoSize != WindowsHeaderSize && h.infoSize < MasksInHeaderSize)
        return QStringLiteral("damaged BMP header");
    if (masksFollowHeader(h) && (h.pixelOffset < MasksAt + ColourMasksSize || head.size() < MasksAt + ColourMasksSize))
        return QStringLiteral("BMP colour masks run into the pixel data");
    if (!BitFieldPixels::usable(masksOf(head, h), h.bitsPerPixel))
        return QStringLiteral("unsupported BMP colour masks");
    return {};
}

// QImageReader's limit is process-wide; hold it only while a skin picture is decoded.
class AllocationLimitGuard
{
public:
    AllocationLimitGuard() : m_previous(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(AllocationLimitMiB);
    }
    ~AllocationLimitGuard() { QImageReader::setAllocationLimit(m_previous); }
    AllocationLimitGuard(const AllocationLimitGuard &) = delete;
    AllocationLimitGuard &operator=(const AllocationLimitGuard &) = delete;

private:
    int m_previous;
};

// Checks the first bytes of a BMP file (at least the file and info headers) against
// the file's length. Empty when decoding is safe, otherwise the reason.
QString checkHeader(const QByteArray &head, qint64 fileSize, int maxSide)
{
    if (head.size() < FileHeaderSize + 4 || !head.startsWith("BM"))
        return QStringLiteral("not a BMP picture");
    const quint32 infoSize = u32(head, 14);
    const bool knownInfoSize = infoSize == CoreHeaderSize || (infoSize >= WindowsHeaderSize && infoSize <= LargestInfoHeaderSize);
    if (!knownInfoSize || head.size() < FileHeaderSize + qint64(infoSize))
        return QStringLiteral("damaged BMP header");
    const Header h = parse(head);
    if (h.planes != 1 || !knownDepth(h.bitsPerPixel))
        return QStringLiteral("unsupported BMP colour depth");
    if (h.width <= 0 || h.height == 0 || h.width > maxSide || qAbs(h.height) > maxSide)
        return QStringLiteral("BMP size %1 x %2 out of range").arg(h.width).arg(h.height);
    if (h.pixelOffset < FileHeaderSize + infoSize || qint64(h.pixelOffset) >= fileSize)
        return QStringLiteral("BMP pixel data outside the file");
    if (paletteSize(h) > qint64(h.pixelOffset) - FileHeaderSize - infoSize)
        return QStringLiteral("BMP palette runs into the pixel data");
    const qint64 available = fileSize - h.pixelOffset;
    switch (h.compression) {
    case Rgb:
    case BitFields:
        if (BitFieldPixels::rowBytes(h.width, h.bitsPerPixel) * qAbs(h.height) > available)
            return QStringLiteral("BMP pixel data truncated");
        return hasBitFields(h) ? checkBitFields(head, h) : QString();
    case Rle8:
    case Rle4:
        // The decoder clears the picture before it unpacks runs, so a short run list
        // leaves black, not garbage.
        if ((h.compression == Rle8 && h.bitsPerPixel != 8) || (h.compression == Rle4 && h.bitsPerPixel != 4))
            return QStringLiteral("damaged BMP header");
        return {};
    default:
        return QStringLiteral("unsupported BMP compression");
    }
}

Result refused(const QString &hostPath, const QString &why)
{
    return Result::failure(QStringLiteral("A picture could not be read:"),
                           QStringLiteral("\"%1\": %2").arg(hostPath, why));
}

// Empty on success, otherwise the reason. `file` has passed the header check.
QString readBitFields(QFile &file, const QByteArray &head, QImage &image)
{
    const Header h = parse(head);
    const qint64 size = BitFieldPixels::rowBytes(h.width, h.bitsPerPixel) * qAbs(h.height);
    if (!file.seek(h.pixelOffset))
        return file.errorString();
    const QByteArray rows = file.read(size);
    if (rows.size() < size) // the file shrank since its header was checked
        return QStringLiteral("BMP pixel data truncated");
    image = BitFieldPixels::decode(rows, QSize(int(h.width), int(qAbs(h.height))), h.height < 0, h.bitsPerPixel,
                                   masksOf(head, h));
    return image.isNull() ? QStringLiteral("not enough memory for the picture") : QString();
}

QString readWithQt(QFile &file, const QByteArray &head, QImage &image)
{
    AllocationLimitGuard limit;
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    const Header h = parse(head);
    if (h.compression == Rle8 || h.compression == Rle4) {
        // Runs need not cover every pixel, and the decoder writes only what they
        // cover: hand it a cleared picture to decode into.
        image = QImage(int(h.width), int(qAbs(h.height)), QImage::Format_Indexed8);
        image.fill(0);
    }
    if (!reader.read(&image) || image.isNull())
        return reader.errorString();
    return {};
}

} // namespace

Result read(const QString &hostPath, QImage &image, int maxSide)
{
    image = QImage();
    // Refused before it is opened: opening a FIFO waits for a writer, and a device
    // can be endless.
    const HostFile::Status info = HostFile::status(hostPath);
    if (info.exists && !info.isFile)
        return refused(hostPath, QStringLiteral("it is not a regular file"));
    QFile file;
    if (!HostFile::openForReading(file, hostPath).isEmpty())
        return refused(hostPath, QStringLiteral("it cannot be opened"));
    // Peeked, not read: the decoder then starts from the buffer the header came in
    // instead of seeking back and reading the file a second time.
    const QByteArray head = file.peek(FileHeaderSize + LargestInfoHeaderSize);
    QString refusal = checkHeader(head, file.size(), qMin(maxSide, MaxSide));
    if (refusal.isEmpty())
        refusal = hasBitFields(parse(head)) ? readBitFields(file, head, image) : readWithQt(file, head, image);
    if (!refusal.isEmpty()) {
        image = QImage();
        return refused(hostPath, refusal);
    }
    return {};
}

}
