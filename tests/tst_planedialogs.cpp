/*
 * Drives the page and popup property dialogs through their widgets on a PlaneFixture skin, then
 * checks what reaches the skin tables, the Bitmaps folder and the prompts. Each test opens
 * PagePrefWindow or PopupPrefWindow on the fixture's document, and queues file answers through
 * choose() before clicking the open button. It then clicks Ok, Cancel or Esc and reads back the
 * skin, isSkinModified and the collected messages. Both dialogs write a chosen background into the
 * skin at once, and the page dialog does the same with its mode; Cancel restores what was there.
 * Ok checks the name, the picture, the sizes and the ranges before the changes stand.
 */
#include "dialogs/pageprefwindow.h"
#include "dialogs/popupprefwindow.h"
#include "editorfixture.h"
#include "widgets/namedcombobox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// A skin with page 0 "Home" and popup 0 "Menu", and a folder outside it where the
// user picks pictures from.
struct PlaneFixture : EditorFixture
{
    // The fullscreen text becomes page 0's mode; modeIsShownAtOnceAndTakenBack reads it back from
    // FullscreenProperties[0].
    explicit PlaneFixture(const QByteArray &fullscreen = "0")
        : EditorFixture(1.0, fullscreen)
    {
    }

    // Pictures are written under import/, outside Bitmaps, so that choosing one makes the dialog
    // copy it into the skin. The returned full path is what the open-file prompt answers with.
    QString outside(const QString &name, int width, int height, const QColor &colour = Qt::blue)
    {
        QDir(dir.path()).mkpath(QStringLiteral("import"));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(QStringLiteral("import/") + name);
        image.save(path, "BMP");
        return path;
    }

    // A file in Bitmaps that no decoder takes for a picture.
    QByteArray damaged(const QString &name)
    {
        // The file begins with the BMP signature "BM" but holds no picture data. It returns the
        // "Bitmaps:" reference, ready to store in a background field.
        QFile file(dir.filePath(QStringLiteral("Bitmaps/") + name));
        if (file.open(QIODevice::WriteOnly))
            file.write("BM not really a picture");
        return "Bitmaps:" + name.toLatin1();
    }

    void choose(QPushButton *open, const QString &path)
    {
        // The answer must be queued before the click, because the click opens the file prompt and
        // takes the answer then.
        prompts.openFileAnswers.enqueue(path);
        open->click();
    }

    // The record holds x, y, width and height in that order, as the dialog's Location fields show
    // them.
    void setLocation(const QList<QByteArray> &location) { skin().PopupLocationProperties.setRecord(0, 0, location); }
};

// Where a control sits in its dialog's coordinates, as the layouts give it.
QRect inDialog(const QWidget *control, const QWidget *dialog)
{
    // mapTo gives the control's top-left corner in the dialog's coordinates, and the size is added
    // unchanged, so nested group boxes are accounted for.
    return {control->mapTo(dialog, QPoint(0, 0)), control->size()};
}

// Cancel and Ok are taken from the PropertyDialog members. Any other name is looked up as a
// child's object name, and a missing child gives null, which controls() then fails on.
QWidget *control(PropertyDialog &dialog, const QString &name)
{
    if (name == QLatin1String("ButtonCancel"))
        return dialog.ButtonCancel;
    if (name == QLatin1String("ButtonOk"))
        return dialog.ButtonOk;
    return dialog.findChild<QWidget *>(name);
}

// result() is Accepted only after Ok passed its checks and accepted. A refused Ok leaves the
// dialog open with a result other than Accepted, even when it was never shown.
bool accepted(const QDialog &dialog)
{
    return dialog.result() == QDialog::Accepted;
}

} // namespace

class TestPlaneDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Test mode sends QStandardPaths locations to test-only folders, so the dialogs cannot read or
    // write the user's real settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void controls_data();
    void controls();

    void pageOpensWithTheStoredPage();
    void modeIsShownAtOnceAndTakenBack_data();
    void modeIsShownAtOnceAndTakenBack();
    void chooseBackground_data();
    void chooseBackground();
    void backgroundOfTheSameNameIsUsedAsItIs();
    void pageOkRefuses_data();
    void pageOkRefuses();
    void modeChosenAfterThePictureIsCheckedAtOk();
    void cancelledNewPlaneIsTakenBack_data();
    void cancelledNewPlaneIsTakenBack();
    void cancelPutsTheBackgroundBack_data();
    void cancelPutsTheBackgroundBack();

    void closeHandlingTooltips_data();
    void closeHandlingTooltips();
    void newPopupOpensWithDefaults();
    void closeMenusFollowTheStoredValues_data();
    void closeMenusFollowTheStoredValues();
    void sameAsBackgroundOnOpening_data();
    void sameAsBackgroundOnOpening();
    void sameAsBackgroundToggled();
    void sameAsBackgroundWithoutAPicture_data();
    void sameAsBackgroundWithoutAPicture();
    void refusedBackgroundStillGivesItsSize();
    void popupOkRefuses_data();
    void popupOkRefuses();
    void popupOkWritesEverything();
};

