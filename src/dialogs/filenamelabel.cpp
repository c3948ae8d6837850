/*
 * Draws the label's text shortened in the middle to the width of its contents rectangle. Only when
 * that shortens it does hovering show the whole text as a tooltip.
 */
#include "filenamelabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

QString FileNameLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void FileNameLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}

bool FileNameLabel::event(QEvent *event)
{
    // A name that fits needs no tooltip, so that case and every other event go to QLabel.
    if (event->type() == QEvent::ToolTip && shownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}
