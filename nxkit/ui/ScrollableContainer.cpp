/*
 * Scrolls one content element by changing its x and y, which lie between viewport size minus
 * content size and 0 when the content is the larger. A touch down is held back for a moment, drag
 * moves become capped steps applied through moveBy, and a release leaves either a velocity or an
 * animated move to a stop point. update carries that motion on frame by frame. The touch handlers
 * and update share touchState, velocity, flickTimer and targetPoint, so code that places the
 * content directly must also end the motion. Child calls reach the content, hence the explicit
 * BaseElement calls wherever the container's own behaviour is wanted.
 */
#include "nxkit/ui/ScrollableContainer.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/MathHelpers.h"
#include "nxkit/core/Shared.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/ScrollableContainerDelegate.h"
#include "nxkit/ui/TransformStack.h"
#include "nxkit/ui/WidgetHooks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Marks touchStart and snapVelocityThreshold as unset. NaN compares unequal even to itself, so it
// has to be tested with std::isnan.
constexpr float kScrollableContainerNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kScrollableContainerEpsilon = 1.1920929e-7f;
constexpr float kRadiansToDegrees = 57.29577951308232f;
/// Distances start here when looking for the nearest point.
constexpr float kFarAway = 9999999.0f;
/// Touch record that hits nothing; its up releases pressed buttons without a click.
constexpr NX::Touch kInvalidTouch{-1, -1.0f, -1.0f};
constexpr int8_t kTopLeft = BaseElement::LEFT | BaseElement::TOP;

float length(Vector v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

bool isZero(Vector v)
{
    return v.x == 0.0f && v.y == 0.0f;
}

// A zero vector is accepted: atan2(0, 0) is 0, so it has the same heading as a vector along
// positive x. A vector (0, 5) gives 90 degrees before normalizing.
float directionDegrees(float dx, float dy)
{
    return normalizeAngle(std::atan2(dy, dx) * kRadiansToDegrees);
}

/// Overlap of two rectangles, touching edges included.
bool overlaps(const Rect& a, const Rect& b)
{
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// Keeps the sign of the step: with a limit of 70, -90 becomes -70 and 30 stays 30. The limit must
// not be negative.
float clampStep(float step, float limit)
{
    return std::max(-limit, std::min(step, limit));
}

} // namespace

ScrollableContainer* ScrollableContainer::alloc()
{
    return new ScrollableContainer();
}

ScrollableContainer* ScrollableContainer::init()
{
    return this;
}

// Returns nullptr when the base init fails or there is no content. The bounce flags, dragThreshold
// and overscrollLimit are not set here, so they keep their member defaults until the caller
// changes them.
ScrollableContainer* ScrollableContainer::initWithViewSize(BaseElement* newContent, float viewWidth, float viewHeight)
{
    if (!BaseElement::init())
        return nullptr;
    if (!newContent) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Scrollable container without content");
        return nullptr;
    }
    const float unit = WidgetHooks::getDisplayUnit();
    overscrollResistance = 2.0f;
    inertiaFactor = 50.0f;
    flickWindow = 0.1f;
    dragFactor = 1.0f;
    // The touch distances scale with the display unit: a unit of 100 gives a slop of 7 and a
    // largest drag step of 70.
    tapSlop = Vector{unit * 0.07f, unit * 0.07f};
    maxDragStep = unit * 0.7f;
    touchDelay = 0.1f;
    resetOnShow = true;
    // Until a threshold is set, a release with deferredSnapping off snaps to the nearest point in
    // any direction, however fast the drag was.
    snapVelocityThreshold = Vector{kScrollableContainerNaN, kScrollableContainerNaN};
    lastTouch = Vector{kNoTouch, kNoTouch};
    targetPoint = -1;
    lastPoint = -1;
    delayedDownTouch = kInvalidTouch;
    points.clear();
    content = newContent;
    content->parentAnchor = kTopLeft;
    // Must be the base version: the container's own addChildWithIndex would add the content to
    // itself.
    BaseElement::addChildWithIndex(content, 0);
    setSize(viewWidth, viewHeight);
    setFlag(FLAG_TOUCH_HANDLERS, true);
    return this;
}

