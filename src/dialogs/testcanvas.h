#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

// A dialog's preview of an element's picture, with its mask, at the editor's zoom.
// Pressing it announces pressedChanged(true) and the release pressedChanged(false), so
// the dialog can show the pressed picture meanwhile.
class TestCanvas : public QWidget
{
    Q_OBJECT

public:
    TestCanvas(const QString &accessibleName, QWidget *parent);

    // Shows the picture at a model path in the skin folder, with its mask when that names
    // a readable picture, `zoom` times its size (nearest-neighbour, so it stays crisp).
    // An empty path or a picture that cannot be read changes nothing. Always false.
    bool showCanvas(const QString &skinFolder, const QByteArray &picture, const QByteArray &mask, double zoom);

    // The size of the picture shown, in skin pixels; empty when none.
    QSize pictureSize() const { return m_pictureSize; }
    // What is shown, at the zoom.
    const QImage &shownImage() const { return m_shown; }
    // Centres the canvas in a group box as the dialogs place it: 8 pixels below the middle.
    void centreIn(const QWidget *group);

signals:
    void pressedChanged(bool pressed);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_shown;
    QSize m_pictureSize{0, 0};
};
