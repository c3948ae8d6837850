/*
 * Tests the binary dictionary format end to end. Single values are written by VariantData and read
 * by ToVariant, whole dictionaries go through the two Convert overloads, and the byte cipher and
 * its key derivation are checked as well. A dictionary block is the 005B type code, then a table
 * of big-endian 32-bit key and value offsets counted from the block start, then the key and value
 * blocks themselves. Hand-built blocks from dictionaryBlock and the three byte constants probe
 * malformed tables, and the damage and nesting tests check that reading stays bounded. Each data
 * function feeds rows to the slot of the same name.
 */
#include "prefs/bdictionary.h"

#include <QPoint>
#include <QTest>
#include <QtEndian>

using BDictionary::Dictionary;

namespace {

// Inserts in list order, so a later pair whose key matches an earlier one apart from letter case
// replaces that value rather than adding an entry.
Dictionary dictionaryOf(std::initializer_list<std::pair<QString, QVariant>> entries)
{
    Dictionary dictionary;
    for (const auto &[key, value] : entries)
        dictionary.insert(key, value);
    return dictionary;
}

// Returns the four bytes of value most significant first, the order the format uses for offsets
// and integers: 10 becomes 00 00 00 0A.
QByteArray be32(quint32 value)
{
    const quint32 bigEndian = qToBigEndian(value);
    return QByteArray(reinterpret_cast<const char *>(&bigEndian), 4);
}

// A dictionary block with a hand-made table, for blocks no writer would produce.
QByteArray dictionaryBlock(const QList<quint32> &offsets, const QByteArray &items)
{
    // The dictionary type code comes first and the offsets follow as given, with no checks, so
    // callers decide both the table length and where each offset points.
    QByteArray block = QByteArray::fromHex("005B");
    for (quint32 offset : offsets)
        block += be32(offset);
    return block + items;
}

// Each key is the 0008 text code, a four-byte encoding word and one UTF-8 byte, the same key block
// the writer produces in oneEntryExample.
const QByteArray keyA = QByteArray::fromHex("00080800010061"); // text "a", 7 bytes
const QByteArray keyB = QByteArray::fromHex("00080800010062"); // text "b", 7 bytes
// The 0002 integer code followed by a big-endian 32-bit value.
const QByteArray five = QByteArray::fromHex("000200000005");   // integer 5, 6 bytes

// Three top-level entries with a nested dictionary in the middle and a byte value last, so no
// damaged copy of it may legitimately read back with more than three entries.
QByteArray nestedSample()
{
    Dictionary inner = dictionaryOf({{"x", 1}, {"y", QStringLiteral("why")}});
    return BDictionary::Convert(
        dictionaryOf({{"first", 7}, {"inner", QVariant::fromValue(inner)}, {"last", QByteArray("\x01\x02", 2)}}));
}

// Measures the deepest chain of dictionary values: 0 when no entry holds a dictionary, 1 for one
// level of nesting, and so on. Only values whose type is exactly Dictionary are followed.
int nestingDepth(const Dictionary &dictionary)
{
    int depth = 0;
    for (const Dictionary::Entry &entry : dictionary.entries()) {
        if (entry.value.metaType() == QMetaType::fromType<Dictionary>())
            depth = qMax(depth, 1 + nestingDepth(entry.value.value<Dictionary>()));
    }
    return depth;
}

} // namespace

// QtTest runs each private slot as one test, and a slot with a _data partner runs once per row
// that partner adds.
class TestBDictionary : public QObject
{
    Q_OBJECT

private slots:
    void oneEntryExample();
    void writesExactBytes_data();
    void writesExactBytes();
    void roundTripsEveryKind_data();
    void roundTripsEveryKind();
    void foreignTextsKeepTheirBytes_data();
    void foreignTextsKeepTheirBytes();
    void nestedDictionaryInTheMiddle();
    void refusesKindsWithoutTypeCode();
    void keysIgnoreLetterCase();
    void encipherRoundTrip_data();
    void encipherRoundTrip();
    void encipherRule();
    void encryptionKey();
    void keysReadAsTheyWillBeSaved_data();
    void keysReadAsTheyWillBeSaved();
    void locationReadsAsItWillBeSaved_data();
    void locationReadsAsItWillBeSaved();
    void hostileBlocks_data();
    void hostileBlocks();
    void everyTruncationAndByteChangeIsSafe();
    void deepNestingIsCut();
};