void TestPlaneDialogs::controls_data()
{
    QTest::addColumn<bool>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in the dialog's coordinates
    QTest::addColumn<QString>("accessibleName");

    // The rectangles are exact pixel positions from the dialog layouts; any layout change must
    // update these rows.
    QTest::newRow("page PageName") << true << "PageName" << QRect(122, 14, 190, 22) << "Name";
    QTest::newRow("page PopupFullScreen") << true << "PopupFullScreen" << QRect(122, 48, 190, 20) << "Fullscreen";
    QTest::newRow("page BackgroundText") << true << "BackgroundText" << QRect(122, 80, 156, 18) << "Background";
    QTest::newRow("page ButtonOpen") << true << "ButtonOpen" << QRect(290, 78, 22, 22) << "Choose Background";
    // Rows with an empty accessible name skip that check.
    QTest::newRow("page ButtonCancel") << true << "ButtonCancel" << QRect(132, 112, 93, 20) << "";
    QTest::newRow("page ButtonOk") << true << "ButtonOk" << QRect(243, 112, 69, 20) << "";

    QTest::newRow("popup PopupName") << false << "PopupName" << QRect(122, 14, 190, 22) << "Name";
    QTest::newRow("popup BackgroundText") << false << "BackgroundText" << QRect(122, 49, 156, 20) << "Background";
    QTest::newRow("popup ButtonOpen") << false << "ButtonOpen" << QRect(290, 49, 22, 22) << "Choose Background";
    QTest::newRow("popup GroupBox1") << false << "GroupBox1" << QRect(20, 81, 292, 130) << "";
    QTest::newRow("popup CheckSize") << false << "CheckSize" << QRect(154, 109, 156, 18) << "";
    QTest::newRow("popup LocationX") << false << "LocationX" << QRect(56, 136, 50, 22) << "X";
    QTest::newRow("popup LocationY") << false << "LocationY" << QRect(56, 169, 50, 22) << "Y";
    QTest::newRow("popup LocationWidth") << false << "LocationWidth" << QRect(246, 137, 50, 22) << "Width";
    QTest::newRow("popup LocationHeight") << false << "LocationHeight" << QRect(246, 170, 50, 22) << "Height";
    QTest::newRow("popup GroupBox2") << false << "GroupBox2" << QRect(20, 226, 292, 172) << "";
    QTest::newRow("popup PopupAny") << false << "PopupAny" << QRect(216, 256, 80, 20) << "Any Command";
    QTest::newRow("popup PopupFocus") << false << "PopupFocus" << QRect(216, 288, 80, 20) << "Focus lost";
    QTest::newRow("popup PopupOther") << false << "PopupOther" << QRect(216, 325, 80, 20) << "Other Popups";
    QTest::newRow("popup PopupIndicator") << false << "PopupIndicator" << QRect(216, 357, 80, 20) << "Indicator";
    QTest::newRow("popup ButtonCancel") << false << "ButtonCancel" << QRect(132, 410, 93, 20) << "";
    QTest::newRow("popup ButtonOk") << false << "ButtonOk" << QRect(243, 410, 69, 20) << "";
}

void TestPlaneDialogs::controls()
{
    QFETCH(bool, page);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, accessibleName);

    PlaneFixture f;
    std::unique_ptr<PropertyDialog> dialog;
    if (page)
        dialog = std::make_unique<PagePrefWindow>(f.document, f.prompts);
    else
        dialog = std::make_unique<PopupPrefWindow>(f.document, f.prompts);
    QCOMPARE(dialog->windowTitle(), page ? QStringLiteral("Page Properties") : QStringLiteral("Popup Properties"));
    // Both dialogs have a fixed size, 332 wide, and only their heights differ.
    QCOMPARE(dialog->size(), page ? QSize(332, 149) : QSize(332, 450));

    const QWidget *widget = control(*dialog, name);
    QVERIFY(widget);
    QCOMPARE(inDialog(widget, dialog.get()), geometry);
    if (!accessibleName.isEmpty())
        QCOMPARE(widget->accessibleName(), accessibleName);
    // Ok must be the default button, so Enter accepts the dialog.
    if (name == QLatin1String("ButtonOk"))
        QVERIFY(dialog->ButtonOk->isDefault());
}

