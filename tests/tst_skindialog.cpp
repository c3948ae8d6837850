/*
 * Qt Test cases for the skin Properties dialog. They cover the layout of every control and
 * caption, loading the skin's values, the UI-colour switch and colour wells, validation on OK,
 * Return in the comment field, and a new skin's dialog without Cancel. Each case builds a
 * SkinFixture, opens a PropertieWindow on its document with scripted prompts, drives the controls,
 * and checks the skin, the modified flag, the dialog result and the recorded messages. The switch
 * writes to the skin at once, while texts and picked colours are written only by an accepted OK.
 */
#include "dialogs/propertiewindow.h"
#include "document/skindocument.h"
#include "scriptedprompts.h"
#include "widgets/colorwell.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Six colour strings, one per well in order. OK stores them when the switch was turned on for a
// skin without colours.
const QList<QByteArray> DefaultColors = {"9993F3", "070065", "9072E9", "070065", "9993F3", "9072E9"};

// A skin with its texts filled in and, unless told otherwise, no menu colours.
struct SkinFixture
{
    ScriptedPrompts prompts;
    SkinDocument document;

    // Colours are copied by index, and an empty string is kept as empty. The opening test shows an
    // empty entry reads back as black in its well.
    explicit SkinFixture(bool userColors = false, const QList<QByteArray> &colors = {})
    {
        Skin skin;
        skin.SkinTitle = "Night";
        skin.SkinAuthor = "Ann";
        skin.SkinComment = "Dark pages";
        skin.isSkinUIColors = userColors;
        for (int i = 0; i < colors.size(); ++i)
            skin.SkinUIColors[i] = colors.at(i);
        document.installSkin(std::move(skin));
    }

    Skin &skin() { return document.skin(); }
};

// Maps the control's top-left corner into dialog coordinates, so controls nested in the group box
// compare against absolute rectangles.
QRect inDialog(const QWidget *control, const QWidget *dialog)
{
    return {control->mapTo(dialog, QPoint(0, 0)), control->size()};
}

// Returns the first label whose buddy is the field, or null if there is none.
const QLabel *captionOf(const QWidget *field, const QWidget *dialog)
{
    for (const QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->buddy() == field)
            return label;
    }
    return nullptr;
}

// A dialog not yet accepted reports 0, which is QDialog::Rejected, so this stays false until OK
// succeeds.
bool accepted(const QDialog &dialog)
{
    return dialog.result() == QDialog::Accepted;
}

} // namespace

class TestSkinDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void controls_data();
    void controls();
    void opensWithTheSkinsValues();
    void switchedOnWithoutColorsStoresTheDefaults();
    void pickedColorIsStoredAtItsIndex();
    void switchedOff_data();
    void switchedOff();
    void okRefuses_data();
    void okRefuses();
    void returnInTheCommentIsRefused();
    void commentOfFiftyIsAccepted();
    void newSkinHasNoCancel();
};

void TestSkinDialog::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in the dialog's coordinates
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("captionGeometry");

    QTest::newRow("SkinTitle") << "SkinTitle" << QRect(132, 13, 180, 21) << "Skin Name:" << QRect(20, 14, 100, 20);
    QTest::newRow("SkinAuthor") << "SkinAuthor" << QRect(132, 46, 180, 21) << "Skin Author:"
                                << QRect(20, 47, 100, 20);
    QTest::newRow("SkinComment") << "SkinComment" << QRect(132, 79, 180, 63) << "Skin Comment:"
                                 << QRect(20, 80, 100, 20);
    QTest::newRow("CheckUIColors") << "CheckUIColors" << QRect(20, 153, 250, 20) << "" << QRect();
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(20, 185, 297, 226) << "" << QRect();
    const QStringList labels = {QStringLiteral("Background:"),    QStringLiteral("Foreground:"),
                                QStringLiteral("Selection:"),     QStringLiteral("Selected Text:"),
                                QStringLiteral("Dialog Background:"), QStringLiteral("Button:")};
    for (int i = 0; i < labels.size(); ++i) {
        // The wells step down 32 pixels from 215, giving tops of 215, 247 and so on up to 375.
        const int top = 215 + 32 * i;
        const QString name = QStringLiteral("ColorWell%1").arg(i + 1);
        QTest::newRow(qPrintable(name)) << name << QRect(201, top, 100, 20) << labels.at(i)
                                        << QRect(36, top, i == 4 ? 160 : 100, 20);
    }
}

void TestSkinDialog::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QRect, captionGeometry);

    SkinFixture f;
    PropertieWindow dialog(f.document, f.prompts);
    // Every row also rechecks the title, the dialog size and both buttons, so a layout change
    // shows in each row.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Properties"));
    QCOMPARE(dialog.size(), QSize(332, 459));
    QCOMPARE(inDialog(dialog.ButtonCancel, &dialog), QRect(132, 423, 93, 20));
    QCOMPARE(inDialog(dialog.ButtonOk, &dialog), QRect(243, 423, 69, 20));

    const QWidget *widget = dialog.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(inDialog(widget, &dialog), geometry);
    // The check box and the group box have no buddy caption, so their rows stop after the geometry
    // check.
    if (caption.isEmpty())
        return;
    const QLabel *label = captionOf(widget, &dialog);
    QVERIFY(label);
    QCOMPARE(label->text(), caption);
    QCOMPARE(inDialog(label, &dialog), captionGeometry);
    // The accessible name is the caption without its trailing colon, for example "Skin Name".
    QCOMPARE(widget->accessibleName(), caption.chopped(1));
}

