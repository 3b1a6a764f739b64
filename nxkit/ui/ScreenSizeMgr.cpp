/*
 * Turns the drawable size, insets and design size into a scale and three anchor rectangles, then
 * moves the attached elements to match. Sizes and insets are stored first; setSafeAreaMode and
 * setDrawableSize run relayout, which computes, re-applies the attachments and calls the listeners
 * in that order. A registry shared by the whole process holds the anchors, home positions,
 * attachments and listeners, keyed by element pointer. Elements must therefore be detached before
 * they are freed, or the next layout would write through a dead pointer.
 */
#include "nxkit/ui/ScreenSizeMgr.h"

#include "nxkit/ui/BaseElement.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct ListenerEntry {
    ScreenSizeMgr::Listener* listener = nullptr;
    /// Tells a registration apart from a later one for an element at the same address.
    uint64_t serial = 0;
};

// the anchors the layout sets: screen, safe area and design
constexpr int32_t kAnchorCount = ScreenSizeMgr::ANCHOR_DESIGN + 1;

struct Registry {
    std::map<int32_t, Vector> anchorSizes;
    // by anchor id, once laid out: the level's elements read the screen's corners every frame
    ScreenSizeMgr::AnchorRect anchorRects[kAnchorCount]{};
    bool laidOut = false;
    std::map<BaseElement*, Vector> homePositions;
    std::map<BaseElement*, std::map<int32_t, int32_t>> attachments;
    std::map<BaseElement*, ListenerEntry> listeners;
    uint64_t nextSerial = 1;
    std::mutex mutex;
};

// Never destroyed: elements still detach themselves while the process exits.
Registry& registry()
{
    static Registry* instance = new Registry();
    return *instance;
}

const int32_t kAlignmentBits = 0x3f;

} // namespace

void ScreenSizeMgr::setScreenSize(float width, float height)
{
    // Nothing is laid out here: scales and anchors keep their old values until setSafeAreaMode or
    // setDrawableSize runs.
    designWidth = width;
    designHeight = height;
}

void ScreenSizeMgr::setSafeAreaMode(int32_t mode)
{
    safeAreaMode = mode;
    drawableWidth = availableWidth;
    drawableHeight = availableHeight;
    relayout();
}

void ScreenSizeMgr::setDrawableSize(int32_t width, int32_t height)
{
    drawableWidth = static_cast<float>(width);
    drawableHeight = static_cast<float>(height);
    availableWidth = drawableWidth - viewportX;
    availableHeight = drawableHeight - viewportY;
    relayout();
}

void ScreenSizeMgr::setSafeAreaInsets(float top, float bottom, float left, float right)
{
    insetTop = top;
    insetBottom = bottom;
    insetLeft = left;
    insetRight = right;
}

Vector ScreenSizeMgr::getAnchorSize(int32_t id)
{
    const auto& sizes = registry().anchorSizes;
    auto it = sizes.find(id);
    return it == sizes.end() ? Vector{} : it->second;
}

ScreenSizeMgr::AnchorRect ScreenSizeMgr::getRectDifference(int32_t a, int32_t b)
{
    const Registry& r = registry();
    const auto known = [](int32_t id) { return id >= 0 && id < kAnchorCount; };
    // The range check guards the array index; before the first layout the result is zeros, so
    // attached elements stay at their home positions.
    if (!r.laidOut || !known(a) || !known(b))
        return AnchorRect{};
    const AnchorRect& ra = r.anchorRects[a];
    const AnchorRect& rb = r.anchorRects[b];
    return AnchorRect{std::fabs(ra.top - rb.top), std::fabs(ra.bottom - rb.bottom), std::fabs(ra.left - rb.left),
                      std::fabs(ra.right - rb.right)};
}

ScreenSizeMgr::Corners ScreenSizeMgr::getScreenCorners()
{
    const AnchorRect d = getRectDifference(ANCHOR_SCREEN, ANCHOR_DESIGN);
    // Design coordinates start at the design area's top left, so margins outside it are negative.
    // With a design of 320 by 480 and margins of 70 above and 50 below, the corners are (0, -70)
    // and (320, 530).
    return Corners{Vector{-d.left, -d.top}, Vector{designWidth + d.right, designHeight + d.bottom}};
}

