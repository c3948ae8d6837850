/*
 * Tests how PictureImport::addPicture brings a picked BMP into a skin's Bitmaps folder and writes
 * its reference into one field of a record, and the checks that FieldText and Placement apply to
 * typed text, whole numbers and element positions. Each import test builds a temporary skin folder
 * and queues the picked path on ScriptedPrompts. It then compares the record, the top-left pixel
 * of the file in Bitmaps, and any message the prompts collected. normalPage supplies the size
 * check for a page in normal mode. The other slots call FieldText and Placement directly from
 * table rows, and areas() builds a SkinDocument with one page and one popup to read the areas
 * elements may use.
 */
#include "document/fieldtext.h"
#include "document/pictureimport.h"
#include "document/placement.h"
#include "document/skindocument.h"
#include "document/validation.h"
#include "scriptedprompts.h"
#include "testfiles.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// Bringing pictures into a skin, and the checks the property dialogs make of what is typed.
class TestPictureImport : public QObject
{
    Q_OBJECT

private slots:
    void fileNameFromPath_data();
    void fileNameFromPath();
    void importing_data();
    void importing();
    void refusedFilesLeaveTheRecord_data();
    void refusedFilesLeaveTheRecord();
    void fieldText_data();
    void fieldText();
    void numbers_data();
    void numbers();
    void clamping_data();
    void clamping();
    void areas();

private:
    // Writes a solid-colour RGB32 picture as a BMP at path, creating the folders on the way. It
    // returns the path, or an empty string when saving fails, so callers can QVERIFY on isEmpty().
    static QString bmp(const QString &path, int width, int height, const QColor &colour = Qt::red)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        QDir().mkpath(QFileInfo(path).absolutePath());
        return image.save(path, "BMP") ? path : QString();
    }
    // The page-area check the element dialogs use, for a page in normal mode.
    static PictureImport::SizeCheck normalPage(Prompts &prompts)
    {
        // The lambda holds prompts by reference, so the ScriptedPrompts must outlive every call to
        // the returned check; both import tests keep it on the stack for the whole addPicture
        // call.
        return [&prompts](QSize s) {
            return Validation::checkBackgroundDimensions(s.width(), s.height(), QStringLiteral("max"), "0", prompts);
        };
    }
};

void TestPictureImport::fileNameFromPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("model path") << "Bitmaps:tile.bmp" << "tile.bmp";
    QTest::newRow("no separator") << "tile" << "tile";
    QTest::newRow("empty") << "" << "";
    // Any of '/', '\\', '|' and ':' counts as a separator, so the mixed path still ends at
    // "e.bmp".
    QTest::newRow("every separator") << "a/b\\c|d:e.bmp" << "e.bmp";
    // These two rows fix the rule: the cut falls after the last separator before the last dot. A
    // name with no dot comes back whole, and "a/b.c/d" keeps "b.c/d" because its only dot lies
    // before the final '/'.
    QTest::newRow("no dot after the last") << "Bitmaps:folder" << "Bitmaps:folder";
    QTest::newRow("a dot further back") << "a/b.c/d" << "b.c/d";
}

void TestPictureImport::fileNameFromPath()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(PictureImport::GetFileNameFromPath(path), name);
}

// Where the chosen file lies and what "Bitmaps" already holds decide what is copied.
void TestPictureImport::importing_data()
{
    QTest::addColumn<QString>("chosenAt");     // relative to the temporary folder
    QTest::addColumn<QString>("alreadyThere"); // a different file of that name in Bitmaps, or none
    QTest::addColumn<QColor>("expectedColour");
    QTest::newRow("from anywhere, Bitmaps made") << "elsewhere/tile.bmp" << "" << QColor(Qt::red);
    QTest::newRow("already in Bitmaps") << "skin/Bitmaps/tile.bmp" << "" << QColor(Qt::red);
    // Bitmaps already holds a blue tile.bmp, so the blue expected colour shows that the red picked
    // file did not overwrite it and the skin's own file is used.
    QTest::newRow("name taken: the skin's file stays") << "elsewhere/tile.bmp" << "tile.bmp" << QColor(Qt::blue);
    // The record must carry TILE.BMP in its own case, so an upper-case extension is neither
    // refused nor renamed.
    QTest::newRow("upper-case extension") << "elsewhere/TILE.BMP" << "" << QColor(Qt::red);
}

