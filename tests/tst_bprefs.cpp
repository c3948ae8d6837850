/*
 * Tests the preferences store kept in one file. The file is a 9-byte header (the BPrefs magic, a
 * big-endian 16-bit version and a flag byte) followed by a dictionary body, which is read as
 * enciphered when the flag is 128. Each test gets a fresh temporary folder from init and builds
 * BPrefs objects on a path inside it. Constructing one loads the file if it exists, setValue
 * changes only memory, and Save writes the whole store with app_vers added. Further tests cover
 * rejected files, the version code, stored sample files and failing saves.
 */
#include "prefs/bprefs.h"
#include "filesizelimit.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using BDictionary::Dictionary;

namespace {

// Builds the 9-byte header: the six magic letters, the version with its most significant byte
// first, then the flag. For example, header(256, 0) gives 42 50 72 65 66 73 01 00 00.
QByteArray header(quint16 version, quint8 flag)
{
    return QByteArray("BPrefs") + char(version >> 8) + char(version & 0xFF) + char(flag);
}

Dictionary recentOnly()
{
    Dictionary dictionary;
    dictionary.insert("recent_0", QStringLiteral("main.txt"));
    return dictionary;
}

} // namespace

class TestBPrefs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void prefsFileInConfigFolder();
    void noFileGivesEmptyStoreAndWritesNothing();
    void fileLayoutAndLoadingBack();
    void keysIgnoreLetterCase();
    void everyKindSurvivesSaveAndLoad();
    void versionCode_data();
    void versionCode();
    void unusableFileGivesEmptyStore_data();
    void unusableFileGivesEmptyStore();
    void readsLaterVersionsAndEncipheredBodies_data();
    void readsLaterVersionsAndEncipheredBodies();
    void readsStoredFileOfEveryKind_data();
    void readsStoredFileOfEveryKind();
    void saveWithoutLoadingKeepsFileContents();
    void failedSaveKeepsOldFile();
    void saveIntoUncreatableFolderFails();

private:
    // Replaced by init before every test, so each test starts in an empty folder, and
    // QTemporaryDir removes the previous folder when it is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path() const { return m_dir->filePath(QStringLiteral("Morvanta Prefs")); }
};

void TestBPrefs::initTestCase()
{
    // Test mode points the standard locations at test folders, so the user's real configuration is
    // neither read nor written.
    QStandardPaths::setTestModeEnabled(true);
}

void TestBPrefs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestBPrefs::prefsFileInConfigFolder()
{
    const QString expected =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/Morvanta Prefs");
    // PrefsFile is the application config location plus a fixed file name, and a
    // default-constructed BPrefs uses that same path.
    QCOMPARE(BPrefs::PrefsFile(), expected);
    QCOMPARE(BPrefs().filePath(), expected);
}

void TestBPrefs::noFileGivesEmptyStoreAndWritesNothing()
{
    BPrefs prefs(path());
    QVERIFY(!prefs.HasKey("recent_0"));
    QVERIFY(!prefs.Value("recent_0").isValid());
    // Neither Remove nor setValue writes anything; only Save does, so the path must stay absent.
    prefs.Remove("recent_0");
    prefs.setValue("recent_0", "x");
    QVERIFY(!QFile::exists(path()));
}

void TestBPrefs::fileLayoutAndLoadingBack()
{
    // The first save also creates the configuration folder.
    const QString nestedPath = m_dir->filePath(QStringLiteral("config/Morvanta/Morvanta Prefs"));
    BPrefs prefs(nestedPath);
    prefs.setValue("recent_0", QStringLiteral("main.txt"));
    QVERIFY(prefs.Save().ok());

    Dictionary expected = recentOnly();
    expected.insert("app_vers", BPrefs::AppVersionCode());
    const QByteArray bytes = TestFiles::read(nestedPath);
    // The header must be BPrefs in ASCII, version 01 00 (256) and flag 00. The body must be
    // exactly the set value followed by app_vers, in that order.
    QCOMPARE(bytes.left(9).toHex(), QByteArray("42507265667301" "0000"));
    QCOMPARE(bytes.mid(9), BDictionary::Convert(expected));
    QCOMPARE(BDictionary::Convert(bytes.mid(9)).size(), 2);

    BPrefs loaded(nestedPath);
    QCOMPARE(loaded.Value("recent_0"), QVariant(QStringLiteral("main.txt")));
    QCOMPARE(loaded.Value("app_vers"), QVariant(BPrefs::AppVersionCode()));
}

