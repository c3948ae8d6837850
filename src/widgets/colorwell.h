#pragma once

#include <QColor>
#include <QWidget>

class Prompts;

// A bevelled button whose face shows a colour. Clicking it opens the colour picker;
// picking a different colour shows it and announces ColorChanged. Screen readers find
// it by the name of what it colours, its colour as description ("9993F3").
class ColorWell : public QWidget
{
    Q_OBJECT

public:
    // `what` names what the well colours ("Text Color").
    ColorWell(const QString &what, Prompts &prompts, QWidget *parent = nullptr);

    QColor GetColor() const { return pColor; }
    // Shows a colour without announcing it.
    void SetColor(const QColor &color);
    bool isPressed() const { return pressed; }

    // Opens the picker as a release inside the well does.
    void pick();

    QSize sizeHint() const override { return {100, 20}; }

signals:
    void ColorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setPressed(bool on);
    // The colour as the face shows it: washed out to half the saturation when disabled.
    QColor faceColor() const;

    Prompts &m_prompts;
    QColor pColor = Qt::black;
    bool pressed = false;
};
