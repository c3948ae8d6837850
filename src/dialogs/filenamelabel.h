#pragma once

#include <QLabel>

// A picture's file name beside its "..." button. A name too long for its place is drawn
// shortened in the middle, where names differ least, and shown whole in its tooltip;
// text() stays the whole name.
class FileNameLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // What fits: the name, or its ends around "…".
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};