void TestPlaneDialogs::pageOpensWithTheStoredPage()
{
    // Mode "1" must show as "Full screen", the second entry of the mode menu.
    PlaneFixture f("1");
    f.skin().BackgroundProperties[0] = "Bitmaps:home.bmp";
    PagePrefWindow dialog(f.document, f.prompts);

    QCOMPARE(dialog.PageName->text(), QStringLiteral("Home"));
    QCOMPARE(dialog.PopupFullScreen->currentText(), QStringLiteral("Full screen"));
    // The field shows the bare file name, without the "Bitmaps:" prefix stored in the skin.
    QCOMPARE(dialog.BackgroundText->text(), QStringLiteral("home.bmp"));
    const QStringList modes = {QStringLiteral("Normal mode"), QStringLiteral("Full screen"),
                               QStringLiteral("Complete screen")};
    for (int position = 0; position < modes.size(); ++position)
        QCOMPARE(dialog.PopupFullScreen->itemText(position), modes.at(position));
}

void TestPlaneDialogs::modeIsShownAtOnceAndTakenBack_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("normal") << QByteArray("0") << 0;
    QTest::newRow("full screen") << QByteArray("1") << 1;
    QTest::newRow("complete screen") << QByteArray("2") << 2;
    // A mode outside 0 to 2, or none at all, is shown as normal mode.
    QTest::newRow("unknown mode") << QByteArray("7") << 0;
    QTest::newRow("no mode") << QByteArray() << 0;
}

// The page follows the menu while the dialog is open; Cancel leaves the page as found.
void TestPlaneDialogs::modeIsShownAtOnceAndTakenBack()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, shown);

    PlaneFixture f(stored);
    PagePrefWindow dialog(f.document, f.prompts);
    QCOMPARE(dialog.PopupFullScreen->currentIndex(), shown);
    // Opening writes the shown index back into the skin, so "7" and an empty value read as "0"
    // while the dialog is open.
    QCOMPARE(f.skin().FullscreenProperties[0], QByteArray::number(shown));

    dialog.PageName->setText(QStringLiteral("Renamed"));
    dialog.PopupFullScreen->setCurrentIndex(2);
    // Picking a mode changes the skin at once, without waiting for Ok.
    QCOMPARE(f.skin().FullscreenProperties[0], QByteArray("2"));

    dialog.ButtonCancel->click();
    // Cancel restores the exact stored bytes, even "7" or empty, and not the normalised value.
    QCOMPARE(f.skin().FullscreenProperties[0], stored);
    QCOMPARE(f.skin().PageProperties[0].Name, QByteArray("Home"));
    // Changes made and taken back while the dialog was open do not mark the skin modified.
    QVERIFY(!f.document.isSkinModified());
}

void TestPlaneDialogs::chooseBackground_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("refusal"); // empty: taken

    // A page background must match its mode's size exactly: width 208, and height 276, 301 or 320
    // for normal, full screen and complete screen.
    QTest::newRow("normal mode") << QByteArray("0") << QSize(208, 276) << "";
    QTest::newRow("full screen") << QByteArray("1") << QSize(208, 301) << "";
    QTest::newRow("complete screen") << QByteArray("2") << QSize(208, 320) << "";
    // A picture the right size for normal mode is refused on a full-screen page; the message names
    // the height required.
    QTest::newRow("normal picture on full screen") << QByteArray("1") << QSize(208, 276) << "Height must be: 301";
    QTest::newRow("one pixel too wide") << QByteArray("0") << QSize(209, 276) << "Width must be 208 is: 209";
}

void TestPlaneDialogs::chooseBackground()
{
    QFETCH(QByteArray, mode);
    QFETCH(QSize, size);
    QFETCH(QString, refusal);

    PlaneFixture f(mode);
    f.skin().BackgroundProperties[0] = "Bitmaps:old.bmp";
    PagePrefWindow dialog(f.document, f.prompts);
    f.choose(dialog.ButtonOpen, f.outside(QStringLiteral("bg.bmp"), size.width(), size.height()));

    const bool taken = refusal.isEmpty();
    // A refused picture leaves the old reference and the old name on display.
    QCOMPARE(f.skin().BackgroundProperties[0], taken ? QByteArray("Bitmaps:bg.bmp") : QByteArray("Bitmaps:old.bmp"));
    QCOMPARE(dialog.BackgroundText->text(), taken ? QStringLiteral("bg.bmp") : QStringLiteral("old.bmp"));
    // The file lands in Bitmaps only when the picture is taken, so the size check runs before the
    // copy.
    QCOMPARE(QFile::exists(f.dir.filePath(QStringLiteral("Bitmaps/bg.bmp"))), taken);
    if (!taken)
        QVERIFY2(f.prompts.lastMessage().contains(refusal), qPrintable(f.prompts.lastMessage()));
    // Even a taken picture does not mark the skin modified until Ok is clicked.
    QVERIFY(!f.document.isSkinModified());
}