void TestSkinDialog::opensWithTheSkinsValues()
{
    // The second colour is empty, so its well is expected to show black.
    SkinFixture f(true, {"FF0000", "", "00FF00", "0000FF", "123456", "ABCDEF"});
    PropertieWindow dialog(f.document, f.prompts);

    QCOMPARE(dialog.SkinTitle->text(), QStringLiteral("Night"));
    QCOMPARE(dialog.SkinAuthor->text(), QStringLiteral("Ann"));
    QCOMPARE(dialog.SkinComment->toPlainText(), QStringLiteral("Dark pages"));
    QVERIFY(dialog.CheckUIColors->isChecked());
    QVERIFY(dialog.GroupBox1->isEnabled());
    QCOMPARE(dialog.ColorWells.size(), 6);
    QCOMPARE(dialog.ColorWells.at(0)->GetColor(), QColor(255, 0, 0));
    QCOMPARE(dialog.ColorWells.at(1)->GetColor(), QColor(Qt::black));
    QCOMPARE(dialog.ColorWells.at(5)->GetColor(), QColor(0xAB, 0xCD, 0xEF));
    QVERIFY(dialog.ButtonCancel->isVisibleTo(&dialog));

    // A skin with the switch off must open with the colour group disabled.
    SkinFixture off;
    PropertieWindow plain(off.document, off.prompts);
    QVERIFY(!plain.CheckUIColors->isChecked());
    QVERIFY(!plain.GroupBox1->isEnabled());
}

void TestSkinDialog::switchedOnWithoutColorsStoresTheDefaults()
{
    SkinFixture f;
    PropertieWindow dialog(f.document, f.prompts);
    dialog.CheckUIColors->click();
    // Clicking the switch writes to the skin immediately, before OK is pressed.
    QVERIFY(f.skin().isSkinUIColors); // at once
    QVERIFY(dialog.GroupBox1->isEnabled());

    dialog.ButtonOk->click();
    QVERIFY(accepted(dialog));
    // The skin had no colours, so OK stores all six defaults and marks the skin modified.
    QCOMPARE(f.skin().SkinUIColors, DefaultColors);
    QVERIFY(f.document.isSkinModified());
}

void TestSkinDialog::pickedColorIsStoredAtItsIndex()
{
    SkinFixture f(true);
    PropertieWindow dialog(f.document, f.prompts);
    dialog.show();
    // The queued colour is what the scripted colour prompt returns when well 2 is clicked.
    f.prompts.colorAnswers.enqueue(QColor(0x12, 0x34, 0x56));
    QTest::mouseClick(dialog.ColorWells.at(2), Qt::LeftButton);
    QCOMPARE(f.skin().SkinUIColors.at(2), QByteArray()); // only on OK

    dialog.ButtonOk->click();
    QVERIFY(accepted(dialog));
    // Only index 2 differs from the defaults, which proves the pick landed at its own well's
    // index.
    QList<QByteArray> expected = DefaultColors;
    expected[2] = "123456";
    QCOMPARE(f.skin().SkinUIColors, expected);
}

void TestSkinDialog::switchedOff_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// OK keeps the colours for a later change of mind; Cancel keeps the switch too.
void TestSkinDialog::switchedOff()
{
    QFETCH(bool, ok);

    const QList<QByteArray> colors = {"FF0000", "00FF00", "0000FF", "111111", "222222", "333333"};
    SkinFixture f(true, colors);
    PropertieWindow dialog(f.document, f.prompts);
    dialog.CheckUIColors->click();
    QVERIFY(!f.skin().isSkinUIColors);
    QVERIFY(!dialog.GroupBox1->isEnabled());

    (ok ? dialog.ButtonOk : dialog.ButtonCancel)->click();
    // Cancel restores the switch to on, while OK keeps it off. The colours are kept in both cases,
    // and only OK marks the skin modified.
    QCOMPARE(f.skin().isSkinUIColors, !ok);
    QCOMPARE(f.skin().SkinUIColors, colors);
    QCOMPARE(f.document.isSkinModified(), ok);
}

