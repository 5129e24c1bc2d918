#pragma once
// A frame drawn as the design draws one: an etched border whose top line
// runs through the middle of the caption, which interrupts it. Its controls
// are placed from its outer top left corner, so a control that starts below
// the caption's middle never meets the border.

#include <QGroupBox>

namespace velmora::ui {

class CaptionedFrame final : public QGroupBox {
    Q_OBJECT
public:
    explicit CaptionedFrame(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect borderRect() const;
    QRect captionRect() const;
};

}  // namespace velmora::ui