void TestPictureImport::importing()
{
    QFETCH(QString, chosenAt);
    QFETCH(QString, alreadyThere);
    QFETCH(QColor, expectedColour);
    QTemporaryDir dir;
    // The trailing slash matters because the test builds paths by appending "Bitmaps/" straight
    // onto skinFolder.
    const QString skinFolder = dir.filePath("skin") + QLatin1Char('/');
    QDir().mkpath(skinFolder);
    if (!alreadyThere.isEmpty())
        QVERIFY(!bmp(skinFolder + "Bitmaps/" + alreadyThere, 10, 10, Qt::blue).isEmpty());
    // 208 by 276 is the largest size the normal-page check lets through; the "209 wide" refusal
    // row sits one pixel past it.
    const QString chosen = bmp(dir.filePath(chosenAt), 208, 276);
    QVERIFY(!chosen.isEmpty());
    ScriptedPrompts prompts;
    prompts.openFileAnswers.enqueue(chosen);

    // Index 2 is the field addPicture rewrites; fields 0 and 1 must come back unchanged.
    QList<QByteArray> record{"1", "2", "Bitmaps:old.bmp"};
    QVERIFY(PictureImport::addPicture(record, 2, skinFolder, prompts, normalPage(prompts)));

    const QString name = QFileInfo(chosen).fileName();
    // Whether the file was copied or already in Bitmaps, the field becomes "Bitmaps:" plus the
    // bare file name as Latin-1.
    QCOMPARE(record, (QList<QByteArray>{"1", "2", "Bitmaps:" + name.toLatin1()}));
    // A successful import shows no message, including the case where the name is already taken in
    // Bitmaps.
    QVERIFY(prompts.messages.isEmpty());
    QImage imported(skinFolder + "Bitmaps/" + name);
    QCOMPARE(imported.pixelColor(0, 0), expectedColour);
    // The first open-file prompt must get a BMP filter that matches the extension in any case,
    // followed by a catch-all entry.
    QCOMPARE(prompts.openFileFilters.value(0),
             (QStringList{"BMP pictures (*.[bB][mM][pP])", "All files (*)"}));
}

void TestPictureImport::refusedFilesLeaveTheRecord_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // empty: a picture of `width` x 10
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("message");    // start of the one message; empty: none
    // Nothing is queued for the open-file prompt, so the user is treated as cancelling. The row
    // expects false, an unchanged record and no message.
    QTest::newRow("cancelled") << "" << QByteArray() << 0 << "";
    QTest::newRow("209 wide") << "wide.bmp" << QByteArray() << 209
                              << "Wrong Picture size!\n\nWidth can max 208 is: 209\nHeight can max: 276 is: 10";
    // The file has a .bmp name but its bytes do not decode, so it is refused by content, not by
    // extension.
    QTest::newRow("not a picture") << "text.bmp" << QByteArray("no picture") << 0
                                   << "This file is no picture the phone can show:";
    // A comma in the file name is refused before any copy, since the name would otherwise be
    // written into a comma-separated skin field.
    QTest::newRow("a comma in its name") << "a,b.bmp" << QByteArray() << 20
                                         << "The skin files cannot name this picture:";
}

void TestPictureImport::refusedFilesLeaveTheRecord()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(int, width);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString skinFolder = dir.filePath("skin") + QLatin1Char('/');
    ScriptedPrompts prompts;
    if (!file.isEmpty()) {
        const QString path = dir.filePath(file);
        // A row either gets a real BMP of the given width by 10, or its raw bytes written as they
        // are.
        QVERIFY(content.isEmpty() ? !bmp(path, width, 10).isEmpty() : TestFiles::write(path, content));
        prompts.openFileAnswers.enqueue(path);
    }
    QList<QByteArray> record{"1", "2", "Bitmaps:old.bmp"};
    QVERIFY(!PictureImport::addPicture(record, 2, skinFolder, prompts, normalPage(prompts)));
    // On every refusal the record keeps its old reference, so a failed pick cannot blank the
    // field.
    QCOMPARE(record, (QList<QByteArray>{"1", "2", "Bitmaps:old.bmp"}));
    QCOMPARE(prompts.messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY2(prompts.lastMessage().startsWith(message), qPrintable(prompts.lastMessage()));
    // No Bitmaps folder appears, so every check runs before the folder is created or anything is
    // copied.
    QVERIFY(!QFileInfo::exists(skinFolder + "Bitmaps")); // nothing copied
}

void TestPictureImport::fieldText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("plain") << "Open //example.org/a?b=c" << "";
    QTest::newRow("Latin-1") << QString::fromUtf8("Grüße") << "";
    QTest::newRow("comma") << "a,b" << "contains a comma";
    QTest::newRow("quote") << "say \"hi\"" << "contains a double quote";
    QTest::newRow("line feed") << "two\nlines" << "contains a line break";
    QTest::newRow("carriage return") << "two\rlines" << "contains a line break";
    // Characters outside Latin-1 are named in the message, because the skin text is stored as
    // Latin-1.
    QTest::newRow("beyond Latin-1") << QString::fromUtf8("€") << QString::fromUtf8("contains \"€\", which the skin files cannot hold");
}

void TestPictureImport::fieldText()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    // problem() returns an empty optional for acceptable text, and value_or turns that into the
    // empty string the rows expect.
    QCOMPARE(FieldText::problem(text).value_or(QString()), problem);
}

