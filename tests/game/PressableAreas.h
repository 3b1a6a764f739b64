#pragma once

// Walks a drawn screen's element tree and checks every button against what the player sees: a shown button's
// touch area covers its picture, and a hidden one takes no touch (the tree hands touches to hidden elements that
// are still touchable, at the place of their last draw or, never drawn, at the top left corner).

#include "nxkit/core/Rect.h"
#include "nxkit/text/TextElement.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/View.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

/// What is wrong with one button: its place in the tree (class names from the root), the fault and the button.
struct PressableFault {
    std::string path;
    std::string fault;
    const Button* button = nullptr;
};

/// Marks every element under `element` as not drawn; the next frame's draw places those it draws.
inline void forgetDrawnPlaces(BaseElement* element)
{
    element->drawX = element->drawY = std::numeric_limits<float>::quiet_NaN();
    if (auto* view = dynamic_cast<View*>(element); view && view->getActiveChildView())
        forgetDrawnPlaces(view->getActiveChildView());
    for (int32_t i = 0; i < element->childrenCount(); ++i) {
        if (BaseElement* child = element->getChild(i))
            forgetDrawnPlaces(child);
    }
}

inline bool wasDrawn(const BaseElement* element)
{
    return !std::isnan(element->drawX);
}

/// The box around the pictures and texts (only the pictures without `texts`) drawn under the element (itself
/// included); false when none is.
inline bool pictureBounds(BaseElement* element, Rect& box, bool texts = true)
{
    if (!element->visible || !wasDrawn(element))
        return false;
    bool any = false;
    const bool paints = dynamic_cast<Image*>(element) || (texts && dynamic_cast<NX::TextElement*>(element));
    if (paints && element->width > 0.0f && element->height > 0.0f) {
        box = element->drawnScreenBox();
        any = true;
    }
    for (int32_t i = 0; i < element->childrenCount(); ++i) {
        BaseElement* child = element->getChild(i);
        Rect inner;
        if (!child || !pictureBounds(child, inner, texts))
            continue;
        if (!any) {
            box = inner;
        } else {
            const float right = std::max(box.x + box.width, inner.x + inner.width);
            const float bottom = std::max(box.y + box.height, inner.y + inner.height);
            box.x = std::min(box.x, inner.x);
            box.y = std::min(box.y, inner.y);
            box.width = right - box.x;
            box.height = bottom - box.y;
        }
        any = true;
    }
    return any;
}

inline std::string describe(const Rect& r)
{
    std::ostringstream text;
    text << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
    return text.str();
}

/// The faults of every button under `root`, drawn once since `forgetDrawnPlaces`. `shown` and `touchable` are what the
/// parents pass down.
inline void collectPressableFaults(BaseElement* element, const std::string& path, bool shown, bool touchable,
                                   std::vector<PressableFault>& faults)
{
    shown = shown && element->visible;
    touchable = touchable && element->hasFlag(BaseElement::FLAG_TOUCHABLE);
    const std::string here = path + "/" + element->className();
    if (auto* button = dynamic_cast<Button*>(element); button && touchable) {
        Rect picture;
        if (!shown) {
            faults.push_back({here, "hidden, yet it takes touches where it was drawn last", button});
        } else if (wasDrawn(button) && pictureBounds(button, picture)) {
            // a few pixels in from each edge: soft borders and a button's pulse are not the picture
            const float inset = 4.0f;
            const float left = picture.x + inset, right = picture.x + picture.width - inset;
            const float top = picture.y + inset, bottom = picture.y + picture.height - inset;
            const Vector probes[5] = {{left, top}, {right, top}, {left, bottom}, {right, bottom},
                                      {(left + right) / 2.0f, (top + bottom) / 2.0f}};
            for (const Vector& p : probes) {
                if (!button->isInTouchArea(true, p.x, p.y)) {
                    faults.push_back({here,
                                      "picture " + describe(picture) + " outside its touch area " +
                                          describe(button->drawnScreenBox()),
                                      button});
                    break;
                }
            }
        }
    }
    // a view with an open child view draws that one alone and hands it every touch
    if (auto* view = dynamic_cast<View*>(element); view && view->getActiveChildView()) {
        collectPressableFaults(view->getActiveChildView(), here, shown, touchable, faults);
        return;
    }
    for (int32_t i = 0; i < element->childrenCount(); ++i) {
        if (BaseElement* child = element->getChild(i))
            collectPressableFaults(child, here, shown, touchable, faults);
    }
}

inline std::vector<PressableFault> pressableFaults(BaseElement* root)
{
    std::vector<PressableFault> faults;
    collectPressableFaults(root, "", true, true, faults);
    return faults;
}

inline std::ostream& operator<<(std::ostream& out, const PressableFault& f)
{
    return out << f.path << ": " << f.fault;
}
