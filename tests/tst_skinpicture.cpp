/*
 * Tests SkinPicture::read, the BMP reader for skin pictures, and PictureCache, which reads a
 * picture again when its file changes. Helpers build BMP files byte by byte: windowsInfo or
 * os2Info makes the info header, bmpFile adds the 14-byte file header and places a palette or
 * masks before the pixels, and littleEndian with paddedRow lays out the rows. Each test writes
 * such bytes to a temporary file, reads them back, and checks either a refusal naming the path or
 * exact pixels. The last test reads once, changes the file, then checks the second read's problem,
 * pixel, decode count and version.
 */
#include "document/picturecache.h"
#include "document/skinpicture.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <functional>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>
#endif

namespace {

// A 5 x 3 picture whose red grows by 40 per column and green by 80 per row, with blue fixed at
// 200, so every pixel differs. It is drawn in RGB32 and only then converted to the requested
// format.
QImage sampleImage(QImage::Format format = QImage::Format_RGB32)
{
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 * x, 80 * y, 200));
    }
    return image.convertToFormat(format);
}

// Encodes with Qt's own writer into memory, as BMP unless another format is named.
QByteArray encoded(const QImage &image, const char *format = "BMP")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Returns a copy with four bytes at offset at replaced, little-endian as BMP headers store them.
// The rows below use the standard offsets 10 (pixel offset), 14 (info header size), 18 (width), 22
// (height) and 30 (compression).
QByteArray withUInt32(QByteArray bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

// The BMP compression codes this file writes.
enum Compression : quint32 { Rgb = 0, Rle8 = 1, BitFields = 3 };

// A Windows info header of `size` bytes (40, or 52 and more for the versions that carry
// their bit-field masks themselves: red, green, blue, then alpha from 56 bytes on).
QByteArray windowsInfo(int size, qint32 width, qint32 height, quint16 bits, quint32 compression,
                       const QList<quint32> &masks = {}, quint32 coloursUsed = 0)
{
    // Zero-filled, so every field not set below, such as the image size at offset 20 and the
    // resolutions, reads 0.
    QByteArray info(size, '\0');
    qToLittleEndian<quint32>(quint32(size), info.data());
    qToLittleEndian<qint32>(width, info.data() + 4);
    qToLittleEndian<qint32>(height, info.data() + 8);
    // Offset 12 is the plane count, which BMP requires to be 1.
    qToLittleEndian<quint16>(1, info.data() + 12);
    qToLittleEndian<quint16>(bits, info.data() + 14);
    qToLittleEndian<quint32>(compression, info.data() + 16);
    qToLittleEndian<quint32>(coloursUsed, info.data() + 32);
    // A mask is written only while it fits in the header: a 40-byte header takes none, 52 bytes
    // take three, and 56 or more take all four.
    for (int i = 0; i < masks.size() && 40 + 4 * (i + 1) <= size; ++i)
        qToLittleEndian<quint32>(masks.at(i), info.data() + 40 + 4 * i);
    return info;
}

// The old OS/2 info header: 16-bit sizes, no compression, three-byte palette entries.
QByteArray os2Info(quint16 width, quint16 height, quint16 bits)
{
    // Offsets 4 and 6 hold width and height in 16 bits each, 8 the plane count and 10 the bit
    // depth.
    QByteArray info(12, '\0');
    qToLittleEndian<quint32>(12, info.data());
    qToLittleEndian<quint16>(width, info.data() + 4);
    qToLittleEndian<quint16>(height, info.data() + 6);
    qToLittleEndian<quint16>(1, info.data() + 8);
    qToLittleEndian<quint16>(bits, info.data() + 10);
    return info;
}

// A BMP file: the file header, `info`, `between` (palette or masks), then the pixel data.
QByteArray bmpFile(const QByteArray &info, const QByteArray &between, const QByteArray &pixels)
{
    QByteArray file("BM");
    // Twelve zero bytes complete the 14-byte file header after the two signature bytes; the size
    // and offset are patched in afterwards.
    file.append(QByteArray(12, '\0')).append(info).append(between).append(pixels);
    qToLittleEndian<quint32>(quint32(file.size()), file.data() + 2);
    // The pixel offset points just past the palette or masks. A 40-byte header with 12 bytes of
    // masks puts the pixels at 14 + 40 + 12 = 66.
    qToLittleEndian<quint32>(quint32(14 + info.size() + between.size()), file.data() + 10);
    return file;
}

// Packs each value into 2 or 4 little-endian bytes.
QByteArray littleEndian(const QList<quint32> &values, int bytesEach)
{
    QByteArray bytes(values.size() * bytesEach, '\0');
    for (int i = 0; i < values.size(); ++i) {
        if (bytesEach == 2)
            qToLittleEndian<quint16>(quint16(values.at(i)), bytes.data() + 2 * i);
        else
            qToLittleEndian<quint32>(values.at(i), bytes.data() + 4 * i);
    }
    return bytes;
}

QByteArray paddedRow(QByteArray row)
{
    // Pads to a multiple of 4 bytes, as each BMP row must be. -size & 3 is the shortfall, so 9
    // bytes get 3 more, 6 get 2 and 12 get none.
    return row.append(QByteArray(-row.size() & 3, '\0'));
}

// An 8-bit run-length BMP, 4 x 2, whose second row of runs is cut off.
QByteArray truncatedRle8()
{
    QByteArray palette;
    palette.append("\0\0\0\0", 4);           // 0: black
    palette.append("\xff\xff\xff\0", 4);     // 1: white
    const QByteArray runs("\x04\x01\x00\x00", 4); // bottom row: four white pixels, end of line
    // Height 2 with runs for only one row, and colours used set to 2 to match the two palette
    // entries.
    return bmpFile(windowsInfo(40, 4, 2, 8, Rle8, {}, 2), palette, runs);
}

// `image` (at most 16 colours for 4 bits) with the OS/2 header, rows bottom-up.
QByteArray os2Bmp(const QImage &image, int bits)
{
    QList<QRgb> colours;
    QByteArray rows;
    // BMP stores rows bottom-up, so the last image row is written first.
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // 24-bit pixels are stored blue, green, red.
            if (bits == 24) {
                row.append(char(qBlue(pixel))).append(char(qGreen(pixel))).append(char(qRed(pixel)));
                continue;
            }
            // Colours get palette indices in order of first use. The sample image's 15 colours fit
            // in the 16 entries.
            if (!colours.contains(pixel))
                colours.append(pixel);
            const char index = char(colours.indexOf(pixel));
            // Two 4-bit indices share a byte, the even pixel in the high half.
            if (x % 2 == 0)
                row.append(char(index << 4));
            else
                row.back() = char(row.back() | index);
        }
        rows.append(paddedRow(row));
    }
    QByteArray palette;
    // The 4-bit palette always has 16 three-byte entries, and unused ones come out black from
    // colours.value().
    for (int i = 0; bits == 4 && i < 16; ++i) {
        const QRgb colour = colours.value(i);
        palette.append(char(qBlue(colour))).append(char(qGreen(colour))).append(char(qRed(colour)));
    }
    return bmpFile(os2Info(quint16(image.width()), quint16(image.height()), quint16(bits)), palette, rows);
}