void TestBDictionary::oneEntryExample()
{
    // Worked layout: offset 0x0A = 10 puts the key right after the 2-byte code and the 8-byte
    // table, and 0x11 = 17 puts the value after the 7-byte key. That gives 2 + 8 + 7 + 6 = 23
    // bytes, and reading them back must give an equal dictionary.
    const QByteArray expected = QByteArray::fromHex("005B0000000A0000001100080800010061000200000005");
    const Dictionary dictionary = dictionaryOf({{"a", 5}});
    QCOMPARE(BDictionary::Convert(dictionary), expected);
    QCOMPARE(expected.size(), 23);
    QCOMPARE(BDictionary::Convert(expected), dictionary);
}

void TestBDictionary::writesExactBytes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes");

    // Integers are 32-bit two's complement after the 0002 code, most significant byte first, so −2
    // is FFFFFFFE.
    QTest::newRow("negative integer") << QVariant(-2) << QByteArray::fromHex("0002FFFFFFFE");
    // A double is the 0005 code followed by its eight IEEE 754 bytes, most significant first: 1.5
    // is 3FF8000000000000.
    QTest::newRow("double") << QVariant(1.5) << QByteArray::fromHex("00053FF8000000000000");
    // Dates are ASCII text in year-month-day hour:minute:second form after 0007, with no length or
    // terminator.
    QTest::newRow("date") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9)))
                          << QByteArray::fromHex("0007") + "2024-02-29 13:05:09";
    // The text follows its code and encoding word as raw UTF-8, so each multi-byte character
    // appears as its full UTF-8 sequence, with no count in front.
    QTest::newRow("non-ASCII text counts bytes")
        << QVariant(QStringLiteral("Gr\u00fc\u00dfe \u2713"))
        << QByteArray::fromHex("000808000100") + QStringLiteral("Gr\u00fc\u00dfe \u2713").toUtf8();
    QTest::newRow("true") << QVariant(true) << QByteArray::fromHex("000B01");
    QTest::newRow("false") << QVariant(false) << QByteArray::fromHex("000B00");
    // A colour is its red, green and blue bytes after 0010; no alpha byte appears.
    QTest::newRow("colour") << QVariant(QColor(0x99, 0x93, 0xF3)) << QByteArray::fromHex("00109993F3");
    // A null QVariant becomes the bare 0033 code, and an empty dictionary is the bare 005B code
    // with no table at all.
    QTest::newRow("nil") << QVariant() << QByteArray::fromHex("0033");
    // Byte blocks are copied raw after 0047, zeros included, since nothing marks their end.
    QTest::newRow("byte block with zeros") << QVariant(QByteArray("\0\x7f\0", 3)) << QByteArray::fromHex("0047007F00");
    QTest::newRow("empty dictionary") << QVariant::fromValue(Dictionary()) << QByteArray::fromHex("005B");
    // A QUrl is written as its encoded form after the two-byte 017D code.
    QTest::newRow("file location") << QVariant(QUrl(QStringLiteral("file:///a"))) << QByteArray::fromHex("017D")
            + "file:///a";
}

void TestBDictionary::writesExactBytes()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);
    QCOMPARE(BDictionary::VariantData(value).toHex(), bytes.toHex());
}

