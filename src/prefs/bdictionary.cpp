/*
 * Turns QVariant values into typed big-endian byte blocks and back, and enciphers blocks with a
 * key spread from a text. VariantData picks a per-kind writer by the value's meta type, and each
 * writer puts a 2-byte type code before its payload through typed. ToVariant goes through
 * readValue, which switches on that code and checks the block is long enough before calling the
 * matching reader. A dictionary is written as a table of 4-byte offsets followed by alternating
 * key and value blocks, and readDictionary walks that table recursively, bounded by MaxNesting.
 * Dictionary keeps its entries in a list with a case-folded index into it, which insert and remove
 * keep in step.
 */
#include "bdictionary.h"

#include <QCryptographicHash>
#include <QStringDecoder>
#include <QtEndian>

#include <cstring>
#include <limits>
#include <optional>

namespace BDictionary {

namespace {

// Text::toString decodes these tags as UTF-16; plain Utf16Encoding is read big-endian, like
// Utf16BigEndianEncoding.
constexpr quint32 Utf16Encoding = 0x0100;
constexpr quint32 Utf16BigEndianEncoding = 0x10000100;
constexpr quint32 Utf16LittleEndianEncoding = 0x14000100;

// Always 19 characters for a four-digit year, which is why DateLength is fixed and isWritableDate
// limits years to FirstYear..LastYear.
const char DateFormat[] = "yyyy-MM-dd HH:mm:ss";
constexpr int DateLength = 19;
// The years that four digits hold.
constexpr int FirstYear = 1;
constexpr int LastYear = 9999;

// A file location with an empty address. A location's bytes are its percent-encoded
// address, which never holds a zero byte, and an empty payload would read as nil.
const char NoAddress = '\0';

void appendU16(QByteArray &out, quint16 value)
{
    // Writes the most significant byte first whatever the host order: DictionaryType (91) becomes
    // 0x00 0x5B.
    const quint16 bigEndian = qToBigEndian(value);
    out.append(reinterpret_cast<const char *>(&bigEndian), sizeof bigEndian);
}

void appendU32(QByteArray &out, quint32 value)
{
    const quint32 bigEndian = qToBigEndian(value);
    out.append(reinterpret_cast<const char *>(&bigEndian), sizeof bigEndian);
}

// Every block starts this way, so the shortest block of any kind is 2 bytes: the code with an
// empty payload.
QByteArray typed(TypeCode code, QByteArrayView payload = {})
{
    QByteArray out;
    out.reserve(2 + payload.size());
    appendU16(out, code);
    out.append(payload);
    return out;
}

// Callers check that the bytes are there.
quint16 readU16(QByteArrayView bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.data() + at);
}

quint32 readU32(QByteArrayView bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.data() + at);
}

// The bytes after the type code.
QByteArrayView payload(QByteArrayView block)
{
    // A block of 2 bytes or fewer has no payload, and the view is empty rather than sliced out of
    // range.
    return block.size() > 2 ? block.sliced(2) : QByteArrayView();
}

bool isSignedIntegerType(QMetaType type)
{
    return type == QMetaType::fromType<int>() || type == QMetaType::fromType<short>()
        || type == QMetaType::fromType<signed char>() || type == QMetaType::fromType<long>()
        || type == QMetaType::fromType<qlonglong>();
}

bool isUnsignedIntegerType(QMetaType type)
{
    return type == QMetaType::fromType<uint>() || type == QMetaType::fromType<ushort>()
        || type == QMetaType::fromType<uchar>() || type == QMetaType::fromType<ulong>()
        || type == QMetaType::fromType<qulonglong>();
}

// The value of an integer of any width, when it fits the format's 32 bits.
std::optional<qint32> integerInRange(const QVariant &value)
{
    constexpr qint32 Min = std::numeric_limits<qint32>::min();
    constexpr qint32 Max = std::numeric_limits<qint32>::max();
    bool ok = false;
    if (isUnsignedIntegerType(value.metaType())) {
        const qulonglong number = value.toULongLong(&ok);
        // Unsigned values take their own path so that a large qulonglong is compared without first
        // turning negative: a uint of 3000000000 exceeds Max and gives nullopt, so VariantData
        // refuses it.
        return ok && number <= qulonglong(Max) ? std::optional<qint32>(qint32(number)) : std::nullopt;
    }
    const qlonglong number = value.toLongLong(&ok);
    return ok && number >= Min && number <= Max ? std::optional<qint32>(qint32(number)) : std::nullopt;
}