void TestBPrefs::keysIgnoreLetterCase()
{
    BPrefs prefs(path());
    prefs.setValue("Recent_0_Counter", 2);
    QVERIFY(prefs.HasKey("recent_0_counter"));
    // Keys match regardless of case, so the upper-case spelling replaces the value, and Remove
    // with mixed case deletes it.
    prefs.setValue("RECENT_0_COUNTER", 3);
    QCOMPARE(prefs.Value("recent_0_counter"), QVariant(3));
    prefs.Remove("recent_0_COUNTER");
    QVERIFY(!prefs.HasKey("Recent_0_Counter"));
}

void TestBPrefs::everyKindSurvivesSaveAndLoad()
{
    // One value of each kind, including the empty and invalid forms, each saved under its own key;
    // loading must keep the exact type as well as an equal value.
    const QList<QVariant> values{
        5, -1.25, QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9)), QDateTime(), QStringLiteral("main.txt"), QString(),
        true, QColor(1, 2, 3), QVariant(), QByteArray("\0\1", 2), QByteArray(),
        QVariant::fromValue(Dictionary()), QVariant::fromValue(recentOnly()),
        QUrl::fromLocalFile(QStringLiteral("/skins/main.txt")), QUrl(),
    };
    BPrefs prefs(path());
    for (int i = 0; i < values.size(); ++i)
        prefs.setValue(QStringLiteral("value_%1").arg(i), values.at(i));
    QVERIFY(prefs.Save().ok());

    const BPrefs loaded(path());
    for (int i = 0; i < values.size(); ++i) {
        const QString key = QStringLiteral("value_%1").arg(i);
        QVERIFY2(loaded.HasKey(key), qPrintable(key));
        QCOMPARE(loaded.Value(key).metaType(), values.at(i).metaType());
        QCOMPARE(loaded.Value(key), values.at(i));
    }
}

void TestBPrefs::versionCode_data()
{
    QTest::addColumn<QList<int>>("parts"); // major, minor, patch, stage, build
    QTest::addColumn<int>("code");
    // The rows fit major·2^23 + minor·2^17 + patch·2^11 + 1024 + stage·2^8 + build. For 2.1.3 at
    // stage 3 that is 16777216 + 131072 + 6144 + 1024 + 768 = 16916224, and the largest parts fill
    // every bit below the sign bit, giving 2147483647.
    QTest::newRow("2.1.3 final") << QList<int>{2, 1, 3, 3, 0} << 16916224;
    QTest::newRow("0.0.0 development") << QList<int>{0, 0, 0, 0, 0} << 1024;
    QTest::newRow("0.1.0 development, build 5") << QList<int>{0, 1, 0, 0, 5} << 132101;
    QTest::newRow("largest parts stay positive") << QList<int>{255, 63, 63, 3, 255}
                                                 << std::numeric_limits<int>::max();
}

void TestBPrefs::versionCode()
{
    QFETCH(QList<int>, parts);
    QFETCH(int, code);
    QCOMPARE(BPrefs::versionCode(parts[0], parts[1], parts[2], parts[3], parts[4]), code);
}

void TestBPrefs::unusableFileGivesEmptyStore_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray body = BDictionary::Convert(recentOnly());
    // Each file must load as an empty store: too short, wrong version or magic, a text file, or a
    // body that is not a readable dictionary. In the foreign magic row, header(256, 0).mid(6)
    // keeps only the version and flag bytes.
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("magic only") << QByteArray("BPrefs");
    QTest::newRow("version 255") << header(255, 0) + body;
    QTest::newRow("foreign magic") << QByteArray("XPrefs") + header(256, 0).mid(6) + body;
    QTest::newRow("text file") << QByteArray("recent_0=main.txt\n");
    QTest::newRow("body not a dictionary") << header(256, 0) + BDictionary::IntegerData(5);
    QTest::newRow("body cut inside the table") << header(256, 0) + body.left(5);
    // Both offsets of this one-entry table are 0x7FFFFFFF, inside a body only 10 bytes long.
    QTest::newRow("offsets past the end") << header(256, 0) + QByteArray::fromHex("005B7FFFFFFF7FFFFFFF");
}

void TestBPrefs::unusableFileGivesEmptyStore()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(TestFiles::write(path(), bytes));

    BPrefs prefs(path());
    QVERIFY(!prefs.HasKey("recent_0"));
    QVERIFY(!prefs.Value("recent_0").isValid());
    // A missing key gives an invalid QVariant, which converts to 0.
    QCOMPARE(prefs.Value("recent_0").toInt(), 0);

    // The next save replaces it with a proper store.
    QVERIFY(prefs.Save().ok());
    // app_vers can only be present if Save wrote a complete header and body over the unusable
    // file.
    QVERIFY(BPrefs(path()).HasKey("app_vers"));
}

void TestBPrefs::readsLaterVersionsAndEncipheredBodies_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray body = BDictionary::Convert(recentOnly());
    // Versions above 256 are still read, and flag 128 marks a body enciphered with the key from
    // GenerateKey.
    QTest::newRow("version 256") << header(256, 0) + body;
    QTest::newRow("version 512") << header(512, 0) + body;
    QTest::newRow("enciphered") << header(256, 128) + BDictionary::Encrypt(body, BPrefs::GenerateKey());
}