void TestBDictionary::roundTripsEveryKind_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");

    // These kinds must come back with the very type and value written; the four rows after the
    // lambda calls read back as a different type.
    const auto same = [](const char *name, const QVariant &value) { QTest::newRow(name) << value << value; };
    same("integer", 5);
    same("smallest integer", std::numeric_limits<qint32>::min());
    same("largest integer", std::numeric_limits<qint32>::max());
    same("double", -1234.0625);
    same("date", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
    same("text", QStringLiteral("recent skin.txt"));
    same("empty text", QString(""));
    same("non-ASCII text", QStringLiteral("\u00c4rger \u65e5\u672c \U0001F600"));
    same("true", true);
    same("false", false);
    same("colour", QColor(1, 2, 3));
    same("nil", QVariant());
    same("byte block", QByteArray("\xff\0\x5b\x00", 4));
    same("empty byte block", QByteArray());
    same("file location", QUrl::fromLocalFile(QStringLiteral("/home/u/My Skin/main.txt")));
    same("empty file location", QUrl());
    same("invalid date", QDateTime());
    same("first year", QDateTime(QDate(1, 1, 1), QTime(0, 0)));
    same("last year", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    // An offset no time zone uses, so that the local time never happens to match it.
    same("date at another offset", QDateTime(QDate(2024, 7, 1), QTime(12, 0), Qt::OffsetFromUTC, 3 * 3600 + 17 * 60));
    // Text keeps foreign bytes together with their encoding word instead of converting them to
    // QString, so this value must come back as a Text.
    same("Latin-1 text kept as bytes", QVariant::fromValue(BDictionary::Text{"Gr\xfc\xdf", 0x0201}));
    same("nested dictionary",
         QVariant::fromValue(dictionaryOf({{"n", 1}, {"inner", QVariant::fromValue(dictionaryOf({{"t", "x"}}))}})));
    // Wider and unsigned integers within 32-bit range come back as int, a float comes back as
    // double, and a null pointer comes back as nil.
    QTest::newRow("64-bit integer in range") << QVariant(qlonglong(-7)) << QVariant(-7);
    QTest::newRow("unsigned in range") << QVariant(uint(7)) << QVariant(7);
    QTest::newRow("float") << QVariant(0.5f) << QVariant(0.5);
    QTest::newRow("null pointer") << QVariant::fromValue(nullptr) << QVariant();
}

void TestBDictionary::roundTripsEveryKind()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);

    // QVariant equality can hold across numeric types, so the type is compared on its own before
    // the value.
    const QVariant read = BDictionary::ToVariant(BDictionary::VariantData(value));
    QCOMPARE(read.metaType(), expected.metaType());
    QCOMPARE(read, expected);
    // Inside a dictionary, as the last entry and followed by another one.
    const Dictionary alone = dictionaryOf({{"k", value}});
    // Text and byte values carry no length of their own, so a value's end must come either from
    // the next offset or from the block end; the two dictionaries cover both cases.
    const Dictionary followed = dictionaryOf({{"k", value}, {"after", 1}});
    QCOMPARE(BDictionary::Convert(BDictionary::Convert(alone)).value("k"), expected);
    const Dictionary back = BDictionary::Convert(BDictionary::Convert(followed));
    QCOMPARE(back.value("k"), expected);
    QCOMPARE(back.value("after"), QVariant(1));
}

void TestBDictionary::foreignTextsKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("text");

    // Each row stores text in a form the writer would not pick for a QString. Reading yields the
    // decoded string, but writing it back must reproduce the original bytes and encoding word
    // rather than a UTF-8 re-encoding.
    QTest::newRow("Latin-1") << QByteArray::fromHex("000800000201") + "Gr\xfc\xdf" << QStringLiteral("Gr\u00fc\u00df");
    QTest::newRow("UTF-16") << QByteArray::fromHex("000800000100004100E9") << QStringLiteral("A\u00e9");
    // Invalid UTF-8 decodes with a replacement character, yet must still write back as the
    // original a and FF bytes.
    QTest::newRow("broken UTF-8") << QByteArray::fromHex("000808000100") + "a\xff" << QStringLiteral("a\ufffd");
}