#ifdef Q_OS_UNIX
// Holds the writing end of a FIFO on a thread of its own and closes it at once, so that a
// reader who opens the FIFO meets an end of file instead of waiting for ever. If no reader
// came, the destructor opens the reading end itself to let the thread finish.
class FifoWriter
{
public:
    explicit FifoWriter(const QString &path)
        : m_path(QFile::encodeName(path)), m_thread([this] {
              // A blocking open for writing waits until some reader opens the FIFO, then closes at
              // once so that reader sees end of file.
              const int fd = ::open(m_path.constData(), O_WRONLY);
              if (fd >= 0)
                  ::close(fd);
          })
    {
    }
    ~FifoWriter()
    {
        // A non-blocking open for reading never waits and releases a writer still stuck in its
        // open, so the join cannot hang.
        const int reader = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
        m_thread.join();
        if (reader >= 0)
            ::close(reader);
    }
    FifoWriter(const FifoWriter &) = delete;
    FifoWriter &operator=(const FifoWriter &) = delete;

private:
    // Declared before m_thread, so it is built before the thread starts reading it.
    const QByteArray m_path;
    std::thread m_thread;
};
#endif

} // namespace

class TestSkinPicture : public QObject
{
    Q_OBJECT

private slots:
    void readsOrRefuses_data();
    void readsOrRefuses();
    void missingFileIsRefused();
    void nonRegularFileIsRefused_data();
    void nonRegularFileIsRefused();
    void bitFieldsWidenToFullScale_data();
    void bitFieldsWidenToFullScale();
    void os2HeaderKeepsItsSize_data();
    void os2HeaderKeepsItsSize();
    void fixtures_data();
    void fixtures();
    void cacheFollowsTheFile_data();
    void cacheFollowsTheFile();
};

