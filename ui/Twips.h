#pragma once
// Layout units: 15 twips make one device-independent pixel, so the designed
// layout keeps its proportions under Qt's scaling on high-density screens.

#include "app/Controls.h"

#include <QRect>

namespace velmora::ui {

inline int toPixels(int twips) { return (twips + 7) / 15; }
inline int toTwips(int pixels) { return pixels * 15; }
inline QRect toPixels(const TwipRect& rect)
{
    return {toPixels(rect.left), toPixels(rect.top), toPixels(rect.width), toPixels(rect.height)};
}

}  // namespace velmora::ui
