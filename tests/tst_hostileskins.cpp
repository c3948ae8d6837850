#include "app/app.h"
#include "changedskin.h"
#include "endlessfifo.h"
#include "filesizelimit.h"
#include "hostileskins.h"
#include "navigator/drawer1.h"
#include "scriptedprompts.h"
#include "widgets/namedcombobox.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QListWidget>
#include <QtTest>

#include <list>

namespace {

// What lies below `folder`, each entry by its relative path: a file by its bytes' hash,
// a link by its target, a folder or anything else by its kind. Nothing is opened but
// regular files, and links are not followed. Entries below `skipped` are left out.
QMap<QString, QByteArray> snapshot(const QString &folder, const QString &skipped = {})
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString path = QDir(folder).relativeFilePath(info.filePath());
        if (!skipped.isEmpty() && (path == skipped || path.startsWith(skipped + QLatin1Char('/'))))
            continue;
        QByteArray entry = "other";
        if (info.isSymLink()) {
            entry = "link to " + QFile::encodeName(info.symLinkTarget());
        } else if (info.isDir()) {
            entry = "folder";
        } else if (info.isFile()) {
            QFile file(info.filePath());
            QCryptographicHash hash(QCryptographicHash::Sha256);
            entry = file.open(QIODevice::ReadOnly) && hash.addData(&file) ? "file " + hash.result().toHex() : "unreadable";
        }
        entries.insert(path, entry);
    }
    return entries;
}

// Feeds every FIFO below `folder`, so that opening one can never block the test.
void feedFifos(const QString &folder, std::list<EndlessFifo> &fifos)
{
    QDirIterator it(folder, QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat status;
        if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode))
            fifos.emplace_back(path);
    }
}

QString allMessages(const ScriptedPrompts &prompts)
{
    QStringList texts;
    for (const ScriptedPrompts::Message &message : prompts.messages)
        texts << message.text;
    return texts.join(QStringLiteral("\n--\n"));
}

// Shows every page, then every popup over the page, as a person clicking through the
// drawer's lists would, so that every picture is decoded. Returns the lists' rows.
QStringList showEverything(App &app)
{
    Drawer1 &drawer = *app.drawer();
    QStringList rows;
    for (int list = 0; list < 2; ++list) {
        drawer.PopupMenuItems->setCurrentIndex(list);
        for (int row = 0; row < drawer.TableItems->count(); ++row) {
            drawer.TableItems->setCurrentRow(row);
            rows << drawer.TableItems->item(row)->text();
        }
    }
    drawer.PopupMenuItems->setCurrentIndex(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return rows;
}

enum class Outcome { Opens, Refused };

} // namespace

Q_DECLARE_METATYPE(Outcome)

class TestHostileSkins : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void corpus_data();
    void corpus();
};

void TestHostileSkins::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestHostileSkins::corpus_data()
{
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("said");   // in a message; empty: no message at all
    QTest::addColumn<QString>("marked"); // a page or popup row marked as not read

    const QString notASkin = QStringLiteral("Not a valid Velmora Skin!");
    const QString missing = QStringLiteral("These images are missing:");
    const QString unreadable = QStringLiteral("Bitmaps:button.bmp (unreadable)");
    const Outcome Opens = Outcome::Opens;
    const Outcome Refused = Outcome::Refused;
    const QMap<QString, std::tuple<Outcome, QString, QString>> expected{
        {"main: binary junk", {Refused, notASkin, {}}},
        {"main: NUL bytes", {Opens, {}, {}}},
        {"main: 50 MB", {Refused, "skin.txt\" could not be read: it is larger than 4 MiB", {}}},
        {"main: a million lines", {Opens, {}, {}}},
        {"main: a line of a megabyte", {Refused, "line 1 holds more than 4096 bytes of values", {}}},
        {"main: keywords without =", {Opens, {}, {}}},
        {"main: a folder", {Refused, "skin.txt\" could not be read: it is a folder.", {}}},
        {"main: a FIFO", {Refused, "fifo.skin\" could not be read: it is not a regular file.", {}}},
        {"main: a link to a device", {Refused, "device.skin\" could not be read: it is not a regular file.", {}}},
        {"main: thousands of PAGE lines", {Refused, "line 505 is one PAGE line too many; a skin holds at most 500 pages.", {}}},
        {"page: binary junk", {Opens, {}, {}}},
        {"page: NUL bytes", {Opens, missing, {}}},
        {"page: a million lines", {Opens, {}, {}}},
        {"page: lines of a megabyte", {Opens, {}, "Home !!!"}},
        {"page: keywords without =", {Opens, {}, {}}},
        {"page: a folder", {Opens, {}, "Home !!!"}},
        {"page: a FIFO", {Opens, {}, "Home !!!"}},
        {"popup: a FIFO", {Opens, {}, "Menu !!!"}},
        {"page: a link out of the folder", {Opens, {}, "Home !!!"}},
        {"page: a path with ..", {Opens, {}, "Home !!!"}},
        {"page: an absolute path", {Opens, {}, "Home !!!"}},
        {"page: a thousand buttons", {Opens, {}, "Home !!!"}},
        {"picture: a folder", {Opens, "Bitmaps:button.bmp (not a file)", {}}},
        {"picture: a FIFO", {Opens, "Bitmaps:button.bmp (not a file)", {}}},
        {"picture: a link out of the folder", {Opens, "Bitmaps:button.bmp (outside the skin folder)", {}}},
        {"picture: a path with ..", {Opens, "Bitmaps:..:..:outside:button.bmp (outside the skin folder)", {}}},
        // Looked for inside the skin folder, as ":tmp:...", and missing there.
        {"picture: an absolute path", {Opens, ":outside:button.bmp", {}}},
        {"picture: binary junk", {Opens, unreadable, {}}},
        {"picture: claims more pixels than it holds", {Opens, unreadable, {}}},
        {"picture: claims a huge file", {Opens, {}, {}}},
        {"picture: a depth of 7 bits", {Opens, unreadable, {}}},
        {"picture: 32 bits on 8-bit pixels", {Opens, unreadable, {}}},
        {"picture: truncated", {Opens, unreadable, {}}},
        {"picture: run-length 4096 x 4096 a hundred times", {Opens, unreadable, {}}},
    };
    for (const QString &name : HostileSkins::names()) {
        // A damaged preferences store is an empty one; it costs the recent list, silently.
        const auto [outcome, said, marked] = expected.value(name, {Opens, QString(), QString()});
        QVERIFY2(name.startsWith(QLatin1String("prefs: ")) || expected.contains(name), qPrintable(name));
        QTest::newRow(qPrintable(name)) << outcome << said << marked;
    }
}