// A date the text form can hold: its local year has four digits. An invalid date is
// written too and reads back invalid.
bool isWritableDate(const QDateTime &value)
{
    // An invalid date is formatted as empty text and padded with spaces, which fromString reads
    // back invalid.
    if (!value.isValid())
        return true;
    const int year = value.toLocalTime().date().year();
    return year >= FirstYear && year <= LastYear;
}

QVariant readValue(QByteArrayView block, int depth);

Dictionary readDictionary(QByteArrayView block, int depth)
{
    Dictionary result;
    const qsizetype size = block.size();
    // An empty dictionary is the type code alone (2 bytes) and reads as empty here; depth stops
    // nesting past MaxNesting.
    if (size < 6 || depth > MaxNesting)
        return result;
    // The first key follows the table directly, so its offset tells the table's size:
    // pairs of 4-byte offsets from byte 2 on.
    const quint32 firstKey = readU32(block, 2);
    // The table has an even, non-zero number of offsets, so firstKey is 2 plus a multiple of 8, at
    // least 10. Example: one entry gives a table of two offsets and firstKey 10.
    if (firstKey < 10 || firstKey > size || (firstKey - 2) % 8 != 0)
        return result;
    // Counts offsets, not pairs: firstKey 18 gives 4 offsets, i.e. two key/value pairs.
    const qsizetype itemCount = (firstKey - 2) / 4;

    qsizetype previousEnd = firstKey;
    for (qsizetype item = 0; item + 1 < itemCount; item += 2) {
        const qsizetype keyStart = readU32(block, 2 + 4 * item);
        const qsizetype valueStart = readU32(block, 2 + 4 * (item + 1));
        // A value ends where the next key starts; the last one runs to the end of the block.
        const qsizetype valueEnd = item + 2 < itemCount ? qsizetype(readU32(block, 2 + 4 * (item + 2))) : size;
        // Every item holds at least its type code and lies after the previous one.
        if (keyStart < previousEnd || valueStart < keyStart + 2 || valueEnd < valueStart + 2 || valueEnd > size)
            break;
        // Later items must start at or after this point, so an offset pointing backwards or into
        // the table ends the walk.
        previousEnd = valueEnd;

        const QVariant key = readValue(block.sliced(keyStart, valueStart - keyStart), depth + 1);
        QString keyText;
        if (key.metaType() == QMetaType::fromType<QString>())
            keyText = key.toString();
        else if (key.metaType() == QMetaType::fromType<Text>())
            // Keys are saved as UTF-8: one that it cannot hold (a lone UTF-16 surrogate)
            // is read as it will be saved.
            keyText = QString::fromUtf8(key.value<Text>().toString().toUtf8());
        else
            continue; // the store only knows text keys
        // A key that folds equal to an earlier one replaces that entry's value and keeps the
        // earlier spelling, as Dictionary::insert does.
        result.insert(keyText, readValue(block.sliced(valueStart, valueEnd - valueStart), depth + 1));
    }
    return result;
}

QVariant readValue(QByteArrayView block, int depth)
{
    // Blocks without a full type code read as nil.
    if (block.size() < 2)
        return {};
    const qsizetype size = block.size();
    switch (readU16(block, 0)) {
    // Each minimum is the type code plus the reader's fixed payload: integer 2+4, double 2+8, date
    // 2+19, text 2+4 encoding bytes, boolean 2+1, colour 2+3.
    case IntegerType: return size >= 6 ? QVariant(ToInteger(block)) : QVariant();
    case DoubleType: return size >= 10 ? QVariant(ToDouble(block)) : QVariant();
    case DatetimeType: return size >= 2 + DateLength ? QVariant(ToDatetime(block)) : QVariant();
    case StringType: return size >= 6 ? ToString(block) : QVariant();
    case BooleanType: return size >= 3 ? QVariant(ToBoolean(block)) : QVariant();
    case ColorType: return size >= 5 ? QVariant(ToColor(block)) : QVariant();
    case NilType: return {};
    case MemoryBlockType: return ToMemoryBlock(block);
    case DictionaryType: return QVariant::fromValue(readDictionary(block, depth));
    case FolderItemType: return ToFolderItem(block);
    // An unknown code keeps the whole block, type code included, as a byte block.
    default: return block.toByteArray();
    }
}