// Each row is a file's bytes and whether read must accept them. Most rows are a good 24-bit BMP
// with one field patched to a bad value.
void TestSkinPicture::readsOrRefuses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");

    const QByteArray good = encoded(sampleImage());
    // Offset 10 of the file header holds where the pixel data begins.
    const quint32 pixelOffset = qFromLittleEndian<quint32>(good.constData() + 10);
    QTest::newRow("24-bit") << good << true;
    QTest::newRow("8-bit palette") << encoded(sampleImage(QImage::Format_Indexed8)) << true;
    // A negative height means the rows are stored top row first; -3 keeps the same three rows in
    // reverse order.
    QTest::newRow("top-down rows") << withUInt32(good, 22, quint32(-3)) << true;
    QTest::newRow("pixel data cut short") << good.left(good.size() - 4) << false;
    // Points 8 bytes past the end of the file.
    QTest::newRow("pixel offset past the end") << withUInt32(good, 10, quint32(good.size() + 8)) << false;
    // Offset 20 falls within the headers themselves.
    QTest::newRow("pixel offset inside the header") << withUInt32(good, 10, 20) << false;
    QTest::newRow("wider than any screen") << withUInt32(good, 18, 5000) << false;
    // With 5 columns, 2^30 rows would need gigabytes that the file does not hold.
    QTest::newRow("height claiming gigabytes") << withUInt32(good, 22, 1u << 30) << false;
    QTest::newRow("zero width") << withUInt32(good, 18, 0) << false;
    // An info header claiming 20 bytes must be refused.
    QTest::newRow("unknown info header") << withUInt32(good, 14, 20) << false;
    QTest::newRow("unknown compression") << withUInt32(good, 30, 9) << false;
    // Every header byte is intact, but there are no pixels at all.
    QTest::newRow("header only") << good.left(int(pixelOffset)) << false;
    QTest::newRow("PNG named .bmp") << encoded(sampleImage(), "PNG") << false;
    QTest::newRow("text") << QByteArray("PAGE=0,\"home\"\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // Cut-off run-length data is accepted, unlike cut-off plain rows; the test body checks what
    // fills the rest.
    QTest::newRow("run-length rows cut short") << truncatedRle8() << true;

    // Three pixels of 24 bits and three bytes of padding a row: a check that forgets the
    // padding, or the last row's, takes each of these for whole.
    const QByteArray paddedRows = bmpFile(windowsInfo(40, 3, 2, 24, Rgb), {}, QByteArray(24, '\x40'));
    QTest::newRow("padded rows one byte short") << paddedRows.chopped(1) << false;
    QTest::newRow("padded rows two bytes short") << paddedRows.chopped(2) << false;
    QTest::newRow("padded rows three bytes short") << paddedRows.chopped(3) << false;

    // Palettes that need more room than lies before the pixel data. Sixteen bytes follow
    // the 4 x 4 pixels, so a decoder that takes pixels for colours finds rows enough.
    const QByteArray pixelsAndMore(32, '\x01');
    // Colours used 4 needs 16 bytes of palette, but only 8 lie before the pixels.
    QTest::newRow("colours used past the pixel data")
        << bmpFile(windowsInfo(40, 4, 4, 8, Rgb, {}, 4), QByteArray(8, '\x7f'), pixelsAndMore) << false;
    // With no count given, 4 bits imply 16 four-byte entries, 64 bytes, and only 48 are there.
    QTest::newRow("fixed palette past the pixel data")
        << bmpFile(windowsInfo(40, 4, 4, 4, Rgb), QByteArray(16 * 3, '\x7f'), pixelsAndMore) << false;
    // The OS/2 palette has three-byte entries, so 16 of them need 48 bytes; 45 are given.
    QTest::newRow("OS/2 palette past the pixel data")
        << bmpFile(os2Info(8, 4, 4), QByteArray(16 * 3 - 3, '\x7f'), pixelsAndMore) << false;

    // Two 16-bit pixels make one row of 4 bytes, which needs no padding.
    const QByteArray twoPixels(4, '\xff');
    // No room for masks before the pixels, which would pass for masks themselves.
    QTest::newRow("bit-field masks over the pixel data")
        << bmpFile(windowsInfo(40, 2, 1, 16, BitFields), {}, littleEndian({0x7c00, 0x03e0, 0x001f}, 4)) << false;
    // The green mask's bits are not contiguous.
    QTest::newRow("gapped bit-field mask")
        << bmpFile(windowsInfo(40, 2, 1, 16, BitFields), littleEndian({0x7c00, 0x03a0, 0x001f}, 4), twoPixels) << false;
    // The red mask reaches above bit 15, beyond a 16-bit pixel.
    QTest::newRow("bit-field mask beyond the pixel")
        << bmpFile(windowsInfo(40, 2, 1, 16, BitFields), littleEndian({0x7c000, 0x03e0, 0x001f}, 4), twoPixels) << false;
}