void TestPlaneDialogs::backgroundOfTheSameNameIsUsedAsItIs()
{
    PlaneFixture f;
    // Bitmaps already holds a red bg.bmp, and the picked file of the same name is blue.
    f.picture(QStringLiteral("bg.bmp"), 208, 276, Qt::red);
    PagePrefWindow dialog(f.document, f.prompts);
    f.choose(dialog.ButtonOpen, f.outside(QStringLiteral("bg.bmp"), 208, 276, Qt::blue));

    QCOMPARE(f.skin().BackgroundProperties[0], QByteArray("Bitmaps:bg.bmp"));
    // The red pixel shows the skin's existing file was kept and the picked one was not copied over
    // it.
    QCOMPARE(QImage(f.dir.filePath(QStringLiteral("Bitmaps/bg.bmp"))).pixelColor(0, 0), QColor(Qt::red));
    dialog.ButtonOk->click();
    // The red picture is 208 by 276, which fits normal mode, so Ok accepts.
    QVERIFY(accepted(dialog));
}

void TestPlaneDialogs::pageOkRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("background"); // "fits", "missing", "damaged", "tall" or empty
    QTest::addColumn<QString>("message");

    // Missing values are listed after the heading, one per line, with Name before Background.
    QTest::newRow("name and background empty")
        << "" << "" << "These Values are missing or wrong:\n\n\nName\nBackground";
    QTest::newRow("background empty") << "Home" << "" << "These Values are missing or wrong:\n\n\nBackground";
    QTest::newRow("name empty") << "" << "fits" << "These Values are missing or wrong:\n\n\nName";
    // A reference to a file that is not in Bitmaps is shown in full in the message.
    QTest::newRow("picture missing") << "Home" << "missing" << "This image is missing:\n\nBitmaps:gone.bmp";
    QTest::newRow("picture damaged") << "Home" << "damaged" << "A picture could not be read:";
    // A 320-high picture was valid for complete screen but fails once the page is in normal mode.
    QTest::newRow("picture of another mode") << "Home" << "tall" << "Height must be: 276 is: 320";
    QTest::newRow("comma in the name") << "Home, sweet" << "fits" << "Name contains a comma.";
    QTest::newRow("quote in the name") << "\"Home\"" << "fits" << "Name contains a double quote.";
}

void TestPlaneDialogs::pageOkRefuses()
{
    QFETCH(QString, name);
    QFETCH(QString, background);
    QFETCH(QString, message);

    PlaneFixture f;
    // A reference is kept so each row writes page 0's background in place; an empty background row
    // leaves it as the fixture made it.
    QByteArray &stored = f.skin().BackgroundProperties[0];
    if (background == QLatin1String("fits"))
        stored = f.picture(QStringLiteral("bg.bmp"), 208, 276);
    else if (background == QLatin1String("tall"))
        stored = f.picture(QStringLiteral("bg.bmp"), 208, 320);
    else if (background == QLatin1String("missing"))
        stored = "Bitmaps:gone.bmp";
    else if (background == QLatin1String("damaged"))
        stored = f.damaged(QStringLiteral("bad.bmp"));

    PagePrefWindow dialog(f.document, f.prompts);
    dialog.PageName->setText(name);
    dialog.ButtonOk->click();

    // Each row must produce exactly one message, even when it lists several problems.
    QCOMPARE(f.prompts.messages.size(), 1);
    QVERIFY2(f.prompts.lastMessage().contains(message), qPrintable(f.prompts.lastMessage()));
    QVERIFY(!accepted(dialog));
    // A refused Ok writes nothing: the name stays "Home" and the skin is not modified.
    QCOMPARE(f.skin().PageProperties[0].Name, QByteArray("Home"));
    QVERIFY(!f.document.isSkinModified());
}

void TestPlaneDialogs::modeChosenAfterThePictureIsCheckedAtOk()
{
    PlaneFixture f;
    PagePrefWindow dialog(f.document, f.prompts);
    f.choose(dialog.ButtonOpen, f.outside(QStringLiteral("bg.bmp"), 208, 276));
    QCOMPARE(f.skin().BackgroundProperties[0], QByteArray("Bitmaps:bg.bmp"));

    // Switching to full screen after the 276-high picture was taken is not refused at the switch;
    // the picture is checked again at Ok.
    dialog.PopupFullScreen->setCurrentIndex(1);
    dialog.ButtonOk->click();
    QVERIFY(!accepted(dialog));
    QVERIFY(f.prompts.lastMessage().contains(QStringLiteral("Height must be: 301 is: 276")));

    // Going back to normal mode makes the same picture fit, so Ok now accepts and stores the new
    // name and mode "0".
    dialog.PopupFullScreen->setCurrentIndex(0);
    dialog.PageName->setText(QStringLiteral("Start"));
    dialog.ButtonOk->click();
    QVERIFY(accepted(dialog));
    QCOMPARE(f.skin().PageProperties[0].Name, QByteArray("Start"));
    QCOMPARE(f.skin().FullscreenProperties[0], QByteArray("0"));
    QVERIFY(f.document.isSkinModified());
}