Vector ScreenSizeMgr::getScreenTopLeft()
{
    return getScreenCorners().topLeft;
}

Vector ScreenSizeMgr::getScreenTopRight()
{
    const AnchorRect d = getRectDifference(ANCHOR_SCREEN, ANCHOR_DESIGN);
    return Vector{designWidth + d.right, -d.top};
}

Vector ScreenSizeMgr::getScreenBottomLeft()
{
    const AnchorRect d = getRectDifference(ANCHOR_SCREEN, ANCHOR_DESIGN);
    return Vector{-d.left, designHeight + d.bottom};
}

Vector ScreenSizeMgr::getScreenBottomRight()
{
    return getScreenCorners().bottomRight;
}

void ScreenSizeMgr::attachElement(BaseElement* element, int32_t flags, int32_t anchorId)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Recorded once per element. A later attachment would otherwise take the already shifted
    // position as home and add the margin twice.
    if ((flags & kAlignmentBits) != 0 && r.homePositions.find(element) == r.homePositions.end())
        r.homePositions[element] = Vector{element->x, element->y};
    r.attachments[element][anchorId] = flags;
    applyAttachment(element, flags, anchorId);
}

void ScreenSizeMgr::addListener(BaseElement* element, Listener* listener)
{
    Registry& r = registry();
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        if (r.listeners.find(element) == r.listeners.end())
            r.listeners[element] = ListenerEntry{listener, r.nextSerial++};
    }
    // Called unlocked, so a listener that frees or attaches elements cannot deadlock.
    listener->onScreenSizeChanged(element);
}

void ScreenSizeMgr::detachElement(BaseElement* element)
{
    Registry& r = registry();
    Listener* listener = nullptr;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        r.homePositions.erase(element);
        r.attachments.erase(element);
        auto it = r.listeners.find(element);
        if (it != r.listeners.end()) {
            listener = it->second.listener;
            r.listeners.erase(it);
        }
    }
    // Called after the entry is gone and the lock is released, so the listener may delete itself
    // or call back into the registry.
    if (listener)
        listener->onDetached(element);
}

void ScreenSizeMgr::update(float delta)
{
    (void)delta;
}

// Example in fit mode: 640 by 1200 pixels available, insets of 80 at the top and 40 at the bottom,
// design 320 by 480. The safe area is 640 by 1080, the axis scales are 2 and 2.25, and the
// smaller, 2, is used. The full area is then 320 by 600 units.
void ScreenSizeMgr::computeLayout()
{
    const float safeWidth = availableWidth - (insetLeft + insetRight);
    const float safeHeight = availableHeight - (insetTop + insetBottom);
    scaleX = safeWidth / designWidth;
    scaleY = safeHeight / designHeight;
    inverseScaleX = designWidth / safeWidth;
    inverseScaleY = designHeight / safeHeight;
    if (safeAreaMode == SAFE_AREA_FIT || safeAreaMode == SAFE_AREA_FILL) {
        const bool fit = safeAreaMode == SAFE_AREA_FIT;
        const float scale = fit ? std::min(scaleX, scaleY) : std::max(scaleX, scaleY);
        // The larger inverse belongs to the smaller scale, so picking the opposite extreme keeps
        // the inverse matched to the scale.
        const float inverse = fit ? std::max(inverseScaleX, inverseScaleY) : std::min(inverseScaleX, inverseScaleY);
        scaleX = scaleY = scale;
        inverseScaleX = inverseScaleY = inverse;
    }
    // Half of what the safe area has beyond the design: in the example (540 - 480) / 2 = 30
    // vertically and 0 horizontally. Stretch mode leaves 0 on both axes.
    offsetX = (safeWidth / scaleX - designWidth) * 0.5f;
    offsetY = (safeHeight / scaleY - designHeight) * 0.5f;
    fullWidth = availableWidth / scaleX;
    fullHeight = availableHeight / scaleY;

    Registry& r = registry();
    r.anchorSizes[ANCHOR_SCREEN] = Vector{fullWidth, fullHeight};
    r.anchorRects[ANCHOR_SCREEN] = AnchorRect{};
    r.anchorSizes[ANCHOR_SAFE_AREA] = Vector{safeWidth / scaleX, safeHeight / scaleY};
    const AnchorRect safe{insetTop / scaleY, insetBottom / scaleY, insetLeft / scaleX, insetRight / scaleX};
    r.anchorRects[ANCHOR_SAFE_AREA] = safe;
    r.anchorSizes[ANCHOR_DESIGN] = Vector{designWidth, designHeight};
    // In the example the safe area begins 40 units down and the margin adds 30, so the design's
    // top is at 70; its bottom margin is 20 + 30 = 50.
    r.anchorRects[ANCHOR_DESIGN] =
        AnchorRect{safe.top + offsetY, safe.bottom + offsetY, safe.left + offsetX, safe.right + offsetX};
    r.laidOut = true;
}