void TestSkinPicture::readsOrRefuses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.bmp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    QImage image;
    // On refusal the image must stay null and the text must name the file.
    const Result result = SkinPicture::read(path, image);
    QCOMPARE(result.ok(), readable);
    QCOMPARE(image.isNull(), !readable);
    if (!readable) {
        QVERIFY2(result.text().contains(path), qPrintable(result.text()));
        return;
    }
    // MaxSide bounds the width of anything accepted.
    QVERIFY(image.width() <= SkinPicture::MaxSide);
    if (QTest::currentDataTag() == QByteArrayLiteral("run-length rows cut short")) {
        // What the runs did not reach is black, never left-over memory.
        QCOMPARE(image.pixel(0, 1), qRgb(255, 255, 255));
        // Image row 1 is the bottom one, written by the only row of runs; row 0 is the top one
        // they never reached.
        QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
        return;
    }
    const QImage expected = sampleImage();
    QCOMPARE(image.size(), expected.size());
    const bool topDown = QTest::currentDataTag() == QByteArrayLiteral("top-down rows");
    // With the rows reversed by the negative height, image row 0 holds the sample's last row.
    const int row = topDown ? expected.height() - 1 : 0;
    // Only the colour bits are compared, since the alpha byte may differ between formats.
    QCOMPARE(image.pixel(4, 0) & 0xffffff, expected.pixel(4, row) & 0xffffff);
}

void TestSkinPicture::missingFileIsRefused()
{
    QImage image;
    // A path under a folder that does not exist.
    const Result result = SkinPicture::read(QStringLiteral("/nonexistent/picture.bmp"), image);
    QVERIFY(!result.ok());
    QVERIFY(image.isNull());
    QVERIFY(result.text().contains(QLatin1String("cannot be opened")));
}

void TestSkinPicture::nonRegularFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("FIFO") << QStringLiteral("FIFO");
    QTest::newRow("device") << QStringLiteral("device");
}