ScrollableContainer* ScrollableContainer::initWithSizes(float viewWidth, float viewHeight, float contentWidth,
                                                        float contentHeight)
{
    BaseElement* plain = BaseElement::create();
    plain->setSize(contentWidth, contentHeight);
    return initWithViewSize(plain, viewWidth, viewHeight);
}

// Children of the container are the content's children.

void ScrollableContainer::addChildWithIndex(BaseElement* child, int32_t index)
{
    if (!child)
        return;
    // Replaces the anchor the caller gave the child, as addChild does too.
    child->parentAnchor = kTopLeft;
    content->addChildWithIndex(child, index);
}

int32_t ScrollableContainer::addChild(BaseElement* child)
{
    if (!child)
        return -1;
    child->parentAnchor = kTopLeft;
    return content->addChild(child);
}

void ScrollableContainer::removeChildWithIndex(int32_t index)
{
    content->removeChildWithIndex(index);
}

void ScrollableContainer::removeChild(BaseElement* child)
{
    content->removeChild(child);
}

void ScrollableContainer::removeAllChildren()
{
    // the content itself stays child 0
    content->removeAllChildren();
}

BaseElement* ScrollableContainer::getChild(int32_t index)
{
    return content->getChild(index);
}

int32_t ScrollableContainer::childrenCount()
{
    return content->childrenCount();
}

BaseElement* ScrollableContainer::getChildWithName(const ZString* childName)
{
    return content->getChildWithName(childName);
}

// Stop points.

void ScrollableContainer::setPointsCapacity(int32_t n)
{
    points.clear();
    // A negative n would turn into a huge size_t and make reserve throw, so it counts as 0.
    points.reserve(static_cast<size_t>(std::max(n, 0)));
}

// Points are stored negated so that they compare directly with content->x and content->y. On an
// empty list, setPoint(2, 100, 0) makes three points and stores (-100, 0) in the last; the default
// entries at 0 and 1 count as points too.
void ScrollableContainer::setPoint(int32_t i, float px, float py)
{
    if (i < 0) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Stop point %1 ignored", i);
        return;
    }
    if (static_cast<size_t>(i) >= points.size())
        points.resize(static_cast<size_t>(i) + 1);
    points[static_cast<size_t>(i)] = Vector{-px, -py};
}

int32_t ScrollableContainer::addPoint(float px, float py)
{
    const int32_t index = getPointCount();
    setPoint(index, px, py);
    return index;
}

int32_t ScrollableContainer::getPointCount()
{
    return static_cast<int32_t>(points.size());
}

// The result has the opposite sign to what addPoint took: a point added as (100, 50) comes back as
// (-100, -50).
Vector ScrollableContainer::getPoint(int32_t i)
{
    if (i < 0 || i >= getPointCount())
        return Vector{0.0f, 0.0f};
    return points[static_cast<size_t>(i)];
}

// Position.

Vector ScrollableContainer::getScrollPosition()
{
    return Vector{-content->x, -content->y};
}

// Writes the position without the limits of moveBy and without telling the delegate. The velocity
// and the animated move are cleared, or the next update would carry the content away from the new
// position.
void ScrollableContainer::setScrollPosition(float px, float py)
{
    velocity = Vector{0.0f, 0.0f};
    content->x = -px;
    content->y = -py;
    stopAnimatedMove();
}

// Content 300 wide in a viewport 100 wide can scroll by 200. The result is negative on an axis
// where the content is smaller than the viewport.
Vector ScrollableContainer::getMaxScroll()
{
    return Vector{content->width - width, content->height - height};
}

// Leaves velocity and lastPoint alone. A targetPoint of -1 is also what lets deferred snapping
// choose a point again in advanceAnimatedMove.
void ScrollableContainer::stopAnimatedMove()
{
    movingToPoint = false;
    targetPoint = -1;
}

void ScrollableContainer::announceTarget()
{
    if (delegate)
        delegate->scrollTargetChanged(this, targetPoint);
}

void ScrollableContainer::announceReached(int32_t point)
{
    if (delegate)
        delegate->scrollReachedPoint(this, point);
}