void TestBDictionary::foreignTextsKeepTheirBytes()
{
    QFETCH(QByteArray, block);
    QFETCH(QString, text);

    const QVariant value = BDictionary::ToVariant(block);
    QCOMPARE(value.toString(), text);
    QCOMPARE(BDictionary::VariantData(value).toHex(), block.toHex());
}

void TestBDictionary::nestedDictionaryInTheMiddle()
{
    const Dictionary deepest = dictionaryOf({{"z", true}});
    const Dictionary inner = dictionaryOf({{"a", 1}, {"deeper", QVariant::fromValue(deepest)}, {"b", "bee"}});
    const Dictionary outer = dictionaryOf({{"first", 1}, {"inner", QVariant::fromValue(inner)}, {"last", "end"}});

    // At both levels a nested dictionary is followed by more entries, so misjudging where a nested
    // block ends would shift or drop "last" and "b".
    const Dictionary back = BDictionary::Convert(BDictionary::Convert(outer));
    QCOMPARE(back, outer);
    QCOMPARE(back.value("inner").value<Dictionary>().value("deeper").value<Dictionary>().value("z"), QVariant(true));
}

void TestBDictionary::refusesKindsWithoutTypeCode()
{
    // A kind with no type code, or a value outside what its code holds, gives an empty result.
    // Here 2^40 needs more than 32 bits, and 2^31 is one past the largest qint32.
    QVERIFY(BDictionary::VariantData(QPoint(1, 2)).isEmpty());
    QVERIFY(BDictionary::VariantData(qlonglong(1) << 40).isEmpty());
    QVERIFY(BDictionary::VariantData(qulonglong(1) << 31).isEmpty());
    // Dates whose year four digits cannot hold.
    QVERIFY(BDictionary::VariantData(QDateTime(QDate(10000, 1, 1), QTime(12, 0))).isEmpty());
    QVERIFY(BDictionary::VariantData(QDateTime(QDate(-5, 1, 1), QTime(12, 0))).isEmpty());

    const Dictionary mixed = dictionaryOf({{"point", QPoint(1, 2)}, {"kept", 3}});
    // An entry whose value cannot be written is left out, and the rest of the dictionary still
    // reads back.
    QCOMPARE(BDictionary::Convert(BDictionary::Convert(mixed)), dictionaryOf({{"kept", 3}}));
}

void TestBDictionary::keysIgnoreLetterCase()
{
    Dictionary dictionary = dictionaryOf({{"Recent_0", "one"}, {"other", 2}});
    QVERIFY(dictionary.contains("RECENT_0"));
    // A key differing only in letter case replaces the value in place: the count stays 2 and the
    // first entry keeps its original spelling Recent_0.
    dictionary.insert("recent_0", "two");
    QCOMPARE(dictionary.size(), 2);
    QCOMPARE(dictionary.entries().first().key, QStringLiteral("Recent_0"));
    QCOMPARE(dictionary.value("rEcEnT_0"), QVariant("two"));

    // remove reports whether an entry was removed; the second call finds nothing because matching
    // ignores case.
    QVERIFY(dictionary.remove("RECENT_0"));
    QVERIFY(!dictionary.remove("recent_0"));
    QCOMPARE(dictionary.value("Other"), QVariant(2));
    QVERIFY(!dictionary.value("recent_0").isValid());
}

void TestBDictionary::encipherRoundTrip_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("empty key") << QByteArray();
    QTest::newRow("short key") << QByteArray("abc");
    QTest::newRow("twelve bytes or more") << QByteArray("a longer key text");
    QTest::newRow("64 bytes") << QByteArray(64, '\x81');
    QTest::newRow("store key") << QByteArray(65, '\x02');
}