// A FIFO would block the open for ever and a device can be endless: both are refused
// before they are opened. Should the refusal go, the FIFO's writer closes at once and
// the read fails on an empty picture instead of hanging.
void TestSkinPicture::nonRegularFileIsRefused()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    // The folder row makes a folder with this name, the FIFO row a FIFO at this path, and the
    // device row switches to /dev/zero.
    QString path = dir.filePath(QStringLiteral("picture.bmp"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("picture.bmp")));
    } else {
#ifdef Q_OS_UNIX
        if (kind == QLatin1String("device"))
            path = QStringLiteral("/dev/zero");
#else
        // On other systems only the folder row runs.
        QSKIP("FIFOs and devices are Unix files");
#endif
    }
#ifdef Q_OS_UNIX
    // Lives until the test returns, past the read, and then joins its thread.
    std::unique_ptr<FifoWriter> writer;
    if (kind == QLatin1String("FIFO")) {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        writer = std::make_unique<FifoWriter>(path);
    }
#endif
    QImage image;
    const Result result = SkinPicture::read(path, image);
    QVERIFY(!result.ok());
    QVERIFY(image.isNull());
    // The refusal must name the path and say the file is not regular.
    QVERIFY2(result.text().contains(path), qPrintable(result.text()));
    QVERIFY2(result.text().contains(QLatin1String("not a regular file")), qPrintable(result.text()));
}

void TestSkinPicture::bitFieldsWidenToFullScale_data()
{
    QTest::addColumn<int>("infoSize");
    QTest::addColumn<int>("bits");
    QTest::addColumn<quint32>("compression");
    QTest::addColumn<QList<quint32>>("masks"); // red, green, blue, alpha
    QTest::addColumn<int>("height");           // negative: top row first
    QTest::addColumn<QList<quint32>>("pixels"); // as stored, row by row
    QTest::addColumn<QList<QRgb>>("expected");  // top row first

    const QRgb white = qRgb(255, 255, 255);
    // Each channel's largest value is 255, and 3 of 31 is 25 (shifting gives 24).
    QTest::newRow("16-bit, no masks: 5-5-5")
        << 40 << 16 << quint32(Rgb) << QList<quint32>() << 1
        << QList<quint32>{0x7fff, 0x0c63, 0x4000} << QList<QRgb>{white, qRgb(25, 25, 25), qRgb(132, 0, 0)};
    // Green has 6 bits here: 0x0400 is green 32 of 63, and 32 * 255 / 63 = 129.5 rounds to 130.
    QTest::newRow("5-6-5")
        << 40 << 16 << quint32(BitFields) << QList<quint32>{0xf800, 0x07e0, 0x001f} << 1
        << QList<quint32>{0xffff, 0x0400, 0x1803} << QList<QRgb>{white, qRgb(0, 130, 0), qRgb(25, 0, 25)};
    // 0x0016 splits into red 1 of 3, green 3 of 7 and blue 0, so 85, 109 (3 * 255 / 7 = 109.3) and
    // 0.
    QTest::newRow("2-3-1")
        << 40 << 16 << quint32(BitFields) << QList<quint32>{0x0030, 0x000e, 0x0001} << 1
        << QList<quint32>{0x003f, 0x0016} << QList<QRgb>{white, qRgb(85, 109, 0)};
    // A channel wider than 8 bits is narrowed the same way: green 512 of 1023 gives 128, and blue
    // 5 of 7 gives 182.
    QTest::newRow("3-10-3")
        << 40 << 16 << quint32(BitFields) << QList<quint32>{0xe000, 0x1ff8, 0x0007} << 1
        << QList<quint32>{0xffff, 0x5005} << QList<QRgb>{white, qRgb(73, 128, 182)};
    // 0xfff80003 gives red 1023, green 512 and blue 3 of 1023, so 255, 128 and 1. The two top bits
    // lie outside every mask and are ignored, as 0xc0000000 reading black shows.
    QTest::newRow("10-10-10, top bits unused")
        << 40 << 32 << quint32(BitFields) << QList<quint32>{0x3ff00000, 0x000ffc00, 0x000003ff} << 1
        << QList<quint32>{0x3fffffff, 0xfff80003, 0xc0000000} << QList<QRgb>{white, qRgb(255, 128, 1), qRgb(0, 0, 0)};
    // Masks may put red in the low byte: 0x123456 reads red 0x56, green 0x34 and blue 0x12.
    QTest::newRow("blue and red swapped")
        << 40 << 32 << quint32(BitFields) << QList<quint32>{0x0000ff, 0x00ff00, 0xff0000} << 1
        << QList<quint32>{0x123456} << QList<QRgb>{qRgb(0x56, 0x34, 0x12)};
    // The 108-byte header carries its own masks, so none follow it. An alpha bit of 0 gives alpha
    // 0, and a bit of 1 gives 255.
    QTest::newRow("1-5-5-5 with alpha, masks in a version 4 header")
        << 108 << 16 << quint32(BitFields) << QList<quint32>{0x7c00, 0x03e0, 0x001f, 0x8000} << 1
        << QList<quint32>{0x7fff, 0x8003} << QList<QRgb>{qRgba(255, 255, 255, 0), qRgba(0, 0, 25, 255)};
    // A 124-byte header likewise; red is a single bit here, so it reads 0 or 255.
    QTest::newRow("7-1-8-7 with alpha, masks in a version 5 header")
        << 124 << 32 << quint32(BitFields) << QList<quint32>{0x01000000, 0x00ff0000, 0x0000fe00, 0xfe000000} << 1
        << QList<quint32>{0xfffffe00, 0x8180c800} << QList<QRgb>{qRgba(255, 255, 255, 255), qRgba(255, 128, 201, 129)};
    // Three pixels of two bytes leave two bytes of padding a row.
    const QList<quint32> sixPixels{0x001f, 0x07e0, 0xf800, 0xffff, 0x0000, 0x0841};
    const QList<QRgb> firstStored{qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 0, 0)};
    const QList<QRgb> secondStored{white, qRgb(0, 0, 0), qRgb(8, 8, 8)};
    // Height 2 stores the bottom row first, so the picture's top row is the second one stored.
    QTest::newRow("padded rows, bottom row first")
        << 40 << 16 << quint32(BitFields) << QList<quint32>{0xf800, 0x07e0, 0x001f} << 2
        << sixPixels << secondStored + firstStored;
    // Height -2 keeps the stored order.
    QTest::newRow("padded rows, top row first")
        << 40 << 16 << quint32(BitFields) << QList<quint32>{0xf800, 0x07e0, 0x001f} << -2
        << sixPixels << firstStored + secondStored;
}