void ScrollableContainer::placeAtPoint(int32_t i)
{
    if (i < 0 || i >= getPointCount()) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "No stop point %1 to place at", i);
        return;
    }
    velocity = Vector{0.0f, 0.0f};
    content->x = points[static_cast<size_t>(i)].x;
    content->y = points[static_cast<size_t>(i)].y;
    // All state is settled before the delegate hears of it, so a new scroll started from the
    // callback is not overwritten here. With lastPoint set to i, a following scrollToPoint(i)
    // announces no new target.
    stopAnimatedMove();
    lastPoint = i;
    announceReached(i);
}

void ScrollableContainer::scrollToPoint(int32_t i, float speedFactor)
{
    if (points.empty())
        return;
    movingToPoint = true;
    approachSpeedFactor = speedFactor;
    // An index outside the list goes to the nearest end: with three points, 7 becomes 2 and -4
    // becomes 0.
    targetPoint = std::max(0, std::min(i, getPointCount() - 1));
    if (targetPoint != lastPoint)
        announceTarget();
    lastPoint = targetPoint;
}

// Returns the movement left after clamping. With a viewport of 100, content of 300 and no bounce,
// x = -190 moved by -30 stops at -200 and the result is -10.
Vector ScrollableContainer::moveBy(float dx, float dy)
{
    float nx = content->x + dx;
    float ny = content->y + dy;
    const float minX = width - content->width;
    const float minY = height - content->height;
    // The clamp to 0 comes last, so content smaller than the viewport, whose minX is positive,
    // stays at 0. With bounce on, a limit of 40 widens the range -200..0 to -240..40, and a limit
    // of 0 leaves it open.
    if (!bounceX)
        nx = std::min(std::max(nx, minX), 0.0f);
    else if (overscrollLimit.x > 0.0f)
        nx = std::min(std::max(nx, minX - overscrollLimit.x), overscrollLimit.x);
    if (!bounceY)
        ny = std::min(std::max(ny, minY), 0.0f);
    else if (overscrollLimit.y > 0.0f)
        ny = std::min(std::max(ny, minY - overscrollLimit.y), overscrollLimit.y);
    // Applied after the edge and overscroll limits, so the bounds have the last word even where
    // bouncing would allow more.
    if (boundsEnabled) {
        nx = std::max(std::min(nx, bounds[2]), bounds[0]);
        ny = std::max(std::min(ny, bounds[3]), bounds[1]);
    }
    const Vector moved{nx - content->x, ny - content->y};
    content->x = nx;
    content->y = ny;
    return moved;
}

// Splits the speed between the axes so that the content travels in a straight line: for a distance
// of (30, 40) and a speed of 100, x gets 60 and y gets 80. The velocity is zeroed so that inertia
// does not add to the same movement.
void ScrollableContainer::moveTowards(float tx, float ty, float delta, float approachSpeed)
{
    const Vector d{tx - content->x, ty - content->y};
    const float distance = length(d);
    if (distance <= kScrollableContainerEpsilon) {
        // Too close to give a direction: arrive, or the move would never end.
        content->x = tx;
        content->y = ty;
    } else {
        approachValue(&content->x, tx, std::fabs(d.x / distance) * approachSpeed, delta);
        approachValue(&content->y, ty, std::fabs(d.y / distance) * approachSpeed, delta);
    }
    velocity = Vector{0.0f, 0.0f};
}

void ScrollableContainer::flick(float vx, float vy)
{
    // Set before the selection, because selectTargetPoint clears it again when no point qualifies.
    // In that case velocity is untouched and inertia carries the content on.
    movingToPoint = true;
    targetPoint = -1;
    selectTargetPoint(vx, vy);
}