// attachElement calls this with the registry's mutex held, and that mutex cannot be locked twice
// by one thread, so nothing called from here may lock it.
void ScreenSizeMgr::applyAttachment(BaseElement* element, int32_t flags, int32_t anchorId)
{
    const AnchorRect d = getRectDifference(ANCHOR_DESIGN, anchorId);
    const Vector size = getAnchorSize(anchorId);
    const auto& homes = registry().homePositions;
    auto home = homes.find(element);
    const Vector origin = home == homes.end() ? Vector{} : home->second;

    if (flags & BaseElement::LEFT)
        element->x = origin.x - d.left;
    else if (flags & BaseElement::RIGHT)
        element->x = origin.x + d.right;
    else if (flags & BaseElement::HCENTER)
        element->x = origin.x + (d.right - d.left) * 0.5f;

    // Computed from the home position, so repeated layouts do not add up. With margins of 70 and
    // 50, a home y of 10 becomes -60 for TOP, 60 for BOTTOM and 0 for VCENTER. TOP wins over
    // BOTTOM, and BOTTOM over VCENTER.
    if (flags & BaseElement::TOP)
        element->y = origin.y - d.top;
    else if (flags & BaseElement::BOTTOM)
        element->y = origin.y + d.bottom;
    else if (flags & BaseElement::VCENTER)
        element->y = origin.y + (d.bottom - d.top) * 0.5f;

    if (flags & ATTACH_ANCHOR_WIDTH)
        element->width = size.x;
    if (flags & ATTACH_ANCHOR_HEIGHT)
        element->height = size.y;
    if (flags & ATTACH_SCALE_X_TO_SCREEN)
        element->scaleX = fullWidth / designWidth;
    if (flags & ATTACH_SCALE_Y_TO_SCREEN)
        element->scaleY = fullHeight / designHeight;
    // Comes after the anchor size is applied, so the division uses the new width, and it replaces
    // a scale set by ATTACH_SCALE_X_TO_SCREEN. The width must not be zero.
    if (flags & ATTACH_STRETCH_X)
        element->scaleX = fullWidth / element->width;
    if (flags & ATTACH_STRETCH_Y)
        element->scaleY = fullHeight / element->height;
}

void ScreenSizeMgr::reapplyAttachments()
{
    // Applying writes element fields only; no element code runs here.
    for (const auto& [element, anchors] : registry().attachments) {
        // Anchors are visited by rising id, so where two attachments set the same field, the
        // higher id wins.
        for (const auto& [anchorId, flags] : anchors)
            applyAttachment(element, flags, anchorId);
    }
}

void ScreenSizeMgr::notifyListeners()
{
    // A listener may free elements (detaching them and their listeners), so
    // walk a snapshot and call only registrations that are still in place.
    Registry& r = registry();
    std::vector<std::pair<BaseElement*, uint64_t>> pending;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        pending.reserve(r.listeners.size());
        for (const auto& [element, entry] : r.listeners)
            pending.emplace_back(element, entry.serial);
    }
    for (const auto& [element, serial] : pending) {
        Listener* listener = nullptr;
        {
            std::lock_guard<std::mutex> lock(r.mutex);
            auto it = r.listeners.find(element);
            // A registration with another serial was made during this walk and has already had its
            // call from addListener.
            if (it != r.listeners.end() && it->second.serial == serial)
                listener = it->second.listener;
        }
        if (listener)
            listener->onScreenSizeChanged(element);
    }
}

void ScreenSizeMgr::relayout()
{
    computeLayout();
    // Elements are moved before the listeners run, so a listener sees its element in the new
    // layout.
    reapplyAttachments();
    notifyListeners();
}