// Lets callers read any stored text with QVariant::toString().
void registerTextConversion()
{
    // The static local registers the converter once, on the first Text read.
    static const bool registered = QMetaType::registerConverter<Text, QString>(&Text::toString);
    Q_UNUSED(registered);
}

QByteArray md5(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

} // namespace

QString Text::toString() const
{
    switch (encoding) {
    case Utf8Encoding: return QString::fromUtf8(bytes);
    case Utf16Encoding:
    case Utf16BigEndianEncoding: return QStringDecoder(QStringConverter::Utf16BE).decode(bytes);
    case Utf16LittleEndianEncoding: return QStringDecoder(QStringConverter::Utf16LE).decode(bytes);
    // Any other encoding tag falls back to Latin-1, which maps every byte to a character.
    default: return QString::fromLatin1(bytes);
    }
}

QVariant Dictionary::value(const QString &key) const
{
    const auto found = m_index.constFind(foldedKey(key));
    // m_index holds positions in m_entries, so the lookup is by folded key and the value comes
    // from the list.
    return found == m_index.cend() ? QVariant() : m_entries.at(*found).value;
}

void Dictionary::insert(const QString &key, const QVariant &value)
{
    const QString folded = foldedKey(key);
    const auto found = m_index.constFind(folded);
    if (found != m_index.cend()) {
        m_entries[*found].value = value;
        return;
    }
    // The new entry's position is the list size before the append.
    m_index.insert(folded, m_entries.size());
    m_entries.append({key, value});
}

bool Dictionary::remove(const QString &key)
{
    const auto found = m_index.constFind(foldedKey(key));
    if (found == m_index.cend())
        return false;
    // Removing shifts every later entry down one place, so the index is rebuilt from the list
    // rather than patched.
    m_entries.removeAt(*found);
    m_index.clear();
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        m_index.insert(foldedKey(m_entries.at(i).key), i);
    return true;
}

QByteArray Convert(const Dictionary &dictionary)
{
    return DictionaryData(dictionary);
}

Dictionary Convert(const QByteArray &block)
{
    return ToDictionary(block);
}

QByteArray VariantData(const QVariant &value)
{
    const QMetaType type = value.metaType();
    // Null pointers and invalid values both write as nil; bool is tested before the integers so it
    // keeps its own type code.
    if (!value.isValid() || type == QMetaType::fromType<std::nullptr_t>())
        return NilData();
    if (type == QMetaType::fromType<bool>())
        return BooleanData(value.toBool());
    if (isSignedIntegerType(type) || isUnsignedIntegerType(type)) {
        const std::optional<qint32> number = integerInRange(value);
        // An integer outside 32 bits gives an empty block, the same refusal as an unsupported
        // kind.
        return number ? IntegerData(*number) : QByteArray();
    }
    if (type == QMetaType::fromType<double>() || type == QMetaType::fromType<float>())
        return DoubleData(value.toDouble());
    if (type == QMetaType::fromType<QDateTime>())
        return isWritableDate(value.toDateTime()) ? DatetimeData(value.toDateTime()) : QByteArray();
    if (type == QMetaType::fromType<QString>())
        return StringData(value.toString());
    if (type == QMetaType::fromType<Text>())
        return StringData(value.value<Text>());
    if (type == QMetaType::fromType<QColor>())
        return ColorData(value.value<QColor>());
    if (type == QMetaType::fromType<QByteArray>())
        return MemoryBlockData(value.toByteArray());
    if (type == QMetaType::fromType<Dictionary>())
        return DictionaryData(value.value<Dictionary>());
    if (type == QMetaType::fromType<QUrl>())
        return FolderItemData(value.toUrl());
    return {};
}

QVariant ToVariant(QByteArrayView block)
{
    return readValue(block, 0);
}

QByteArray IntegerData(qint32 value)
{
    QByteArray out = typed(IntegerType);
    // Negative values are kept as their two's-complement bits; ToInteger casts them back.
    appendU32(out, quint32(value));
    return out;
}

