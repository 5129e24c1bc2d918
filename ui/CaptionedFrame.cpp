#include "CaptionedFrame.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace velmora::ui {

CaptionedFrame::CaptionedFrame(QWidget* parent) : QGroupBox(parent)
{
    // The frame's whole rectangle, above the border too, is in the face
    // colour of buttons, as the design's frames are.
    setAutoFillBackground(true);
    QPalette shades = palette();
    shades.setColor(QPalette::Window, shades.color(QPalette::Button));
    setPalette(shades);
}

QRect CaptionedFrame::borderRect() const
{
    const int middle = fontMetrics().height() / 2;
    return rect().adjusted(0, middle, 0, 0);
}

// About one character in from the left edge. The caption's own padding
// spaces keep the border off its words.
QRect CaptionedFrame::captionRect() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.averageCharWidth(), 0, metrics.horizontalAdvance(title()), metrics.height()};
}

void CaptionedFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    qDrawShadeRect(&painter, borderRect(), palette(), true, 1, 0);
    const QRect caption = captionRect();
    painter.fillRect(caption, palette().window());
    style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}

}  // namespace velmora::ui