void TestPlaneDialogs::cancelledNewPlaneIsTakenBack_data()
{
    QTest::addColumn<bool>("page");
    QTest::addColumn<bool>("escape"); // Esc rather than the Cancel button
    QTest::newRow("page, Cancel") << true << false;
    QTest::newRow("page, Esc") << true << true;
    QTest::newRow("popup, Cancel") << false << false;
    QTest::newRow("popup, Esc") << false << true;
}

void TestPlaneDialogs::cancelledNewPlaneIsTakenBack()
{
    QFETCH(bool, page);
    QFETCH(bool, escape);

    PlaneFixture f;
    const Surface surface = page ? Surface::Page : Surface::Popup;
    // addPlane appends a plane after the fixture's one and returns its index, 1.
    QCOMPARE(f.document.addPlane(surface), 1);
    std::unique_ptr<PropertyDialog> dialog;
    if (page)
        dialog = std::make_unique<PagePrefWindow>(f.document, f.prompts);
    else
        dialog = std::make_unique<PopupPrefWindow>(f.document, f.prompts);
    // A picture chosen for it stays in Bitmaps but not in the skin.
    auto *open = dialog->findChild<QPushButton *>(QStringLiteral("ButtonOpen"));
    // The picture is chosen for the new plane, so it is copied into Bitmaps before the dialog is
    // cancelled.
    f.choose(open, f.outside(QStringLiteral("bg.bmp"), 208, 276));

    if (escape) {
        // The dialog must be shown for the Esc key press to reach it; Esc rejects it just as
        // Cancel does.
        dialog->show();
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
    } else {
        dialog->ButtonCancel->click();
    }

    // The added plane is removed again: one row and one background remain, and plane 0's
    // background is still empty.
    QCOMPARE(f.skin().rows(surface).size(), 1);
    QCOMPARE(f.skin().backgrounds(surface).size(), 1);
    QCOMPARE(f.skin().backgrounds(surface).at(0), QByteArray());
    QCOMPARE(page ? f.document.ActivePage() : f.document.ActivePopup(), 0);
    // Both new-plane flags are cleared, so nothing is left treating the removed plane as new.
    QVERIFY(!f.document.newPage());
    QVERIFY(!f.document.newPopup());
    QVERIFY(!f.document.isSkinModified());
}

void TestPlaneDialogs::cancelPutsTheBackgroundBack_data()
{
    QTest::addColumn<bool>("page");
    QTest::newRow("page") << true;
    QTest::newRow("popup") << false;
}

// An existing page or popup keeps everything it had, and stays.
void TestPlaneDialogs::cancelPutsTheBackgroundBack()
{
    QFETCH(bool, page);

    PlaneFixture f;
    const Surface surface = page ? Surface::Page : Surface::Popup;
    const QByteArray old = f.picture(QStringLiteral("old.bmp"), 208, 276);
    // The old picture is set before the dialog opens, so the dialog records it as the value to
    // restore.
    f.skin().backgrounds(surface)[0] = old;
    std::unique_ptr<PropertyDialog> dialog;
    if (page)
        dialog = std::make_unique<PagePrefWindow>(f.document, f.prompts);
    else
        dialog = std::make_unique<PopupPrefWindow>(f.document, f.prompts);
    f.choose(dialog->findChild<QPushButton *>(QStringLiteral("ButtonOpen")),
             f.outside(QStringLiteral("new.bmp"), 208, 276));
    // The chosen picture is written into the skin immediately, before Ok or Cancel.
    QCOMPARE(f.skin().backgrounds(surface).at(0), QByteArray("Bitmaps:new.bmp"));

    dialog->ButtonCancel->click();
    // Cancel puts the old reference back and keeps the existing plane; the copied new.bmp is not
    // referenced.
    QCOMPARE(f.skin().backgrounds(surface).at(0), old);
    QCOMPARE(f.skin().rows(surface).size(), 1);
    QVERIFY(!f.document.isSkinModified());
}

void TestPlaneDialogs::closeHandlingTooltips_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("PopupAny")
        << "PopupAny" << "Any Command:"
        << "Popup will be closed after executing any command (located on this popup!) - like menus";
    QTest::newRow("PopupFocus") << "PopupFocus" << "Focus lost:"
                                << "Popup will be closed after clicking outside window (popup focus lost) - like menus";
    QTest::newRow("PopupOther") << "PopupOther" << "Other Popups:"
                                << "If this popup is being closed it will close all other popups as well (like when "
                                   "submenu is closed it closes parent menu). If target popup doesn't have "
                                   "\"Indicator\" it will be closed";
    QTest::newRow("PopupIndicator")
        << "PopupIndicator" << "Indicator:"
        << "Prevent closing this popup when another popup with \"Other Popups\" option is being closed";
}