qint32 ToInteger(QByteArrayView block)
{
    return block.size() >= 6 ? qint32(readU32(block, 2)) : 0;
}

QByteArray DoubleData(double value)
{
    quint64 bits = 0;
    // memcpy copies the IEEE bit pattern without aliasing the double; the high 32 bits are written
    // first, so the eight bytes are big-endian.
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray out = typed(DoubleType);
    appendU32(out, quint32(bits >> 32));
    appendU32(out, quint32(bits));
    return out;
}

double ToDouble(QByteArrayView block)
{
    if (block.size() < 10)
        return 0;
    // Rebuilds the 64-bit pattern from the two halves in the order DoubleData wrote them.
    const quint64 bits = quint64(readU32(block, 2)) << 32 | readU32(block, 6);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray DatetimeData(const QDateTime &value)
{
    // The text has no zone, and it is read as local time; the same moment in local
    // time reads back as the same date, whatever zone or offset it was given in.
    const QString text = value.toLocalTime().toString(QLatin1String(DateFormat));
    // Truncating or padding to exactly DateLength keeps the reader's fixed slice valid even for an
    // empty (invalid-date) text.
    return typed(DatetimeType, text.toLatin1().leftJustified(DateLength, ' ', true));
}

QDateTime ToDatetime(QByteArrayView block)
{
    if (block.size() < 2 + DateLength)
        return {};
    return QDateTime::fromString(QString::fromLatin1(block.sliced(2, DateLength)), QLatin1String(DateFormat));
}

QByteArray StringData(const QString &value)
{
    // A QString is always written as UTF-8 with the Utf8Encoding tag.
    return StringData(Text{value.toUtf8(), Utf8Encoding});
}

QByteArray StringData(const Text &value)
{
    QByteArray out = typed(StringType);
    // The encoding tag precedes the bytes, so a Text read from another encoding is written back
    // unchanged.
    appendU32(out, value.encoding);
    out.append(value.bytes);
    return out;
}

QVariant ToString(QByteArrayView block)
{
    if (block.size() < 6)
        return QString();
    // Everything after the 4-byte tag is text; there is no length field.
    const Text text{block.sliced(6).toByteArray(), readU32(block, 2)};
    if (text.encoding == Utf8Encoding) {
        // Only a faithful decoding becomes a QString; anything else keeps its bytes.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = decoder.decode(text.bytes);
        if (!decoder.hasError())
            return decoded;
    }
    registerTextConversion();
    return QVariant::fromValue(text);
}

QByteArray BooleanData(bool value)
{
    // Written as 1 or 0; ToBoolean treats any non-zero byte as true.
    const char byte = value ? 1 : 0;
    return typed(BooleanType, QByteArrayView(&byte, 1));
}

bool ToBoolean(QByteArrayView block)
{
    return block.size() >= 3 && block.at(2) != 0;
}

QByteArray ColorData(const QColor &value)
{
    // Colours in other specs (HSV, CMYK) are converted first; only 8-bit red, green and blue are
    // stored, so alpha is lost.
    const QColor rgb = value.toRgb();
    const char bytes[3] = {char(rgb.red()), char(rgb.green()), char(rgb.blue())};
    return typed(ColorType, QByteArrayView(bytes, 3));
}

QColor ToColor(QByteArrayView block)
{
    if (block.size() < 5)
        return {};
    return QColor(quint8(block.at(2)), quint8(block.at(3)), quint8(block.at(4)));
}

QByteArray NilData()
{
    return typed(NilType);
}

QVariant ToNil(QByteArrayView)
{
    return {};
}

QByteArray MemoryBlockData(const QByteArray &value)
{
    return typed(MemoryBlockType, value);
}

QByteArray ToMemoryBlock(QByteArrayView block)
{
    return payload(block).toByteArray();
}

QByteArray DictionaryData(const Dictionary &value)
{
    // Two blocks per entry: the key, then its value.
    QList<QByteArray> items;
    items.reserve(2 * value.size());
    for (const Dictionary::Entry &entry : value.entries()) {
        QByteArray data = VariantData(entry.value);
        // The key is skipped with its value, so the table never holds a key without a value.
        if (data.isEmpty())
            continue; // a kind without a type code
        items.append(StringData(entry.key));
        items.append(std::move(data));
    }

    QByteArray table = typed(DictionaryType);
    // The first item starts right after the type code and one 4-byte offset per item: one entry
    // gives offsets 10 for the key and 10 plus the key's size for the value.
    quint32 offset = quint32(2 + 4 * items.size());
    for (const QByteArray &item : items) {
        appendU32(table, offset);
        offset += quint32(item.size());
    }
    items.prepend(table);
    return JoinMemoryBlocks(items);
}

Dictionary ToDictionary(QByteArrayView block)
{
    // Unlike readValue's switch, this entry point checks the type code itself.
    if (block.size() < 2 || readU16(block, 0) != DictionaryType)
        return {};
    return readDictionary(block, 0);
}

QByteArray FolderItemData(const QUrl &value)
{
    const QByteArray address = value.toEncoded();
    // An empty address is written as one zero byte because an empty payload would read back as
    // nil.
    return typed(FolderItemType, address.isEmpty() ? QByteArrayView(&NoAddress, 1) : QByteArrayView(address));
}

QVariant ToFolderItem(QByteArrayView block)
{
    // Fewer than 3 bytes means no payload at all, which only a block written elsewhere has.
    if (block.size() < 3)
        return {};
    const QByteArrayView address = payload(block);
    if (address == QByteArrayView(&NoAddress, 1))
        return QUrl();
    // Read as it will be saved: Qt encodes some addresses otherwise than they were
    // stored (a second "#" in the fragment), and one that does not parse not at all,
    // which saves it as the empty location.
    const QUrl saved = QUrl::fromEncoded(QUrl::fromEncoded(address.toByteArray()).toEncoded());
    return saved.isValid() ? saved : QUrl();
}

QByteArray JoinMemoryBlocks(const QList<QByteArray> &blocks)
{
    qsizetype total = 0;
    for (const QByteArray &block : blocks)
        total += block.size();
    QByteArray out;
    // Reserving the total lets the appends run without reallocating.
    out.reserve(total);
    for (const QByteArray &block : blocks)
        out.append(block);
    return out;
}

namespace {

enum class Direction { Encipher, Decipher };

QByteArray applyKey(QByteArray block, const QByteArray &keyText, Direction direction)
{
    if (block.isEmpty())
        return block;
    // EncryptionKey always returns at least 64 bytes, so the modulo below never divides by zero.
    const QByteArray key = EncryptionKey(keyText);
    for (qsizetype i = 0; i < block.size(); ++i) {
        const quint8 k = quint8(key.at(i % key.size()));
        // The key byte's parity picks the direction, and deciphering flips it. Example: key byte 5
        // (odd) adds on enciphering, so data 252 becomes 1 modulo 256, and deciphering subtracts 5
        // to give 252 again.
        const bool add = (k % 2 == 1) == (direction == Direction::Encipher);
        block[i] = char(add ? quint8(block.at(i)) + k : quint8(block.at(i)) - k);
    }
    return block;
}

} // namespace

QByteArray Encrypt(QByteArray block, const QByteArray &keyText)
{
    return applyKey(std::move(block), keyText, Direction::Encipher);
}

QByteArray Decrypt(QByteArray block, const QByteArray &keyText)
{
    return applyKey(std::move(block), keyText, Direction::Decipher);
}

QByteArray EncryptionKey(const QByteArray &keyText)
{
    constexpr int KeyLength = 64;
    // A key text of 64 bytes or more is used as it stands, every byte of it.
    if (keyText.size() >= KeyLength)
        return keyText;
    // Any fixed rule serves here: no enciphered data is exchanged with other programs.
    const QByteArray originalLength = QByteArray::number(keyText.size());
    QByteArray text = keyText;
    // Texts under 12 bytes get a fixed suffix before hashing.
    if (text.size() < 12)
        text += "quillwork";
    QByteArray key;
    // Four rounds of 16-byte MD5 make the 64-byte key; the text's original length and the round
    // number (7, 14, 21, 28) enter each hash, so every round hashes different input.
    for (int round = 1; round <= KeyLength / 16; ++round)
        key += md5(text + "amber" + originalLength + QByteArray::number(round * 7) + "flint");
    return key;
}

}
