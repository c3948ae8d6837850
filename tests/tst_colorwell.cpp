/*
 * Exercises ColorWell through ScriptedPrompts, whose queue of colour answers is read when the well
 * opens its picker, so an emptied queue shows the picker was shown and a still-full one shows it
 * was not. Each test builds its own prompts and well. Where only a click's outcome should count,
 * SetColor runs before the QSignalSpy is attached. The face helper checks what is painted, the
 * accessors check what is stored, and the spy checks what the owner is told.
 */
#include "scriptedprompts.h"
#include "widgets/colorwell.h"

#include <QSignalSpy>
#include <QtTest>

// The colour well: what it shows, when it opens the picker, and when it tells its owner.
class TestColorWell : public QObject
{
    Q_OBJECT

private slots:
    void setColorShowsWithoutTelling();
    void picking_data();
    void picking();
    void releasePosition_data();
    void releasePosition();
    void draggingOutCancels();
    void disabledWellIsWashedOutAndInert();
};

namespace {

// Renders the well off screen and samples its centre pixel, so the test checks the painted colour
// and not only the stored one.
QColor face(ColorWell &well)
{
    return well.grab().toImage().pixelColor(well.width() / 2, well.height() / 2);
}

}

void TestColorWell::setColorShowsWithoutTelling()
{
    ScriptedPrompts prompts;
    ColorWell well(QStringLiteral("Text Color"), prompts);
    QSignalSpy changed(&well, &ColorWell::ColorChanged);
    well.SetColor(QColor(0x99, 0x93, 0xf3));
    QCOMPARE(well.GetColor(), QColor(0x99, 0x93, 0xf3));
    QCOMPARE(face(well), QColor(0x99, 0x93, 0xf3));
    QCOMPARE(well.accessibleName(), QStringLiteral("Text Color"));
    // The description is the colour's hex digits in upper case with no leading sign: 0x99, 0x93,
    // 0xf3 gives "9993F3".
    QCOMPARE(well.accessibleDescription(), QStringLiteral("9993F3"));
    QCOMPARE(changed.count(), 0);
}

void TestColorWell::picking_data()
{
    QTest::addColumn<std::optional<QColor>>("answer");
    QTest::addColumn<bool>("told");
    QTest::newRow("a different colour") << std::optional<QColor>(QColor(Qt::blue)) << true;
    // The well holds red before the click, so picking red again changes nothing and emits no
    // ColorChanged.
    QTest::newRow("the same colour") << std::optional<QColor>(QColor(Qt::red)) << false;
    // An empty optional answers the picker as cancelled.
    QTest::newRow("cancelled") << std::optional<QColor>() << false;
}

void TestColorWell::picking()
{
    QFETCH(std::optional<QColor>, answer);
    QFETCH(bool, told);
    ScriptedPrompts prompts;
    prompts.colorAnswers.enqueue(answer);
    ColorWell well(QStringLiteral("Background"), prompts);
    well.SetColor(Qt::red);
    // Attached after SetColor(Qt::red) so that only the click can be counted.
    QSignalSpy changed(&well, &ColorWell::ColorChanged);

    QTest::mouseClick(&well, Qt::LeftButton, {}, QPoint(50, 10));

    // Exactly one answer was queued, so an empty queue means the click consumed it.
    QVERIFY(prompts.colorAnswers.isEmpty()); // the picker was shown
    QCOMPARE(changed.count(), told ? 1 : 0);
    // In the two rows that do not tell, the well keeps red, whether the answer matched or was
    // cancelled.
    const QColor shown = told ? *answer : QColor(Qt::red);
    if (told)
        QCOMPARE(changed.first().first().value<QColor>(), shown);
    QCOMPARE(well.GetColor(), shown);
    QVERIFY(!well.isPressed());
}

// Only a release strictly inside counts: the first row and column are outside, the last inside.
void TestColorWell::releasePosition_data()
{
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("picks");
    QTest::newRow("first column") << QPoint(0, 10) << false;
    QTest::newRow("first row") << QPoint(50, 0) << false;
    QTest::newRow("last column") << QPoint(99, 10) << true;
    QTest::newRow("last row") << QPoint(50, 19) << true;
}

void TestColorWell::releasePosition()
{
    QFETCH(QPoint, release);
    QFETCH(bool, picks);
    ScriptedPrompts prompts;
    prompts.colorAnswers.enqueue(QColor(Qt::green));
    ColorWell well(QStringLiteral("Button"), prompts);
    QTest::mousePress(&well, Qt::LeftButton, {}, QPoint(50, 10));
    QVERIFY(well.isPressed());
    QTest::mouseRelease(&well, Qt::LeftButton, {}, release);
    // Only one answer was queued, so it is consumed exactly when the release opened the picker.
    QCOMPARE(prompts.colorAnswers.isEmpty(), picks);
    QVERIFY(!well.isPressed());
}

void TestColorWell::draggingOutCancels()
{
    ScriptedPrompts prompts;
    prompts.colorAnswers.enqueue(QColor(Qt::green));
    ColorWell well(QStringLiteral("Selection"), prompts);
    well.show();
    QTest::mousePress(&well, Qt::LeftButton, {}, QPoint(50, 10));
    const QImage pressed = well.grab().toImage();
    // Button is NoButton and buttons is LeftButton: a move with the left button still held, inside
    // the well.
    QMouseEvent inside(QEvent::MouseMove, QPointF(60, 10), well.mapToGlobal(QPointF(60, 10)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&well, &inside);
    QVERIFY(well.isPressed());
    // The same held move, but at x 120, which the final release below also uses as a point outside
    // the well.
    QMouseEvent outside(QEvent::MouseMove, QPointF(120, 10), well.mapToGlobal(QPointF(120, 10)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&well, &outside);
    QVERIFY(!well.isPressed());
    QVERIFY(well.grab().toImage() != pressed); // the frame shows it released
    QApplication::sendEvent(&well, &inside);
    QVERIFY(!well.isPressed()); // coming back does not press it again
    // Releasing outside after the drag-out must not open the picker, so the queued green stays.
    QTest::mouseRelease(&well, Qt::LeftButton, {}, QPoint(120, 10));
    QCOMPARE(prompts.colorAnswers.size(), 1); // no picker
}

void TestColorWell::disabledWellIsWashedOutAndInert()
{
    ScriptedPrompts prompts;
    prompts.colorAnswers.enqueue(QColor(Qt::green));
    ColorWell well(QStringLiteral("Foreground"), prompts);
    well.SetColor(QColor::fromHsv(200, 240, 200));
    well.setEnabled(false);
    // The disabled face halves the saturation, 240 to 120, and keeps hue and value. Comparing
    // rgb() ignores the colour spec each QColor was built with.
    QCOMPARE(face(well).rgb(), QColor::fromHsv(200, 120, 200).rgb());
    QTest::mouseClick(&well, Qt::LeftButton, {}, QPoint(50, 10));
    QVERIFY(!well.isPressed());
    QCOMPARE(prompts.colorAnswers.size(), 1);
    // The wash-out is only in the painting; the stored colour keeps its full saturation.
    QCOMPARE(well.GetColor().rgb(), QColor::fromHsv(200, 240, 200).rgb());
}

QTEST_MAIN(TestColorWell)
#include "tst_colorwell.moc"