void TestPlaneDialogs::closeHandlingTooltips()
{
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);

    PlaneFixture f;
    PopupPrefWindow dialog(f.document, f.prompts);
    const auto *box = dialog.findChild<NamedComboBox *>(menu);
    QVERIFY(box);
    // Every close-handling menu offers "No" at index 0 and "Yes" at index 1, which are stored as
    // "0" and "1".
    QCOMPARE(box->itemText(0), QStringLiteral("No"));
    QCOMPARE(box->itemText(1), QStringLiteral("Yes"));
    const QLabel *label = nullptr;
    // The caption is found as the label whose buddy is the menu; the last match wins.
    for (const QLabel *candidate : dialog.findChildren<QLabel *>()) {
        if (candidate->buddy() == box)
            label = candidate;
    }
    QVERIFY(label);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->toolTip(), toolTip);
    // Each caption sits at x 36 with size 168 by 20, on the same top as its menu.
    QCOMPARE(inDialog(label, &dialog), QRect(36, inDialog(box, &dialog).top(), 168, 20));
}

void TestPlaneDialogs::newPopupOpensWithDefaults()
{
    PlaneFixture f;
    // The new popup becomes index 1, and the dialog opens on it with empty fields.
    f.document.addPlane(Surface::Popup);
    PopupPrefWindow dialog(f.document, f.prompts);

    QCOMPARE(dialog.PopupName->text(), QString());
    QCOMPARE(dialog.LocationX->text(), QStringLiteral("0"));
    QCOMPARE(dialog.LocationY->text(), QStringLiteral("0"));
    QCOMPARE(dialog.LocationWidth->text(), QString());
    QCOMPARE(dialog.LocationHeight->text(), QString());
    for (const NamedComboBox *menu : {dialog.PopupAny, dialog.PopupFocus, dialog.PopupOther, dialog.PopupIndicator})
        QCOMPARE(menu->currentText(), QStringLiteral("Yes"));
    QVERIFY(dialog.CheckSize->isChecked());
    // The box starts checked while the width field still accepts input; size fields are disabled
    // only when the box is clicked.
    QVERIFY(dialog.LocationWidth->isEnabled());

    // With the box checked, picking a 100 by 60 picture fills width and height, and Ok stores them
    // with the default 0, 0 position.
    f.choose(dialog.ButtonOpen, f.outside(QStringLiteral("menu.bmp"), 100, 60));
    dialog.ButtonOk->click();
    QVERIFY(accepted(dialog));
    QCOMPARE(f.skin().PopupBackgroundProperties[1], QByteArray("Bitmaps:menu.bmp"));
    QCOMPARE(f.skin().PopupLocationProperties.record(1, 0), (QList<QByteArray>{"0", "0", "100", "60"}));
    QCOMPARE(f.skin().PopupBehaviourProperties.record(1, 0), (QList<QByteArray>{"1", "1", "1", "1"}));
    // A popup may keep an empty name and still be accepted, unlike a page.
    QCOMPARE(f.skin().PopUpProperties[1].Name, QByteArray());
    QVERIFY(f.document.isSkinModified());
}

void TestPlaneDialogs::closeMenusFollowTheStoredValues_data()
{
    QTest::addColumn<QList<QByteArray>>("stored");
    QTest::addColumn<QList<QByteArray>>("written");
    QTest::newRow("mixed") << QList<QByteArray>{"0", "1", "0", "1"} << QList<QByteArray>{"0", "1", "0", "1"};
    // Only an exact "0" means no.
    QTest::newRow("odd values") << QList<QByteArray>{"2", " 0", "00", "yes"} << QList<QByteArray>{"1", "1", "1", "1"};
}

void TestPlaneDialogs::closeMenusFollowTheStoredValues()
{
    QFETCH(QList<QByteArray>, stored);
    QFETCH(QList<QByteArray>, written);

    PlaneFixture f;
    f.skin().PopupBackgroundProperties[0] = f.picture(QStringLiteral("menu.bmp"), 100, 60);
    f.setLocation({"10", "20", "100", "60"});
    f.skin().PopupBehaviourProperties.setRecord(0, 0, stored);
    PopupPrefWindow dialog(f.document, f.prompts);
    dialog.ButtonOk->click();
    QVERIFY(accepted(dialog));
    // Ok writes each menu back as "0" or "1", so odd stored values come out normalised.
    QCOMPARE(f.skin().PopupBehaviourProperties.record(0, 0), written);
}

