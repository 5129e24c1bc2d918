#pragma once
// Keeps the keyboard focus on what the user can see. A control that the
// frames, panels and lists lying above it hide wholly is hidden itself, so
// Tab passes it by, typing never reaches it and a screen reader is not told
// it shows; one they hide only in part takes a click, the focus and the keys
// on its visible part, as stacked windows do. What opens takes the focus,
// and what closes gives it back to the control that had it, where that
// control still can take it.

#include <QPointer>
#include <QWidget>

#include <vector>

namespace velmora::ui {

class FocusGuard {
public:
    enum class Kind {
        Frame,  // takes the focus on its first control in tab order
        Panel,  // takes the focus itself; never counted as covered by a frame,
                // since the window keeps a panel's content clear of the frames
    };

    explicit FocusGuard(QWidget* window) : window_(window) {}
    // Layers are added from the top of the stacking order down.
    void addLayer(QWidget* layer, Kind kind);
    // Adds a control or a label. `layer` is the frame that holds it, the
    // panel it is, or nullptr for a control beneath every layer.
    void addControl(QWidget* control, QWidget* layer, int tabIndex);

    // Called before the window shows the model's new state, and after it.
    void beforeChange() { focusedBefore_ = window_->focusWidget(); }
    void afterChange();
    // Shows or hides a widget in between, as the model has it; a control
    // wholly covered stays hidden until uncovered (afterChange).
    void setShown(QWidget* widget, bool shown);

private:
    struct Layer {
        QWidget* widget;
        Kind kind;
        bool shown = false;
        QPointer<QWidget> giveBackTo;
    };
    struct Control {
        QWidget* widget;
        std::size_t layer;  // the index of its layer; layers_.size() beneath them all
        int tabIndex;
        Qt::FocusPolicy policy;
        bool wanted = true;  // shown as the model has it
    };

    bool isShown(const QWidget* widget) const { return widget->isVisibleTo(window_); }
    bool isLayer(const Control& control) const;
    bool whollyCovered(const Control& control) const;
    // One hidden with the focus in it lets go of the focus first: Qt would
    // pass it on by itself, as Tab does, and a text box reached that way
    // selects its whole text.
    void show(QWidget* widget, bool shown);
    bool canTakeFocus(const QWidget* widget) const;
    QWidget* firstFocus(std::size_t layer) const;
    QWidget* topmostFocus() const;
    QRect place(const QWidget* widget) const;

    QWidget* window_;
    std::vector<Layer> layers_;
    std::vector<Control> controls_;  // by layer, then by tab index
    QPointer<QWidget> focusedBefore_;
};

}  // namespace velmora::ui