void TestBPrefs::readsLaterVersionsAndEncipheredBodies()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(TestFiles::write(path(), bytes));
    QCOMPARE(BPrefs::GenerateKey().size(), 65);
    // Looking up an upper-case key also confirms that a loaded store matches keys regardless of
    // case.
    QCOMPARE(BPrefs(path()).Value("RECENT_0"), QVariant(QStringLiteral("main.txt")));
}

// Files written by this version and kept: a change of the format that writes and reads
// back alike, but reads no older file, shows here. They also seed the fuzzer.
void TestBPrefs::readsStoredFileOfEveryKind_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "every-kind.prefs";
    QTest::newRow("enciphered") << "every-kind-enciphered.prefs";
}

void TestBPrefs::readsStoredFileOfEveryKind()
{
    QFETCH(QString, fileName);
    // QFINDTESTDATA gives an empty string when the file cannot be found, so a missing data file
    // fails here instead of at the first key.
    const QString stored = QFINDTESTDATA("data/prefs/" + fileName);
    QVERIFY(!stored.isEmpty());
    const BPrefs prefs(stored);

    Dictionary recent;
    recent.insert("recent_0", QStringLiteral("/skins/demo/demo.skin"));
    recent.insert("recent_0_counter", 3);
    // Each stored key must read back with this exact type and value. The Latin-1 entry stays a
    // Text holding its original bytes rather than becoming a QString.
    const QList<std::pair<QString, QVariant>> expected{
        {"app_vers", BPrefs::versionCode(0, 1, 0, 0, 0)},
        {"integer", -7},
        {"double", -1.25},
        {"date", QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9))},
        {"text", QStringLiteral("Grüße")},
        {"latin1 text", QVariant::fromValue(BDictionary::Text{QByteArray("Gr\xfc\xdf" "e"), 0x0201})},
        {"boolean", true},
        {"colour", QColor(1, 2, 3)},
        {"nil", QVariant()},
        {"bytes", QByteArray("\0\1\2", 3)},
        {"recent", QVariant::fromValue(recent)},
        {"location", QUrl::fromLocalFile(QStringLiteral("/skins/demo/demo.skin"))},
    };
    for (const auto &[key, value] : expected) {
        QVERIFY2(prefs.HasKey(key), qPrintable(key));
        QCOMPARE(prefs.Value(key).metaType(), value.metaType());
        QCOMPARE(prefs.Value(key), value);
    }
}

void TestBPrefs::saveWithoutLoadingKeepsFileContents()
{
    BPrefs first(path());
    first.setValue("recent_0", QStringLiteral("main.txt"));
    QVERIFY(first.Save().ok());

    BPrefs untouched(path());
    // A store loaded from an existing file and saved unchanged must rewrite the same entries, not
    // an empty store.
    QVERIFY(untouched.Save().ok());
    QCOMPARE(BPrefs(path()).Value("recent_0"), QVariant(QStringLiteral("main.txt")));
}

void TestBPrefs::failedSaveKeepsOldFile()
{
    BPrefs first(path());
    first.setValue("recent_0", QStringLiteral("main.txt"));
    QVERIFY(first.Save().ok());
    const QByteArray oldBytes = TestFiles::read(path());

    BPrefs second(path());
    second.setValue("recent_1", QByteArray(4096, 'x'));
    {
        const FileSizeLimit limit(512);
        // The 4096-byte value makes the file larger than the 512-byte limit in force while limit
        // is in scope, so this save must fail.
        QVERIFY(!second.Save().ok());
    }
    // The old file must stay byte for byte what the first save wrote.
    QCOMPARE(TestFiles::read(path()), oldBytes);
    // No half-written temporary file is left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Morvanta Prefs"});
    // Once writing works again, the same store saves.
    QVERIFY(second.Save().ok());
    QVERIFY(BPrefs(path()).HasKey("recent_1"));
}

void TestBPrefs::saveIntoUncreatableFolderFails()
{
    // A plain file where the folder should be: neither the folder nor the file can be made.
    const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
    QVERIFY(TestFiles::write(blocker, "not a folder"));
    BPrefs prefs(blocker + QStringLiteral("/Morvanta Prefs"));
    prefs.setValue("recent_0", QStringLiteral("main.txt"));
    // The save must fail, and the blocking file must keep its contents.
    QVERIFY(!prefs.Save().ok());
    QCOMPARE(TestFiles::read(blocker), QByteArray("not a folder"));
}

QTEST_GUILESS_MAIN(TestBPrefs)
#include "tst_bprefs.moc"
