/*
 * Implements a colour button that paints a style bevel with a colour face and opens the colour
 * picker from Prompts on a left click released inside it, on Space, Return or Enter, or through
 * the accessible press action. A mouse press only sinks the bevel; the release decides, and a move
 * outside cancels. pick() raises the bevel again before asking. Only a chosen colour with a
 * different RGB value is stored through SetColor and announced with ColorChanged, and SetColor
 * keeps the accessible description in step with the colour.
 */
#include "colorwell.h"

#include "accessiblefactory.h"
#include "document/colortext.h"
#include "document/prompts.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Margin between the widget edge and the colour face on every side; at the 100 x 20 size hint the
// face is 90 x 10 pixels at (5, 5).
constexpr int Inset = 5;

class ColorWellAccessible : public QAccessibleWidget
{
public:
    explicit ColorWellAccessible(ColorWell *well)
        : QAccessibleWidget(well, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("ColorChanged(QColor)"));
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &name) override
    {
        // A disabled well ignores the accessible press, as the mouse handlers do.
        if (name == pressAction() && widget()->isEnabled())
            static_cast<ColorWell *>(widget())->pick();
    }
};

}

ColorWell::ColorWell(const QString &what, Prompts &prompts, QWidget *parent)
    : QWidget(parent)
    , m_prompts(prompts)
{
    registerAccessibleInterface<ColorWell, ColorWellAccessible>();
    setAccessibleName(what);
    setFocusPolicy(Qt::StrongFocus);
    resize(sizeHint());
    // Runs SetColor on the default black so the accessible description is set from the start, not
    // only after the first change.
    SetColor(pColor);
}

void ColorWell::SetColor(const QColor &color)
{
    pColor = color.toRgb();
    setAccessibleDescription(QString::fromLatin1(ColorText::color2string(pColor)));
    update();
}

void ColorWell::pick()
{
    // The bevel is raised before the picker opens, so it is not left sunken while the dialog is up
    // or after it closes.
    setPressed(false);
    const QColor remembered = pColor;
    const std::optional<QColor> chosen = m_prompts.chooseColor(remembered);
    // Cancelling (an empty optional) changes nothing, and comparing rgb() ignores alpha, so
    // picking the same colour again stores and emits nothing.
    if (chosen && chosen->rgb() != remembered.rgb()) {
        SetColor(*chosen);
        emit ColorChanged(pColor);
    }
    update();
}

void ColorWell::setPressed(bool on)
{
    // A repeated state skips the repaint.
    if (pressed == on)
        return;
    pressed = on;
    update();
}

QColor ColorWell::faceColor() const
{
    if (isEnabled())
        return pColor;
    const QColor hsv = pColor.toHsv();
    // Hue and value are kept and only saturation is halved, e.g. saturation 200 becomes 100.
    return QColor::fromHsv(hsv.hsvHue(), hsv.hsvSaturation() / 2, hsv.value());
}

void ColorWell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton frame;
    frame.initFrom(this);
    frame.rect = rect();
    if (pressed)
        frame.state |= QStyle::State_Sunken;
    else
        frame.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &frame, &painter, this);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    // The face is filled last, over the bevel and the focus rectangle.
    painter.fillRect(QRect(Inset, Inset, width() - 2 * Inset, height() - 2 * Inset), faceColor());
}

void ColorWell::mousePressEvent(QMouseEvent *event)
{
    // The well keeps the mouse (Qt's implicit grab), so the release comes here too.
    if (isEnabled() && event->button() == Qt::LeftButton)
        setPressed(true);
}

void ColorWell::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (at.x() < 0 || at.x() > width() || at.y() < 0 || at.y() > height())
        setPressed(false); // coming back does not press it again
}

void ColorWell::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const bool inside = at.x() >= 1 && at.x() <= width() - 1 && at.y() >= 1 && at.y() <= height() - 1;
    if (inside)
        pick();
    else
        setPressed(false);
}

void ColorWell::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        pick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ColorWell::changeEvent(QEvent *event)
{
    // A well disabled mid-press comes back raised, since no release will arrive to clear it.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        pressed = false;
    QWidget::changeEvent(event);
}