void TestSkinPicture::bitFieldsWidenToFullScale()
{
    QFETCH(int, infoSize);
    QFETCH(int, bits);
    QFETCH(quint32, compression);
    QFETCH(QList<quint32>, masks);
    QFETCH(int, height);
    QFETCH(QList<quint32>, pixels);
    QFETCH(QList<QRgb>, expected);

    const int rowCount = qAbs(height);
    // Every row holds the same number of pixels, so width is the pixel count divided by the row
    // count.
    const int width = int(pixels.size()) / rowCount;
    QByteArray rows;
    for (int row = 0; row < rowCount; ++row)
        rows.append(paddedRow(littleEndian(pixels.mid(row * width, width), bits / 8)));
    // Only a 40-byte header with bit fields takes its masks after the header. Longer headers hold
    // them inside, and RGB rows have none.
    const bool masksFollowHeader = infoSize == 40 && compression == BitFields;
    const QByteArray info = windowsInfo(infoSize, width, height, quint16(bits), compression, masksFollowHeader ? QList<quint32>() : masks);
    const QByteArray bytes = bmpFile(info, masksFollowHeader ? littleEndian(masks, 4) : QByteArray(), rows);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.bmp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    QImage image;
    const Result result = SkinPicture::read(path, image);
    QVERIFY2(result.ok(), qPrintable(result.text()));
    QCOMPARE(image.size(), QSize(width, rowCount));
    // Converted to ARGB32 so that rows with alpha compare as whole QRgb values.
    const QImage actual = image.convertToFormat(QImage::Format_ARGB32);
    for (int i = 0; i < expected.size(); ++i) {
        // expected runs top row first, so index i is column i % width of row i / width.
        const QRgb pixel = actual.pixel(i % width, i / width);
        QVERIFY2(pixel == expected.at(i), qPrintable(QStringLiteral("pixel %1: %2, not %3").arg(i).arg(pixel, 8, 16).arg(expected.at(i), 8, 16)));
    }
}