// Each hostile skin is opened the way the program opens one, every page and popup is
// shown, and the skin is saved twice: first under a file-size limit, which must fail,
// say so and leave every file as it was, then as usual. Nothing outside the skin folder
// may change, and no FIFO may be opened.
void TestHostileSkins::corpus()
{
    QFETCH(Outcome, outcome);
    QFETCH(QString, said);
    QFETCH(QString, marked);
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    QTemporaryDir root;
    QFile::remove(BPrefs::PrefsFile());
    const QString opened = HostileSkins::make(name, root.path(), QFINDTESTDATA("data/hostile"), BPrefs::PrefsFile());
    QVERIFY(!opened.isEmpty());
    std::list<EndlessFifo> fifos;
    feedFifos(root.path(), fifos);
    QCOMPARE(fifos.size(), name.contains(QLatin1String("FIFO")) ? 1u : 0u);
    const QMap<QString, QByteArray> outside = snapshot(root.path(), QStringLiteral("skin"));

    auto scripted = std::make_unique<ScriptedPrompts>();
    ScriptedPrompts &prompts = *scripted;
    App app(std::move(scripted));
    prompts.openFileAnswers.enqueue(opened);
    app.menuAction(QStringLiteral("MenuOpen"))->trigger();
    const bool opens = app.document().isSkinLoaded();
    const QStringList rows = opens ? showEverything(app) : QStringList();
    const QString messages = allMessages(prompts);
    QCOMPARE(opens, outcome == Outcome::Opens);
    if (said.isEmpty())
        QVERIFY2(messages.isEmpty(), qPrintable(messages.left(2000)));
    else
        QVERIFY2(messages.contains(said), qPrintable(messages.left(2000)));
    QCOMPARE(rows.filter(QStringLiteral(" !!!")), marked.isEmpty() ? QStringList() : QStringList{marked});

    if (opens) {
        // The store, damaged or not, was written whole again with the skin on top.
        QCOMPARE(BPrefs().Value(QStringLiteral("recent_0_path")).toString(), opened);

        const QString skinFolder = root.filePath(QStringLiteral("skin"));
        const QMap<QString, QByteArray> before = snapshot(skinFolder);
        const qsizetype told = prompts.messages.size();
        changeSkin(app.document()); // so that the save has something to write
        {
            FileSizeLimit limit(0);
            QVERIFY(limit.isActive());
            app.menuAction(QStringLiteral("MenuSave"))->trigger();
        }
        QCOMPARE(prompts.messages.size(), told + 1);
        QVERIFY(app.document().isSkinModified());
        QCOMPARE(snapshot(skinFolder), before);

        app.menuAction(QStringLiteral("MenuSave"))->trigger();
        // A save that failed says so; one that said nothing wrote everything.
        QCOMPARE(prompts.messages.size() == told + 1, !app.document().isSkinModified());
    }
    QCOMPARE(snapshot(root.path(), QStringLiteral("skin")), outside);
    for (EndlessFifo &fifo : fifos)
        QCOMPARE(fifo.fed(), 0);
}

QTEST_MAIN(TestHostileSkins)
#include "tst_hostileskins.moc"