void TestBDictionary::encipherRoundTrip()
{
    QFETCH(QByteArray, key);
    QByteArray data;
    // 300 bytes is longer than every key here except the fitting ones, so keys repeat over the
    // data; i*37 wraps modulo 256 to give varied bytes.
    for (int i = 0; i < 300; ++i)
        data.append(char(i * 37));

    const QByteArray enciphered = BDictionary::Encrypt(data, key);
    // The length must be kept, the data must change even with the empty key, Decrypt with the same
    // key must undo it, and empty input must stay empty.
    QCOMPARE(enciphered.size(), data.size());
    QVERIFY(enciphered != data);
    QCOMPARE(BDictionary::Decrypt(enciphered, key), data);
    QCOMPARE(BDictionary::Encrypt(QByteArray(), key), QByteArray());
}

void TestBDictionary::encipherRule()
{
    // Odd key bytes add, even ones subtract, zero leaves the byte; the key repeats.
    QByteArray key(64, '\0');
    key[1] = 1;
    key[2] = 2;
    key[3] = char(255);
    QByteArray data = QByteArray::fromHex("0A0A0A01");
    data += QByteArray(60, '\x10') + QByteArray::fromHex("0A0A");

    // Worked through: byte 0 meets key 0 and stays 0A; byte 1 gets +1 and becomes 0B; byte 2 gets
    // −2 and becomes 08; byte 3 gets +255, so 01 wraps to 00. The sixty 10 bytes meet zero key
    // bytes and are unchanged. Bytes 64 and 65 meet key bytes 0 and 1 again and become 0A and 0B.
    QByteArray expected = QByteArray::fromHex("0A0B0800");
    expected += QByteArray(60, '\x10') + QByteArray::fromHex("0A0B");
    QCOMPARE(BDictionary::Encrypt(data, key).toHex(), expected.toHex());
}

void TestBDictionary::encryptionKey()
{
    const QByteArray longKey(70, 'k');
    // A 70-byte key comes back unchanged. A short one becomes exactly 64 bytes, the same input
    // always gives the same key, and changing one character gives another key.
    QCOMPARE(BDictionary::EncryptionKey(longKey), longKey);
    QCOMPARE(BDictionary::EncryptionKey("abc").size(), 64);
    QCOMPARE(BDictionary::EncryptionKey("abc"), BDictionary::EncryptionKey("abc"));
    QVERIFY(BDictionary::EncryptionKey("abc") != BDictionary::EncryptionKey("abd"));
    QVERIFY(BDictionary::EncryptionKey("") != BDictionary::EncryptionKey(QByteArray(1, '\0')));
}

void TestBDictionary::keysReadAsTheyWillBeSaved_data()
{
    QTest::addColumn<QByteArray>("keyBytes");
    QTest::addColumn<quint32>("encoding");
    QTest::addColumn<QString>("key");
    // D82C is a high surrogate with no partner, which UTF-8 cannot encode, so the key must read as
    // "a?" and then save and read back without change.
    QTest::newRow("UTF-16 with a lone surrogate") << QByteArray::fromHex("0061D82C") << quint32(0x10000100)
                                                  << QStringLiteral("a?");
    QTest::newRow("UTF-8 with a byte UTF-8 has not") << QByteArray("a\xff") << BDictionary::Utf8Encoding
                                                     << QStringLiteral("a\uFFFD");
    QTest::newRow("Latin-1") << QByteArray("\xe4") << quint32(0x0201) << QStringLiteral("\u00e4");
}

// Keys are saved as UTF-8; one read as something UTF-8 cannot hold would come back as
// another key.
void TestBDictionary::keysReadAsTheyWillBeSaved()
{
    QFETCH(QByteArray, keyBytes);
    QFETCH(quint32, encoding);
    QFETCH(QString, key);
    // The table holds one entry: the key at 10, right after the 8-byte table, and the integer
    // directly after the key.
    const QByteArray keyBlock = BDictionary::StringData(BDictionary::Text{keyBytes, encoding});
    const Dictionary read =
        BDictionary::Convert(dictionaryBlock({10, quint32(10 + keyBlock.size())}, keyBlock + five));
    QCOMPARE(read.entries().value(0).key, key);
    // Writing the read dictionary and reading it again must keep the same key, which only works if
    // the key was read as text UTF-8 can hold.
    QCOMPARE(BDictionary::Convert(BDictionary::Convert(read)), read);
}