int32_t ScrollableContainer::nearestPoint(Vector from, float vx, float vy)
{
    const bool moving = vx != 0.0f || vy != 0.0f;
    const float heading = directionDegrees(vx, vy);
    const float minX = width - content->width;
    const float minY = height - content->height;
    int32_t best = -1;
    float bestDistance = kFarAway;
    for (int32_t i = 0; i < getPointCount(); ++i) {
        const Vector p = points[static_cast<size_t>(i)];
        // Points the content cannot rest on are passed over. Where the content is smaller than the
        // viewport on either axis, the minimum is above 0 and no point passes.
        if (p.x < minX || p.x > 0.0f || p.y < minY || p.y > 0.0f)
            continue;
        const Vector d{p.x - from.x, p.y - from.y};
        if (moving && std::fabs(directionDegrees(d.x, d.y) - heading) > 90.0f)
            continue;
        const float distance = length(d);
        // The strict comparison keeps the lower index when two points are equally near.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void ScrollableContainer::selectTargetPoint(float vx, float vy)
{
    const Vector from{content->x, content->y};
    int32_t chosen = nearestPoint(from, vx, vy);
    // Nothing lies in the direction of the fling, so the search is repeated without a direction.
    // The zeroed velocity also enters the choice of speed below.
    if (chosen < 0 && (vx != 0.0f || vy != 0.0f)) {
        vx = 0.0f;
        vy = 0.0f;
        chosen = nearestPoint(from, vx, vy);
    }
    if (chosen < 0) {
        targetPoint = -1;
        // Forgetting the last point makes the next chosen one be announced, even if it is the same
        // as before.
        lastPoint = -1;
        movingToPoint = false;
        return;
    }
    targetPoint = chosen;
    if (targetPoint != lastPoint)
        announceTarget();
    const Vector p = points[static_cast<size_t>(chosen)];
    const float toPoint = directionDegrees(p.x - from.x, p.y - from.y);
    // The factor scales the speed in advanceAnimatedMove. In the second branch a velocity of 1500
    // gives 3, and 500 or less gives 1.
    if (normalizeAngle(directionDegrees(vx, vy) - toPoint) >= 90.0f)
        approachSpeedFactor = 0.5f;
    else
        approachSpeedFactor = std::max(length(Vector{vx, vy}) / 500.0f, 1.0f);
    lastPoint = targetPoint;
}

// Touches.

void ScrollableContainer::cancelChildTouches()
{
    stopAnimatedMove();
    // A touch down still waiting is dropped here. With a touchDelay set, clearing the delivered
    // flag also stops later moves and the up from being passed to the children.
    delayedDownTimer = 0.0f;
    delayedDownDelivered = false;
    // the children that took the held-back touch let go of it without a click
    if (childrenHoldTouch)
        BaseElement::onTouchCancel(delayedDownTouch);
    childrenHoldTouch = false;
    // Goes to the base class because the container's own onTouchUp would end the drag that is in
    // progress.
    BaseElement::onTouchUp(kInvalidTouch);
}

bool ScrollableContainer::onTouchDown(const NX::Touch& touch)
{
    if (!containsPoint(touch.x, touch.y))
        return false;
    touchStart = Vector{touch.x, touch.y};
    // Each gesture measures its own drag against the tap slop.
    totalDrag = Vector{0.0f, 0.0f};
    childrenHoldTouch = false;
    // With a delay the down waits until update delivers it, a quick release sends it, or a drag
    // past the slop drops it. Without one the children see it at once, and if they take it and
    // yieldDownToChildren is set, touchState is not raised and the container does not start a
    // drag.
    if (touchDelay != 0.0f) {
        delayedDownTimer = touchDelay;
        delayedDownTouch = touch;
        delayedDownDelivered = false;
    } else if (BaseElement::onTouchDown(touch) && yieldDownToChildren) {
        return true;
    }
    touchState = 1;
    lastTouch = Vector{touch.x, touch.y};
    return true;
}

bool ScrollableContainer::onTouchMove(const NX::Touch& touch)
{
    if (!std::isnan(touchStart.x) || !std::isnan(touchStart.y)) {
        // Moves inside the threshold on both axes leave lastTouch at the touch down, so the first
        // accepted step covers the whole distance so far. A threshold of 0 lets the first move
        // through.
        if (std::fabs(touch.x - touchStart.x) < dragThreshold.x && std::fabs(touch.y - touchStart.y) < dragThreshold.y)
            return false;
        // Once the threshold is passed, coming back near the start does not block the drag again.
        touchStart = Vector{kScrollableContainerNaN, kScrollableContainerNaN};
    }
    if (noDelayInForce() && BaseElement::onTouchMove(touch) && yieldMoveToChildren)
        return true;
    const bool inside =
        touch.x >= drawX && touch.x < drawX + width && touch.y >= drawY && touch.y < drawY + height;
    if (!hasLastTouch() && !inside)
        return false;
    if (touchState == 0 || dragLocked)
        return false;
    touchState = 2;
    if (!hasLastTouch())
        return false;
    Vector step{(touch.x - lastTouch.x) * dragFactor, (touch.y - lastTouch.y) * dragFactor};
    lastTouch = Vector{touch.x, touch.y};
    // lastTouch has already advanced, so movement beyond the cap is lost, not caught up: with a
    // cap of 70, a jump of 100 moves the content 70.
    step = Vector{clampStep(step.x, maxDragStep), clampStep(step.y, maxDragStep)};
    // A signed sum, so 5 forward and 5 back count as 0. It is taken before the axes that cannot
    // scroll are zeroed, so a sideways drag over content that scrolls vertically still cancels a
    // press.
    totalDrag = Vector{totalDrag.x + step.x, totalDrag.y + step.y};
    const bool pastSlop = std::fabs(totalDrag.x) > tapSlop.x || std::fabs(totalDrag.y) > tapSlop.y;
    if ((delayedDownTimer > 0.0f || cancelChildTouchesOnDrag || childrenHoldTouch) && pastSlop)
        cancelChildTouches();
    if (content->width <= width)
        step.x = 0.0f;
    if (content->height <= height)
        step.y = 0.0f;
    const double resistance = overscrollResistance == 0.0f ? 2.0 : overscrollResistance;
    // Resistance applies once the content is already past an edge: a step of 10 becomes 5 with a
    // resistance of 2, while the step that crosses the edge counts in full.
    if (bounceX && (content->x > 0.0f || content->x < width - content->width))
        step.x = static_cast<float>(step.x / resistance);
    if (bounceY && (content->y > 0.0f || content->y < height - content->height))
        step.y = static_cast<float>(step.y / resistance);
    // Keeps the movement really applied, so a finger pushing against a hard edge leaves no fling
    // on release.
    lastDragStep = moveBy(step.x, step.y);
    velocity = Vector{0.0f, 0.0f};
    flickTimer = flickWindow;
    return true;
}

bool ScrollableContainer::onTouchUp(const NX::Touch& touch)
{
    // Holds the container for the whole call, since a child's handler or the delegate may release
    // it while members are still to be used.
    utility::shared<ScrollableContainer> hold(this);
    touchStart = Vector{kScrollableContainerNaN, kScrollableContainerNaN};
    if (noDelayInForce() && BaseElement::onTouchUp(touch) && yieldUpToChildren)
        return true;
    if (delayedDownTimer > 0.0f) {
        // A quick tap: the children see it now, and its release a moment later.
        const bool taken = BaseElement::onTouchDown(delayedDownTouch);
        // The queued up carries the position of the down, so press and release land on the same
        // spot even if the finger shifted a little.
        delayedUps.push_back(DelayedTouch{delayedDownTouch, kDelayedUpTime});
        // Without this, update would deliver the same touch down a second time.
        delayedDownTimer = 0.0f;
        touchState = 0;
        return taken && yieldDownToChildren;
    }
    if (touchState == 0)
        return false;
    touchState = 0;
    // The fling fades with the time since the last move: with 0.08 left of a 0.1 window and an
    // inertiaFactor of 50 the share is 40, so a last step of 6 gives a velocity of 240.
    if (flickTimer > 0.0f) {
        const float share = flickTimer / flickWindow * inertiaFactor;
        velocity = Vector{lastDragStep.x * share, lastDragStep.y * share};
    }
    if (!points.empty()) {
        // Deferred snapping lets a fling run on and leaves the choice of point to
        // advanceAnimatedMove. A still release has no inertia to wait for, so it snaps now.
        if (deferredSnapping) {
            if (isZero(velocity))
                flick(0.0f, 0.0f);
        } else {
            const bool stillX = std::isnan(snapVelocityThreshold.x) || std::fabs(velocity.x) <= snapVelocityThreshold.x;
            const bool stillY = std::isnan(snapVelocityThreshold.y) || std::fabs(velocity.y) <= snapVelocityThreshold.y;
            if (stillX && stillY)
                flick(0.0f, 0.0f);
            else
                flick(velocity.x, velocity.y);
        }
    }
    lastTouch = Vector{kNoTouch, kNoTouch};
    return true;
}

bool ScrollableContainer::onTouchCancel(const NX::Touch& touch)
{
    // A cancelled drag ends like a released one, including the fling and the snap.
    return onTouchUp(touch);
}

// Frame.

void ScrollableContainer::deliverDelayedTouches(float delta)
{
    if (delayedDownTimer > 0.0f) {
        delayedDownTimer -= delta;
        if (delayedDownTimer <= 0.0f) {
            delayedDownTimer = 0.0f;
            // From here on noDelayInForce() holds, so later moves and the up reach the children as
            // they happen.
            delayedDownDelivered = true;
            // The children took the touch; a finger that then drags past the tap slop still scrolls, taking it back.
            childrenHoldTouch = BaseElement::onTouchDown(delayedDownTouch);
        }
    }
    // Due touches are gathered first and delivered after the loop, because a handler may change
    // delayedUps and invalidate the iterator.
    std::vector<NX::Touch> due;
    for (auto it = delayedUps.begin(); it != delayedUps.end();) {
        it->timer -= delta;
        if (it->timer <= 0.0f) {
            due.push_back(it->touch);
            it = delayedUps.erase(it);
        } else {
            ++it;
        }
    }
    for (const NX::Touch& touch : due)
        BaseElement::onTouchUp(touch);
}

void ScrollableContainer::bounceBack(float delta)
{
    // While a finger is down the drag may hold the content past the edge; pulling it back would
    // work against the finger.
    if (touchState != 0)
        return;
    const float minX = width - content->width;
    const float minY = height - content->height;
    if (bounceX) {
        // The speed falls with the overshoot but keeps a floor of 50, so the return finishes: 10
        // past the edge gives 100 units per second.
        if (content->x > 0.0f)
            moveTowards(0.0f, content->y, delta, std::fabs(content->x) * 5.0f + 50.0f);
        else if (content->x < 0.0f && content->x < minX)
            moveTowards(minX, content->y, delta, std::fabs(content->x - minX) * 5.0f + 50.0f);
    }
    if (bounceY) {
        if (content->y > 0.0f)
            moveTowards(content->x, 0.0f, delta, std::fabs(content->y) * 5.0f + 50.0f);
        else if (content->y < 0.0f && content->y < minY)
            moveTowards(content->x, minY, delta, std::fabs(content->y - minY) * 5.0f + 50.0f);
    }
}

void ScrollableContainer::advanceAnimatedMove(float delta)
{
    if (movingToPoint) {
        // The list may have been emptied by setPointsCapacity during the move, so the index is
        // checked again each frame.
        if (targetPoint < 0 || targetPoint >= getPointCount()) {
            stopAnimatedMove();
            return;
        }
        const Vector p = points[static_cast<size_t>(targetPoint)];
        const float distance = length(Vector{p.x - content->x, p.y - content->y});
        // The move slows as it nears the point: with a factor of 1, a distance of 200 gives 800,
        // and from 25 downwards the speed stays at 100.
        moveTowards(p.x, p.y, delta, std::max(approachSpeedFactor * distance * 4.0f, 100.0f));
        if (content->x == p.x && content->y == p.y) {
            // The index is copied and the move ended before the delegate is called, so the
            // callback can start another move. Resetting lastPoint lets a later scroll to the same
            // point be announced.
            const int32_t reached = targetPoint;
            movingToPoint = false;
            targetPoint = -1;
            lastPoint = -1;
            velocity = Vector{0.0f, 0.0f};
            announceReached(reached);
        }
        return;
    }
    // With deferred snapping, the fling coasts until its speed falls below 150 and then picks a
    // point in the direction it still has.
    if (deferredSnapping && !points.empty() && !isZero(velocity) && length(velocity) < 150.0f && targetPoint == -1)
        flick(velocity.x, velocity.y);
}

void ScrollableContainer::applyInertia(float delta)
{
    if (isZero(velocity))
        return;
    // Velocity loses twice delta of itself per frame: 300 at a delta of 0.05 becomes 270, a step
    // of 13.5.
    velocity = Vector{velocity.x + velocity.x * -2.0f * delta, velocity.y + velocity.y * -2.0f * delta};
    Vector step{velocity.x * delta, velocity.y * delta};
    // The cut-off is on the step, not the speed: at a delta of 0.05 an axis stops below 4 units
    // per second. Zeroing the velocity lets later frames leave early.
    if (std::fabs(step.x) < 0.2f) {
        velocity.x = 0.0f;
        step.x = 0.0f;
    }
    if (std::fabs(step.y) < 0.2f) {
        velocity.y = 0.0f;
        step.y = 0.0f;
    }
    moveBy(step.x, step.y);
}

void ScrollableContainer::update(float delta)
{
    utility::shared<ScrollableContainer> hold(this);
    BaseElement::update(delta);
    deliverDelayedTouches(delta);
    // Bounce-back and the animated move run before inertia because moveTowards zeroes the
    // velocity, which keeps applyInertia from moving the content again in the same frame.
    bounceBack(delta);
    advanceAnimatedMove(delta);
    applyInertia(delta);
    if (flickTimer > 0.0f)
        flickTimer -= delta;
}

void ScrollableContainer::show()
{
    BaseElement::show();
    delayedDownTimer = 0.0f;
    delayedDownDelivered = false;
    delayedUps.clear();
    velocity = Vector{0.0f, 0.0f};
    // Without the reset, the scroll position and an animated move under way survive being shown
    // again.
    if (resetOnShow)
        setScrollPosition(0.0f, 0.0f);
}

// Drawing.

void ScrollableContainer::draw()
{
    // Rounding is for drawing alone. The exact position is put back at the end, or slow movement
    // of less than half a unit per frame would be lost each time.
    const Vector exact{content->x, content->y};
    if (!fractionalDrawing) {
        content->x = std::round(content->x);
        content->y = std::round(content->y);
    }
    preDraw();
    float sx = 1.0f;
    float sy = 1.0f;
    // The scissor box is not scaled by the transform stack, so its size takes the scales of the
    // container and its ancestors: a width of 200 under a parent scaled by 0.5 is cut at 100.
    for (BaseElement* e = this; e; e = e->parent) {
        sx *= e->scaleX;
        sy *= e->scaleY;
    }
    const Vector corner = TransformStack::instance.topMatrix().transformPoint(Vector{drawX, drawY});
    pushScissorRect(corner.x, corner.y, width * sx, height * sy);
    postDraw();
    popScissorRect();
    content->x = exact.x;
    content->y = exact.y;
}

void ScrollableContainer::postDraw()
{
    TransformStack& stack = TransformStack::instance;
    // The same flag is tested again at the end, so the container's transform is undone once,
    // either before the content or after it.
    if (!passTransformationsToChildren)
        restoreTransform();
    // The content's own draw is not called; its preDraw runs here and drawContent takes care of
    // its children.
    content->preDraw();
    // The content's own colour is not applied to its children.
    stack.popColor();
    if (!content->passTransformationsToChildren)
        content->restoreTransform();
    if (!content->passColorToChildren)
        stack.popColor();
    drawContent();
    if (content->passColorToChildren)
        stack.popColor();
    if (content->passTransformationsToChildren)
        content->restoreTransform();
    if (passTransformationsToChildren)
        restoreTransform();
}

void ScrollableContainer::drawContent()
{
    const Rect viewport{drawX, drawY, width, height};
    ZArray<BaseElement>* items = content->getChildren();
    // lastIndex is inclusive, and empty slots in the array are skipped.
    for (int32_t i = 0; i <= items->lastIndex; ++i) {
        BaseElement* child = items->objectAtIndex(i);
        if (!child)
            continue;
        // The content may have moved since the last frame, so the position is refreshed before the
        // bounding rectangle is tested. Children left undrawn still have their subtree's positions
        // updated.
        child->calculateDrawPosition(false);
        if (child->visible && overlaps(child->getBoundingRect(), viewport))
            child->draw();
        else
            child->updateDrawPositionsRecursive(true);
    }
}

void ScrollableContainer::collectFlaggedDescendants(std::vector<BaseElement*>& out)
{
    // Collected into a separate list so that elements already in out are not filtered.
    std::vector<BaseElement*> found;
    BaseElement::collectFlaggedDescendants(found);
    const Rect area = getBoundingRect();
    for (BaseElement* element : found) {
        const Rect r = element->getBoundingRect();
        // An element cut by the container's edge shrinks when clipped, say from 50 wide to 30, and
        // is left out.
        const Rect clipped = clipRect(area, r);
        if (clipped.width == r.width && clipped.height == r.height)
            out.push_back(element);
    }
}