void TestSkinPicture::os2HeaderKeepsItsSize_data()
{
    QTest::addColumn<int>("bits");
    QTest::newRow("24-bit") << 24;
    QTest::newRow("4-bit, three-byte palette") << 4;
}

// The 12-byte header stores width and height in 16 bits each; a picture that is not
// square shows any mix-up of the two.
void TestSkinPicture::os2HeaderKeepsItsSize()
{
    QFETCH(int, bits);
    const QImage expected = sampleImage();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.bmp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(os2Bmp(expected, bits));
    file.close();

    QImage image;
    const Result result = SkinPicture::read(path, image);
    QVERIFY2(result.ok(), qPrintable(result.text()));
    // Width 5 and height 3 differ, so swapped fields would give 3 x 5.
    QCOMPARE(image.size(), QSize(5, 3));
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x)
            QCOMPARE(image.pixel(x, y) & 0xffffff, expected.pixel(x, y) & 0xffffff);
    }
}

// Pictures written by a common image tool in every BMP flavour it produces, each good
// one next to the PNG it must decode to; a BMP without a PNG must be refused.
void TestSkinPicture::fixtures_data()
{
    QTest::addColumn<QString>("bmpPath");
    QTest::addColumn<QString>("expectedPath");
    // QFINDTESTDATA gives an empty string when data/bmp is not found; a single placeholder row
    // then lets the test skip.
    const QString folder = QFINDTESTDATA("data/bmp");
    if (folder.isEmpty()) {
        QTest::newRow("no fixtures") << QString() << QString();
        return;
    }
    QDirIterator it(folder, {QStringLiteral("*.bmp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString bmp = it.next();
        // The expected picture sits beside its BMP: x.bmp pairs with x.expected.png.
        const QString png = bmp.left(bmp.size() - 4) + QStringLiteral(".expected.png");
        // The row is named by the path below data/bmp. Without a PNG, expectedPath stays empty,
        // which demands a refusal.
        QTest::newRow(qPrintable(QDir(folder).relativeFilePath(bmp))) << bmp << (QFile::exists(png) ? png : QString());
    }
}

void TestSkinPicture::fixtures()
{
    QFETCH(QString, bmpPath);
    QFETCH(QString, expectedPath);
    if (bmpPath.isEmpty())
        QSKIP("no BMP fixtures");
    QImage image;
    const Result result = SkinPicture::read(bmpPath, image);
    if (expectedPath.isEmpty()) {
        QVERIFY2(!result.ok(), "a damaged picture was decoded");
        return;
    }
    QVERIFY2(result.ok(), qPrintable(result.text()));
    // Both sides are in ARGB32, so each pixel is compared whole, alpha included.
    const QImage expected = QImage(expectedPath).convertToFormat(QImage::Format_ARGB32);
    const QImage actual = image.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(actual.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            // The first differing pixel fails the row and names its place.
            if (actual.pixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
        }
    }
}

namespace {

// How the file is changed between the two reads.
enum class Change { None, SameSizeNewerTime, NewSizeSameTime, Deleted, Folder, LinkOutside, FreshFile };

QDateTime anHourAgo()
{
    // A time well in the past, so the file does not count as freshly written.
    return QDateTime::currentDateTime().addSecs(-3600);
}

bool saveWithTime(const QImage &image, const QString &path, const QDateTime &time)
{
    // Qt writes the BMP, then the modification time is set so each row controls it.
    if (!image.save(path, "BMP"))
        return false;
    QFile file(path);
    // setFileTime needs the file open, here for reading and writing.
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

QImage filled(int width, QRgb colour)
{
    QImage image(width, 3, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Lets Change serve as a test data column.
Q_DECLARE_METATYPE(Change)

void TestSkinPicture::cacheFollowsTheFile_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("problem"); // PictureFile::Problem of the second read
    QTest::addColumn<QRgb>("shown");  // its top-left pixel
    QTest::addColumn<int>("decodes"); // over both reads

    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    const int none = int(PictureFile::Problem::None);
    // An unchanged file with an old time: the second read comes from the cache, so one decode in
    // all.
    QTest::newRow("unchanged: decoded once") << Change::None << none << red << 1;
    QTest::newRow("same size, newer time") << Change::SameSizeNewerTime << none << blue << 2;
    // Same time stamp, new width: the size alone must reveal the change.
    QTest::newRow("new size, same time") << Change::NewSizeSameTime << none << blue << 2;
    // When the file is gone, is a folder, or lies outside, the rows expect the problem reported
    // and neither red nor blue shown.
    QTest::newRow("deleted") << Change::Deleted << int(PictureFile::Problem::Missing) << QRgb(0) << 2;
    QTest::newRow("a folder in its place") << Change::Folder << int(PictureFile::Problem::NotAFile) << QRgb(0) << 2;
    QTest::newRow("a link out of the skin folder in its place")
        << Change::LinkOutside << int(PictureFile::Problem::OutsideSkinFolder) << QRgb(0) << 2;
    // Written a moment ago, it may still change within the same time stamp.
    QTest::newRow("fresh file: decoded at every use") << Change::FreshFile << none << red << 2;
}

// The cache shows what the file holds now, and decodes only what changed.
void TestSkinPicture::cacheFollowsTheFile()
{
    QFETCH(Change, change);
    QFETCH(int, problem);
    QFETCH(QRgb, shown);
    QFETCH(int, decodes);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("skin/"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("p.bmp");
    // FreshFile keeps the current time so the file looks just written; the other rows are dated an
    // hour back.
    const QDateTime time = change == Change::FreshFile ? QDateTime::currentDateTime() : anHourAgo();
    QVERIFY(saveWithTime(filled(5, qRgb(255, 0, 0)), path, time));

    PictureCache cache;
    QImage image;
    // The first read decodes the red picture.
    QCOMPARE(cache.read(folder, "p.bmp", image), PictureFile::Problem::None);
    QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0));

    const QString outside = dir.filePath(QStringLiteral("outside.bmp"));
    switch (change) {
    case Change::None:
    case Change::FreshFile:
        break;
    case Change::SameSizeNewerTime:
        // Blue at the same size, one second newer.
        QVERIFY(saveWithTime(filled(5, qRgb(0, 0, 255)), path, time.addSecs(1)));
        break;
    case Change::NewSizeSameTime:
        // One column wider, with the same time stamp.
        QVERIFY(saveWithTime(filled(6, qRgb(0, 0, 255)), path, time));
        break;
    case Change::Deleted:
        QVERIFY(QFile::remove(path));
        break;
    case Change::Folder:
        // A folder now stands at the picture's own path.
        QVERIFY(QFile::remove(path) && QDir().mkpath(path));
        break;
    case Change::LinkOutside:
        // The picture is moved outside the skin folder, and a link to it takes its place.
        QVERIFY(QFile::copy(path, outside) && QFile::remove(path) && QFile::link(outside, path));
        break;
    }
    QByteArray version;
    // This time the read also asks for a version.
    QCOMPARE(int(cache.read(folder, "p.bmp", image, &version)), problem);
    QCOMPARE(image.isNull() ? QRgb(0) : image.pixel(0, 0), shown);
    QCOMPARE(cache.decodeCount(), decodes);
    // A version only for what may be trusted later.
    QCOMPARE(version.isEmpty(), image.isNull() || change == Change::FreshFile);
}

QTEST_GUILESS_MAIN(TestSkinPicture)
#include "tst_skinpicture.moc"