void TestPlaneDialogs::sameAsBackgroundOnOpening_data()
{
    QTest::addColumn<QByteArray>("width");
    QTest::addColumn<QByteArray>("height");
    QTest::addColumn<bool>("checked");

    // The background is 100 x 60.
    QTest::newRow("same size") << QByteArray("100") << QByteArray("60") << true;
    QTest::newRow("both differ") << QByteArray("80") << QByteArray("50") << false;
    QTest::newRow("only the height differs") << QByteArray("100") << QByteArray("50") << true;
    QTest::newRow("only the width differs") << QByteArray("80") << QByteArray("60") << true;
}

// Opening shows the stored size in enabled fields in every case; only the box differs.
void TestPlaneDialogs::sameAsBackgroundOnOpening()
{
    QFETCH(QByteArray, width);
    QFETCH(QByteArray, height);
    QFETCH(bool, checked);

    PlaneFixture f;
    f.skin().PopupBackgroundProperties[0] = f.picture(QStringLiteral("menu.bmp"), 100, 60);
    f.setLocation({"10", "20", width, height});
    PopupPrefWindow dialog(f.document, f.prompts);

    QCOMPARE(dialog.CheckSize->isChecked(), checked);
    QCOMPARE(dialog.LocationWidth->text(), QString::fromLatin1(width));
    QCOMPARE(dialog.LocationHeight->text(), QString::fromLatin1(height));
    QVERIFY(dialog.LocationWidth->isEnabled());
    QVERIFY(dialog.LocationHeight->isEnabled());
    QVERIFY(f.prompts.messages.isEmpty());
}

void TestPlaneDialogs::sameAsBackgroundToggled()
{
    PlaneFixture f;
    f.skin().PopupBackgroundProperties[0] = f.picture(QStringLiteral("menu.bmp"), 100, 60);
    f.setLocation({"10", "20", "80", "50"});
    PopupPrefWindow dialog(f.document, f.prompts);
    QVERIFY(!dialog.CheckSize->isChecked());

    // Checking the box copies the picture's 100 by 60 into the fields and disables them.
    dialog.CheckSize->click();
    QCOMPARE(dialog.LocationWidth->text(), QStringLiteral("100"));
    QCOMPARE(dialog.LocationHeight->text(), QStringLiteral("60"));
    QVERIFY(!dialog.LocationWidth->isEnabled());
    QVERIFY(!dialog.LocationHeight->isEnabled());

    // Clearing the box brings back the 80 by 50 shown before, so the typed size survives a round
    // trip.
    dialog.CheckSize->click();
    QCOMPARE(dialog.LocationWidth->text(), QStringLiteral("80"));
    QCOMPARE(dialog.LocationHeight->text(), QStringLiteral("50"));
    QVERIFY(dialog.LocationWidth->isEnabled());
    QVERIFY(dialog.LocationHeight->isEnabled());
}

void TestPlaneDialogs::sameAsBackgroundWithoutAPicture_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QString>("heading");
    QTest::newRow("missing") << false << "This image is missing:\n\nBitmaps:gone.bmp";
    QTest::newRow("damaged") << true << "A picture could not be read:";
}

void TestPlaneDialogs::sameAsBackgroundWithoutAPicture()
{
    QFETCH(bool, damaged);
    QFETCH(QString, heading);

    PlaneFixture f;
    f.skin().PopupBackgroundProperties[0] = damaged ? f.damaged(QStringLiteral("menu.bmp")) : "Bitmaps:gone.bmp";
    f.setLocation({"10", "20", "80", "50"});
    PopupPrefWindow dialog(f.document, f.prompts);
    // The box is made sure to be cleared first. Opening with an unreadable picture shows no
    // message; the picture is only read when the box is clicked.
    dialog.CheckSize->setChecked(false);
    QVERIFY(f.prompts.messages.isEmpty());

    // The click tries to read the picture. It fails, so exactly one message is shown and the box
    // falls back to cleared with the fields enabled and unchanged.
    dialog.CheckSize->click();
    QCOMPARE(f.prompts.messages.size(), 1);
    QVERIFY2(f.prompts.lastMessage().startsWith(heading), qPrintable(f.prompts.lastMessage()));
    QVERIFY(f.prompts.lastMessage().endsWith(QStringLiteral("Width and Height stay as they are.")));
    QCOMPARE(dialog.LocationWidth->text(), QStringLiteral("80"));
    QCOMPARE(dialog.LocationHeight->text(), QStringLiteral("50"));
    QVERIFY(dialog.LocationWidth->isEnabled());
    QVERIFY(!dialog.CheckSize->isChecked());
}