void TestSkinDialog::okRefuses_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("message");

    // "message" is matched as a substring. The rows list missing fields as Author, Comment, Title,
    // each on its own line after this header.
    const QString missing = QStringLiteral("These Values are missing or wrong:\n\n\n");
    QTest::newRow("everything empty") << "" << "" << "" << missing + "Author\nComment\nTitle";
    QTest::newRow("title empty") << "" << "Ann" << "Dark" << missing + "Title";
    QTest::newRow("comment too long") << "Night" << "Ann" << QString(51, QLatin1Char('x'))
                                      << missing + "Comment can only be 50 signs!";
    QTest::newRow("author empty, comment too long")
        << "Night" << "" << QString(60, QLatin1Char('x')) << missing + "Author\nComment can only be 50 signs!";
    QTest::newRow("comma in the title") << "Night, dark" << "Ann" << "Dark" << "Skin Name contains a comma.";
    QTest::newRow("quote in the author") << "Night" << "\"Ann\"" << "Dark" << "Skin Author contains a double quote.";
    // The euro sign lies outside Latin-1, so only the start of its message is matched.
    QTest::newRow("beyond Latin-1 in the comment")
        << "Night" << "Ann" << QStringLiteral("Dark \u20ac") << "Skin Comment contains";
}

void TestSkinDialog::okRefuses()
{
    QFETCH(QString, title);
    QFETCH(QString, author);
    QFETCH(QString, comment);
    QFETCH(QString, message);

    SkinFixture f;
    PropertieWindow dialog(f.document, f.prompts);
    dialog.SkinTitle->setText(title);
    dialog.SkinAuthor->setText(author);
    dialog.SkinComment->setPlainText(comment);
    dialog.ButtonOk->click();

    // Every refusal shows exactly one message, leaves the dialog open, and leaves the skin's texts
    // and modified flag as they were.
    QVERIFY(!accepted(dialog));
    QCOMPARE(f.prompts.messages.size(), 1);
    QVERIFY2(f.prompts.lastMessage().contains(message), qPrintable(f.prompts.lastMessage()));
    QCOMPARE(f.skin().SkinTitle, QByteArray("Night"));
    QCOMPARE(f.skin().SkinAuthor, QByteArray("Ann"));
    QCOMPARE(f.skin().SkinComment, QByteArray("Dark pages"));
    QVERIFY(!f.document.isSkinModified());
}

// Return makes a line in the comment field, which the skin file cannot hold.
void TestSkinDialog::returnInTheCommentIsRefused()
{
    SkinFixture f;
    PropertieWindow dialog(f.document, f.prompts);
    // The dialog is shown and the comment focused so the key events reach the text field.
    dialog.show();
    dialog.SkinComment->setFocus();
    dialog.SkinComment->moveCursor(QTextCursor::End);
    QTest::keyClick(dialog.SkinComment, Qt::Key_Return);
    QTest::keyClicks(dialog.SkinComment, QStringLiteral("more"));

    QCOMPARE(dialog.SkinComment->toPlainText(), QStringLiteral("Dark pages\nmore"));
    // Return only adds a line break in the comment and does not trigger OK.
    QVERIFY(!accepted(dialog)); // Return did not press OK
    dialog.ButtonOk->click();
    QVERIFY(!accepted(dialog));
    QVERIFY2(f.prompts.lastMessage().contains(QStringLiteral("Skin Comment contains a line break.")),
             qPrintable(f.prompts.lastMessage()));
    QCOMPARE(f.skin().SkinComment, QByteArray("Dark pages"));
}

void TestSkinDialog::commentOfFiftyIsAccepted()
{
    SkinFixture f;
    PropertieWindow dialog(f.document, f.prompts);
    // Fifty characters is the most accepted, since 51 is refused in okRefuses. The text is stored
    // as Latin-1.
    const QString comment(50, QLatin1Char('c'));
    dialog.SkinTitle->setText(QStringLiteral("Day"));
    dialog.SkinAuthor->setText(QStringLiteral("Bo"));
    dialog.SkinComment->setPlainText(comment);
    dialog.ButtonOk->click();

    QVERIFY(accepted(dialog));
    QVERIFY(f.prompts.messages.isEmpty());
    QCOMPARE(f.skin().SkinTitle, QByteArray("Day"));
    QCOMPARE(f.skin().SkinAuthor, QByteArray("Bo"));
    QCOMPARE(f.skin().SkinComment, comment.toLatin1());
    // The switch is never clicked here, so accepting must leave the colours off.
    QVERIFY(!f.skin().isSkinUIColors);
    QVERIFY(f.document.isSkinModified());
}

void TestSkinDialog::newSkinHasNoCancel()
{
    SkinFixture f;
    f.skin().SkinTitle.clear();
    // A new skin opens with Cancel hidden and disabled. The title is cleared so OK only passes
    // once a name is typed.
    f.document.setNewSkin(true);
    PropertieWindow dialog(f.document, f.prompts);
    dialog.show();
    QVERIFY(!dialog.ButtonCancel->isVisible());
    QVERIFY(!dialog.ButtonCancel->isEnabled());

    QTest::keyClick(&dialog, Qt::Key_Escape);
    // Neither Escape nor reject() may close a new skin's dialog, so it stays visible.
    dialog.reject();
    QVERIFY(dialog.isVisible());

    dialog.SkinTitle->setText(QStringLiteral("Fresh"));
    dialog.ButtonOk->click();
    QVERIFY(accepted(dialog));
    // Only an accepted OK closes it, and the typed title is stored.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(f.skin().SkinTitle, QByteArray("Fresh"));
}

// The .moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestSkinDialog)
#include "tst_skindialog.moc"
