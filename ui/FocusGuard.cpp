/*
 * Works out, after each change of the window, which controls show and which widget holds the
 * keyboard focus. Setup adds the layers from the top down and then the controls, because a control
 * stores its layer as an index. For a change, beforeChange notes the focused widget, setShown
 * records what is wanted, and afterChange hides what is covered and then moves the focus. The
 * shown flag and giveBackTo of a layer carry over from one change to the next.
 */
#include "FocusGuard.h"

#include <QRegion>

#include <algorithm>

namespace velmora::ui {

namespace {

bool holds(const QWidget* layer, const QWidget* widget)
{
    return widget && (widget == layer || layer->isAncestorOf(widget));
}

}  // namespace

void FocusGuard::addLayer(QWidget* layer, Kind kind) { layers_.push_back({layer, kind, false, {}}); }

// The layer must be added already: one not found, like nullptr, gets the index layers_.size(),
// beneath them all. The policy is read now, before afterChange can replace it with NoFocus.
void FocusGuard::addControl(QWidget* control, QWidget* layer, int tabIndex)
{
    std::size_t index = 0;
    while (index < layers_.size() && layers_[index].widget != layer)
        ++index;
    const Control added{control, index, tabIndex, control->focusPolicy()};
    // upper_bound puts a control after those with the same layer and tab index, so equals keep the
    // order they were added in.
    auto at = std::upper_bound(controls_.begin(), controls_.end(), added, [](const Control& a, const Control& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.tabIndex < b.tabIndex;
    });
    controls_.insert(at, added);
}

QRect FocusGuard::place(const QWidget* widget) const
{
    return {widget->mapTo(window_, QPoint(0, 0)), widget->size()};
}

bool FocusGuard::isLayer(const Control& control) const
{
    return control.layer < layers_.size() && layers_[control.layer].widget == control.widget;
}

// A 100 by 20 control counts as covered once shown layers above hide its inner 96 by 16; one at
// most 4 pixels wide or high always does.
bool FocusGuard::whollyCovered(const Control& control) const
{
    const bool isPanel = isLayer(control) && layers_[control.layer].kind == Kind::Panel;
    // What shows of the control beside its border, once the layers above are
    // taken away: a border alone shows nothing of it.
    QRegion visible(place(control.widget).adjusted(2, 2, -2, -2));
    for (std::size_t above = 0; above < control.layer && !visible.isEmpty(); ++above) {
        const Layer& layer = layers_[above];
        if (!isShown(layer.widget) || (isPanel && layer.kind == Kind::Frame))
            continue;
        visible -= place(layer.widget);
    }
    return visible.isEmpty();
}

bool FocusGuard::canTakeFocus(const QWidget* widget) const
{
    return widget && isShown(widget) && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
}

QWidget* FocusGuard::firstFocus(std::size_t layer) const
{
    if (layer < layers_.size() && layers_[layer].kind == Kind::Panel)
        return canTakeFocus(layers_[layer].widget) ? layers_[layer].widget : nullptr;
    for (const Control& control : controls_)
        if (control.layer == layer && canTakeFocus(control.widget))
            return control.widget;
    return nullptr;
}

// The first control of the topmost layer shown that can take the focus, or
// else the first control beneath them all.
QWidget* FocusGuard::topmostFocus() const
{
    for (std::size_t layer = 0; layer <= layers_.size(); ++layer)
        if (layer == layers_.size() || isShown(layers_[layer].widget))
            if (QWidget* first = firstFocus(layer))
                return first;
    return nullptr;
}

void FocusGuard::show(QWidget* widget, bool shown)
{
    if (!shown && widget->isVisible())
        if (QWidget* focused = window_->focusWidget(); holds(widget, focused))
            focused->clearFocus();
    widget->setVisible(shown);
}

void FocusGuard::setShown(QWidget* widget, bool shown)
{
    for (Control& control : controls_) {
        if (control.widget == widget && !isLayer(control)) {
            control.wanted = shown;
            if (!shown)
                show(widget, false);
            return;  // shown, if uncovered, once every layer is in place
        }
    }
    show(widget, shown);
}

void FocusGuard::afterChange()
{
    // Controls come first, since firstFocus below relies on their final visibility and policy. A
    // covered panel stays visible and only loses its focus policy.
    for (const Control& control : controls_) {
        const bool covered = control.wanted && whollyCovered(control);
        if (isLayer(control))
            control.widget->setFocusPolicy(covered ? Qt::NoFocus : control.policy);
        else
            show(control.widget, control.wanted && !covered);
    }

    // A layer that closes with the focus in it gives the focus back.
    QWidget* const focused = focusedBefore_;
    bool focusClosed = false;
    QPointer<QWidget> giveBack;
    // layer.shown still tells the state after the previous change. If several closed layers held
    // the focus, the lowest one's giveBackTo wins.
    for (const Layer& layer : layers_) {
        if (layer.shown && !isShown(layer.widget) && holds(layer.widget, focused)) {
            focusClosed = true;
            giveBack = layer.giveBackTo;
        }
    }
    // The topmost layer that opens takes it, and gives it back in turn.
    QWidget* take = nullptr;
    for (std::size_t index = 0; index < layers_.size(); ++index) {
        Layer& layer = layers_[index];
        const bool shown = isShown(layer.widget);
        if (shown && !layer.shown) {
            // When one layer closes as another opens, the new one inherits the giveBackTo of the
            // old, whose focused widget is now hidden.
            layer.giveBackTo = focusClosed ? giveBack.data() : focused;
            if (!take)
                take = firstFocus(index);
        }
        layer.shown = shown;
    }

    QWidget* target = take;
    if (!target && focusClosed)
        target = canTakeFocus(giveBack) ? giveBack.data() : topmostFocus();
    if (!target && !canTakeFocus(window_->focusWidget()))
        target = topmostFocus();
    if (target && target != window_->focusWidget())
        target->setFocus(Qt::OtherFocusReason);
}

}  // namespace velmora::ui