void TestPictureImport::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("in range") << "208" << "";
    QTest::newRow("letters after digits") << "12ab" << "is not a whole number";
    QTest::newRow("empty") << "" << "is not a whole number";
    // Surrounding blanks make the text invalid; it is not trimmed before parsing.
    QTest::newRow("blank around") << " 12" << "is not a whole number";
    QTest::newRow("fraction") << "1.5" << "is not a whole number";
    // Both bounds are inclusive: 320 passes and 321 fails, as -1 does below 0.
    QTest::newRow("too large") << "321" << "must be from 0 to 320";
    QTest::newRow("negative") << "-1" << "must be from 0 to 320";
}

void TestPictureImport::numbers()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    QCOMPARE(FieldText::numberProblem(text, 0, 320).value_or(QString()), problem);

    // Checks collects problems from several fields and report() shows them all in one message, in
    // the order they were added.
    FieldText::Checks checks;
    checks.number(QStringLiteral("X:"), text, 0, 320);
    checks.text(QStringLiteral("Name:"), QStringLiteral("a,b"));
    ScriptedPrompts prompts;
    // report() returns false once any problem was collected; the comma in Name makes every row
    // fail here.
    QVERIFY(!checks.report(prompts));
    // Each line is the label without its colon, then the problem and a full stop. Lines are joined
    // by a newline with none after the last, so the "208" row shows only the Name line under the
    // heading.
    const QString expected = QStringLiteral("These values cannot be stored in the skin:\n\n")
        + (problem.isEmpty() ? QString() : QStringLiteral("X ") + problem + QStringLiteral(".\n"))
        + QStringLiteral("Name contains a comma.");
    QCOMPARE(prompts.lastMessage(), expected);
}

void TestPictureImport::clamping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("result");
    // A value past the edge is pulled back so the element still fits: 208 minus the extent 40
    // gives 168.
    QTest::newRow("past the right edge") << "250" << 40 << 0 << 208 << "168";
    QTest::newRow("left of the page") << "-5" << 0 << 0 << 208 << "0";
    // The lower bound comes from the range given, not from zero: 10 is raised to the minimum of
    // 25.
    QTest::newRow("under the status bar") << "10" << 0 << 25 << 276 << "25";
    // 300 with extent 30 is limited to 276 minus 30, which gives 246.
    QTest::newRow("past the bottom") << "300" << 30 << 25 << 276 << "246";
    // Text already inside the range is returned exactly as typed, leading zero included, not
    // reformatted.
    QTest::newRow("inside, kept as typed") << "012" << 0 << 0 << 208 << "012";
}

void TestPictureImport::clamping()
{
    QFETCH(QString, text);
    QFETCH(int, extent);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, result);
    QCOMPARE(Placement::clamp(text, extent, {min, max}), result);
}

// Page elements by the page's mode; popup elements within their popup, where they are
// stored relative to its corner.
void TestPictureImport::areas()
{
    SkinDocument document;
    Skin skin;
    skin.PageProperties = {{"0", "page_0", "Home"}};
    skin.PopUpProperties = {{"0", "popup_0", "Menu"}};
    // The per-page and per-popup tables are sized after the property lists are set and before the
    // [0] writes below.
    skin.sizePageTables();
    skin.sizePopupTables();
    // Page 0 is put in full-screen mode, which the page area and the picture limit mode below must
    // reflect.
    skin.FullscreenProperties[0] = "1";
    // Popup 0 sits at 10, 40 with size 120 by 90. The popup area below runs from 0 to that size,
    // not to the corner plus the size.
    skin.PopupLocationProperties.setRecord(0, 0, {"10", "40", "120", "90"});
    document.installSkin(std::move(skin));
    document.setActivePage(0, Surface::Page);
    document.setActivePage(0, Surface::Popup);

    const Placement::Area page = Placement::areaFor(document, ElementKinds::get(KindId::Bt));
    QCOMPARE(page.x.max, 208);
    QCOMPARE(page.y.min, 0);
    // In full-screen mode the page area runs from 0 to 301 in height; normal mode would cap
    // pictures at 276.
    QCOMPARE(page.y.max, 301);
    const Placement::Area popup = Placement::areaFor(document, ElementKinds::get(KindId::PLab));
    QCOMPARE(popup.x.max, 120);
    QCOMPARE(popup.y.min, 0);
    QCOMPARE(popup.y.max, 90);
    // The limit mode is page 0's stored mode, "1" as written above.
    QCOMPARE(Placement::pictureLimitMode(document), QByteArray("1"));
    document.installSkin(Skin());
    // An empty skin has no active page, so "2" is used, the mode the comment names as the whole
    // screen.
    QCOMPARE(Placement::pictureLimitMode(document), QByteArray("2")); // no page: the whole screen
}

QTEST_MAIN(TestPictureImport)
#include "tst_pictureimport.moc"