void TestBDictionary::locationReadsAsItWillBeSaved_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("local file") << QByteArray("file:///skins/My%20Skin/main.txt")
                                << QByteArray("file:///skins/My%20Skin/main.txt");
    // A second # is not allowed inside a fragment, so the parsed location encodes it as %23.
    QTest::newRow("second # in the fragment") << QByteArray("file:///a#b#c") << QByteArray("file:///a#b%23c");
    // These do not parse, have no encoded form and are saved as the empty location.
    QTest::newRow("host with a byte no host holds") << QByteArray("file://v\xffkins/demo/demo.skin") << QByteArray();
    QTest::newRow("unclosed IPv6 host") << QByteArray("http://[::1/skin") << QByteArray();
    QTest::newRow("port out of range") << QByteArray("http://host:99999/skin") << QByteArray();
}

// Read as it was stored, such a location would be saved as another value.
void TestBDictionary::locationReadsAsItWillBeSaved()
{
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, saved);
    // The bytes after the 017D code are the address; an address that does not parse must still
    // give a QUrl, just an empty one.
    const QVariant read = BDictionary::ToVariant(QByteArray::fromHex("017D") + address);
    QCOMPARE(read.metaType(), QMetaType::fromType<QUrl>());
    QCOMPARE(read.toUrl().toEncoded(), saved);
    // Writing that QUrl and reading it again must give an equal QUrl, so the first read must
    // already be in saved form.
    const QVariant readBack = BDictionary::ToVariant(BDictionary::VariantData(read));
    QCOMPARE(readBack.metaType(), QMetaType::fromType<QUrl>());
    QCOMPARE(readBack, read);
}

void TestBDictionary::hostileBlocks_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QStringList>("keys");

    const QStringList none;
    const QStringList justA{"a"};
    // Each row gives a block and the keys that must be read from it; an empty list means no entry
    // may be read.
    QTest::newRow("empty") << QByteArray() << none;
    QTest::newRow("one byte") << QByteArray("\0", 1) << none;
    QTest::newRow("not a dictionary") << five << none;
    QTest::newRow("table cut short") << QByteArray::fromHex("005B0000") << none;
    // The rows treat the first key offset as the end of the table, so it fixes the entry count as
    // (offset − 2) / 8. Offsets 0 and 2 leave no room for a table, 14 leaves 12 bytes (no whole
    // number of pairs), and 2 + 8·10^8 claims a hundred million entries in a 23-byte block.
    QTest::newRow("first offset into the type code") << dictionaryBlock({0, 10}, keyA + five) << none;
    QTest::newRow("first offset at the table itself") << dictionaryBlock({2, 10}, keyA + five) << none;
    QTest::newRow("first offset past the end") << dictionaryBlock({0xFFFFFFF0u, 0xFFFFFFF8u}, keyA + five) << none;
    // 0x80000000 has the top bit set, so it is negative when read as a signed 32-bit number.
    QTest::newRow("negative first offset") << dictionaryBlock({0x80000000u, 18}, keyA + five) << none;
    QTest::newRow("odd table size") << dictionaryBlock({14, 22, 0}, keyA + five) << none;
    QTest::newRow("huge entry count") << dictionaryBlock({2 + 8 * 100000000u, 18}, keyA + five) << none;
    // The one-entry layout has the key at 10 and the value at 17 in a 23-byte block. 0x7FFFFFFF
    // lies far past the end, 9 lies before the key, and 22 leaves a single byte for the value.
    QTest::newRow("value offset past the end") << dictionaryBlock({10, 0x7FFFFFFF}, keyA + five) << none;
    QTest::newRow("value offset before its key") << dictionaryBlock({10, 9}, keyA + five) << none;
    QTest::newRow("value block of one byte") << dictionaryBlock({10, 22}, keyA + five) << none;
    // The two-entry layout has keys at 18 and 31 and values at 25 and 38 in a 44-byte block. A
    // second key at 20 (inside the first value) or at 18 (the first key again) loses every entry,
    // while a bad second value keeps the first entry.
    QTest::newRow("second key inside the first value")
        << dictionaryBlock({18, 25, 20, 38}, keyA + five + keyB + five) << none;
    QTest::newRow("second key at the first key") << dictionaryBlock({18, 25, 18, 25}, keyA + five) << none;
    QTest::newRow("second value before its key")
        << dictionaryBlock({18, 25, 31, 30}, keyA + five + keyB + five) << justA;
    QTest::newRow("second value past the end")
        << dictionaryBlock({18, 25, 31, 0xFFFFFFFFu}, keyA + five + keyB + five) << justA;
    // The first key here is an integer block, so that entry is skipped and only b, with its key at
    // 30 and its value at 37, is read.
    QTest::newRow("integer key is skipped")
        << dictionaryBlock({18, 24, 30, 37}, five + five + keyB + five) << QStringList{"b"};
    // 0002 followed by one byte is too short for a 32-bit integer, so the entry is kept with a nil
    // value.
    QTest::newRow("value too short for its kind reads as nil")
        << dictionaryBlock({10, 17}, keyA + QByteArray::fromHex("0002FF")) << justA;
    // 000861 is the text code followed directly by a, with no four-byte encoding word, so the key
    // cannot be read and the entry is dropped.
    QTest::newRow("text key without its encoding is skipped")
        << dictionaryBlock({10, 13}, QByteArray::fromHex("000861") + five) << none;
}