void TestPlaneDialogs::refusedBackgroundStillGivesItsSize()
{
    PlaneFixture f;
    const QByteArray old = f.picture(QStringLiteral("menu.bmp"), 100, 60);
    f.skin().PopupBackgroundProperties[0] = old;
    f.setLocation({"10", "20", "100", "60"});
    PopupPrefWindow dialog(f.document, f.prompts);
    // The 300-wide pick is refused as a background, with the width limit 208 in the message.
    f.choose(dialog.ButtonOpen, f.outside(QStringLiteral("wide.bmp"), 300, 60));

    QVERIFY(f.prompts.lastMessage().contains(QStringLiteral("Width can max 208 is: 300")));
    QCOMPARE(f.skin().PopupBackgroundProperties[0], old);
    QCOMPARE(dialog.BackgroundText->text(), QStringLiteral("menu.bmp"));
    // The width field still takes 300 from the refused picture, even though the old background
    // stays.
    QCOMPARE(dialog.LocationWidth->text(), QStringLiteral("300"));

    // Such a size cannot be stored either.
    dialog.ButtonOk->click();
    QVERIFY(!accepted(dialog));
    QVERIFY(f.prompts.lastMessage().contains(QStringLiteral("Width must be from 0 to 208.")));
    // The refused Ok leaves the stored width at 100.
    QCOMPARE(f.skin().PopupLocationProperties.value(0, 0, LocationColumn::Width), QByteArray("100"));
}

void TestPlaneDialogs::popupOkRefuses_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // Empty fields go under this heading by their long labels, such as "X-Coordinate", not the
    // short labels used for range problems.
    const QString missing = QStringLiteral("These Values are missing or wrong:\n\n\n");
    QTest::newRow("x empty") << "LocationX" << "" << missing + "X-Coordinate";
    QTest::newRow("y empty") << "LocationY" << "" << missing + "Y-Coordinate";
    QTest::newRow("width empty") << "LocationWidth" << "" << missing + "Width";
    QTest::newRow("height empty") << "LocationHeight" << "" << missing + "Height";
    QTest::newRow("letters after x") << "LocationX" << "12ab" << "X is not a whole number.";
    // Y and Height are limited to 0 to 320, while X is limited to 0 to 208, as the next rows show.
    QTest::newRow("negative y") << "LocationY" << "-1" << "Y must be from 0 to 320.";
    QTest::newRow("x beyond the screen") << "LocationX" << "209" << "X must be from 0 to 208.";
    QTest::newRow("height beyond the screen") << "LocationHeight" << "321" << "Height must be from 0 to 320.";
    QTest::newRow("comma in the name") << "PopupName" << "Menu, main" << "Name contains a comma.";
}

void TestPlaneDialogs::popupOkRefuses()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);

    PlaneFixture f;
    f.skin().PopupBackgroundProperties[0] = f.picture(QStringLiteral("menu.bmp"), 100, 60);
    const QList<QByteArray> location = {"10", "20", "100", "60"};
    f.setLocation(location);
    PopupPrefWindow dialog(f.document, f.prompts);
    dialog.CheckSize->setChecked(false);
    dialog.findChild<QLineEdit *>(field)->setText(text);
    dialog.ButtonOk->click();

    QVERIFY(!accepted(dialog));
    QCOMPARE(f.prompts.messages.size(), 1);
    QVERIFY2(f.prompts.lastMessage().contains(message), qPrintable(f.prompts.lastMessage()));
    // On refusal the location record and the name stay as stored, and the skin is not modified.
    QCOMPARE(f.skin().PopupLocationProperties.record(0, 0), location);
    QCOMPARE(f.skin().PopUpProperties[0].Name, QByteArray("Menu"));
    QVERIFY(!f.document.isSkinModified());
}

void TestPlaneDialogs::popupOkWritesEverything()
{
    PlaneFixture f;
    f.skin().PopupBackgroundProperties[0] = f.picture(QStringLiteral("menu.bmp"), 100, 60);
    f.setLocation({"10", "20", "80", "50"});
    PopupPrefWindow dialog(f.document, f.prompts);
    dialog.PopupName->setText(QStringLiteral("Tools"));
    // 108 and 260 lie inside the X and Y ranges, so Ok stores them exactly as typed with the
    // unchanged 80 by 50 size.
    dialog.LocationX->setText(QStringLiteral("108"));
    dialog.LocationY->setText(QStringLiteral("260"));
    dialog.PopupFocus->setCurrentIndex(0);
    dialog.PopupIndicator->setCurrentIndex(0);
    dialog.ButtonOk->click();

    QVERIFY(accepted(dialog));
    QCOMPARE(f.skin().PopUpProperties[0].Name, QByteArray("Tools"));
    QCOMPARE(f.skin().PopupLocationProperties.record(0, 0), (QList<QByteArray>{"108", "260", "80", "50"}));
    // The record order is Any, Focus, Other, Indicator; index 0 ("No") on Focus and Indicator
    // becomes "0".
    QCOMPARE(f.skin().PopupBehaviourProperties.record(0, 0), (QList<QByteArray>{"1", "0", "1", "0"}));
    QVERIFY(f.document.isSkinModified());
}

QTEST_MAIN(TestPlaneDialogs)
#include "tst_planedialogs.moc"