void TestBDictionary::hostileBlocks()
{
    QFETCH(QByteArray, block);
    QFETCH(QStringList, keys);

    const Dictionary dictionary = BDictionary::Convert(block);
    QStringList read;
    for (const Dictionary::Entry &entry : dictionary.entries())
        read << entry.key;
    QCOMPARE(read, keys);
}

void TestBDictionary::everyTruncationAndByteChangeIsSafe()
{
    // Whatever a damaged file holds, reading stays inside the bytes (run under the
    // address sanitizer to see it) and yields at most the entries written.
    const QByteArray sample = nestedSample();
    // Every prefix shorter than the whole sample, the empty one included, must read back with no
    // more than the three entries nestedSample writes.
    for (qsizetype length = 0; length < sample.size(); ++length)
        QVERIFY(BDictionary::Convert(sample.left(length)).size() <= 3);
    for (qsizetype at = 0; at < sample.size(); ++at) {
        // Each byte in turn is set to six values, among them 5B (the low byte of the dictionary
        // code) and 7F and 80 (the largest and smallest signed char).
        for (char replacement : {'\x00', '\x01', '\x5b', '\x7f', '\x80', '\xff'}) {
            QByteArray damaged = sample;
            damaged[at] = replacement;
            QVERIFY(BDictionary::Convert(damaged).size() <= 3);
        }
    }
}

void TestBDictionary::deepNestingIsCut()
{
    Dictionary dictionary = dictionaryOf({{"leaf", 1}});
    // The leaf dictionary wrapped 2000 times makes a chain that nestingDepth measures as 2000
    // deep.
    for (int level = 0; level < 2000; ++level)
        dictionary = dictionaryOf({{"d", QVariant::fromValue(dictionary)}});
    const QByteArray block = BDictionary::Convert(dictionary);

    const Dictionary back = BDictionary::Convert(block);
    // Reading keeps the single top entry, while the depth below it stays at most MaxNesting + 1.
    QCOMPARE(back.size(), 1);
    QVERIFY(nestingDepth(back) <= BDictionary::MaxNesting + 1);
}

// Builds a main that runs the slots under a QCoreApplication rather than a GUI application.
QTEST_GUILESS_MAIN(TestBDictionary)
#include "tst_bdictionary.moc"
