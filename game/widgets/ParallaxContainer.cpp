/*
 * Turns the drags of one finger into a clamped scroll position, shifts the layers by it and glides
 * to a page after release. The touch handlers only record state: the held touch-down, the last
 * finger place, the snap target. update() then counts the delay down, replays the held touch to
 * the children and moves the snap along, so without regular update() calls neither a tap nor a
 * snap completes.
 */
#include "game/widgets/ParallaxContainer.h"

#include "nxkit/core/MathHelpers.h"
#include "nxkit/platform/ios/DeviceInformation.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Touch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTouchDelay = 0.1f;
constexpr float kSlopInDisplayUnits = 0.07f;
constexpr float kMaxPosition = 10000.0f;
constexpr float kFastestSnap = 1000.0f;
constexpr float kSlowestSnap = 200.0f;
/// Layers whose left edge lies this far right of the container still show.
constexpr float kVisibleBeyondRight = 200.0f;

} // namespace

ParallaxLayer* ParallaxLayer::create()
{
    auto* layer = new ParallaxLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

ParallaxContainer* ParallaxContainer::create()
{
    auto* container = new ParallaxContainer();
    container->init();
    container->autorelease();
    return container;
}

ParallaxContainer* ParallaxContainer::init()
{
    BaseElement::init();
    const Vector screen = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN);
    setSize(screen.x, screen.y);
    position = targetPosition = 0.0f;
    snapping = touching = hasLastTouch = hasHeldUp = false;
    touchDownDelayLeft = 0.0f;
    dragDirection = NoDirection;
    touchDelay = kTouchDelay;
    tapSlopX = tapSlopY = kSlopInDisplayUnits * ZNative::getDisplayUnit();
    maxPosition = kMaxPosition;
    blockDragWhileSnapping = true;
    pagePositions.clear();
    content = BaseElement::create();
    content->setAnchors(LEFT | TOP, LEFT | TOP);
    BaseElement::addChild(content);
    return this;
}

int32_t ParallaxContainer::addLayer(BaseElement* element, float speed)
{
    if (element->parentAnchor == NO_PARENT_ANCHOR)
        element->parentAnchor = LEFT | TOP;
    ParallaxLayer* layer = ParallaxLayer::create();
    layer->speed = speed;
    layer->addChild(element);
    return content->addChild(layer);
}

// Exact float comparison is enough here: snap targets are copied from this list and a snap ends
// only when the position equals its target. A position between pages gives -1.
int32_t ParallaxContainer::pageIndexAt(float value) const
{
    auto found = std::find(pagePositions.begin(), pagePositions.end(), value);
    return found == pagePositions.end() ? -1 : static_cast<int32_t>(found - pagePositions.begin());
}

void ParallaxContainer::placeLayers()
{
    for (int32_t i = 0; i < content->childrenCount(); ++i)
        if (auto* layer = dynamic_cast<ParallaxLayer*>(content->getChild(i)))
            layer->x = -(position * layer->speed);
}

// An unchanged position returns early, so the delegate hears only of real moves. Layers are placed
// before it is told; going from 100 to 130 reports -30.
void ParallaxContainer::setPosition(float p)
{
    if (p == position)
        return;
    const float old = position;
    position = p;
    placeLayers();
    if (delegate)
        delegate->onPositionChanged(this, old - p);
}

bool ParallaxContainer::onTouchDown(const NX::Touch& touch)
{
    if (touch.id > 0)
        return false;
    touching = true;
    hasLastTouch = true;
    lastTouchX = touch.x;
    lastTouchY = touch.y;
    positionAtTouchDown = position;
    if (touchDelay == 0.0f) {
        BaseElement::onTouchDown(touch);
        return true;
    }
    touchDownDelayLeft = touchDelay;
    heldDownX = touch.x;
    heldDownY = touch.y;
    return true;
}

bool ParallaxContainer::onTouchMove(const NX::Touch& touch)
{
    if (touch.id > 0)
        return false;
    // Both axes must stay inside the slop for the move to be swallowed. The last touch is not
    // updated then, so the first move beyond the slop scrolls by the whole distance since
    // touch-down.
    if (std::abs(heldDownX - touch.x) < tapSlopX && std::abs(heldDownY - touch.y) < tapSlopY)
        return false;
    // past the slop the touch is a drag: the held touch-down never reaches the content
    touchDownDelayLeft = 0.0f;
    hasHeldUp = false;
    if (touching) {
        if (hasLastTouch && (!snapping || !blockDragWhileSnapping)) {
            const float delta = touch.x - lastTouchX;
            // The position runs against the finger: at 50, a move 80 to the right gives -30, which
            // is held at 0.
            const float p = std::min(std::max(position - delta, 0.0f), maxPosition);
            if (p != position)
                setPosition(p);
            dragDirection = delta > 0.0f ? Lowered : Raised;
        }
        hasLastTouch = true;
        lastTouchX = touch.x;
        lastTouchY = touch.y;
    }
    return BaseElement::onTouchMove(touch);
}

bool ParallaxContainer::onTouchUp(const NX::Touch& touch)
{
    if (touch.id > 0)
        return false;
    // A release while a snap runs and dragging is blocked leaves that snap and its target alone.
    // Pages must exist, because pickSnapTarget() reads the first one unconditionally.
    if (touching && hasLastTouch && (!snapping || !blockDragWhileSnapping) && !pagePositions.empty()) {
        pickSnapTarget();
        // A touch that did not move the position starts no snap, so a plain tap sends no page
        // notices.
        if (position != positionAtTouchDown) {
            snapping = true;
            if (delegate)
                delegate->onScrollToPageStarted(this, pageIndexAt(targetPosition),
                                                positionAtTouchDown > targetPosition ? Lowered : Raised);
        }
    }
    touching = false;
    hasLastTouch = false;
    // The finger went up before the held touch-down was delivered. The release is kept as well, so
    // that update() can replay both in order and the content sees a whole tap.
    if (touchDownDelayLeft > 0.0f) {
        hasHeldUp = true;
        heldUpX = touch.x;
        heldUpY = touch.y;
        return false;
    }
    return BaseElement::onTouchUp(touch);
}

// Takes the nearest page, then moves on by one if that page lies against the drag. With pages 0,
// 320 and 640, a drag that lowers the position to 200 finds 320 nearest but goes to 0; one that
// raises it to 400 goes on to 640. Neighbours are taken by index, so pages must be added in
// ascending order.
void ParallaxContainer::pickSnapTarget()
{
    size_t k = 0;
    for (size_t i = 1; i < pagePositions.size(); ++i)
        if (std::abs(pagePositions[i] - position) < std::abs(pagePositions[k] - position))
            k = i;
    // the direction rule may point past either end: the nearest page stays then
    if (dragDirection == Lowered && pagePositions[k] > position && k > 0)
        --k;
    else if (dragDirection == Raised && pagePositions[k] < position && k + 1 < pagePositions.size())
        ++k;
    targetPosition = pagePositions[k];
}

void ParallaxContainer::update(float delta)
{
    BaseElement::update(delta);
    if (touchDownDelayLeft > 0.0f) {
        touchDownDelayLeft -= delta;
        if (touchDownDelayLeft <= 0.0f)
            releaseHeldTouch();
    }
    if (snapping)
        updateSnap(delta);
    updateLayerVisibility();
}

// Calls the base handlers directly, since this class's own onTouchDown() would hold the touch back
// again.
void ParallaxContainer::releaseHeldTouch()
{
    touchDownDelayLeft = 0.0f;
    NX::Touch held;
    held.x = heldDownX;
    held.y = heldDownY;
    BaseElement::onTouchDown(held);
    if (hasHeldUp) {
        held.x = heldUpX;
        held.y = heldUpY;
        hasHeldUp = false;
        BaseElement::onTouchUp(held);
    }
}

void ParallaxContainer::updateSnap(float delta)
{
    const float d = position - targetPosition;
    // The speed is the squared distance within 200 to 1000: 40 units away gives 1000, 20 gives
    // 400, 10 gives 200. The snap slows near the page, and the lower bound keeps it from crawling.
    const float speed = std::clamp(d * d, kSlowestSnap, kFastestSnap);
    float next = position;
    approachValue(&next, targetPosition, speed, delta);
    setPosition(next);
    snapping = position != targetPosition;
    if (!snapping && delegate)
        delegate->onScrollToPageFinished(this, pageIndexAt(position));
}

// Judges each layer by its first child and by horizontal place only; a layer without a child keeps
// its flag. With drawX 0, drawY 50 and width 320, an element whose left edge is at 500 still shows
// and one at 530 does not.
void ParallaxContainer::updateLayerVisibility()
{
    const bool atOrigin = drawX == 0.0f && drawY == 0.0f;
    for (int32_t i = 0; i < content->childrenCount(); ++i) {
        BaseElement* layer = content->getChild(i);
        BaseElement* shown = layer ? layer->getChild(0) : nullptr;
        if (!shown)
            continue;
        const float left = layer->x + shown->x;
        const float right = left + shown->width;
        layer->visible = atOrigin || (left >= 0.0f && left <= drawX + width + kVisibleBeyondRight) ||
                         (right >= drawX && right <= drawX + width) || (left < drawX && right > drawX + width);
    }
}

void ParallaxContainer::scrollToPage(uint32_t index, bool animated)
{
    // Ends a running scroll first, so its finish notice comes before the new start notice.
    stopScrolling();
    if (pagePositions.empty())
        return;
    targetPosition = pagePositions[std::min<size_t>(index, pagePositions.size() - 1)];
    if (animated) {
        snapping = true;
        if (delegate)
            delegate->onScrollToPageStarted(this, pageIndexAt(targetPosition),
                                            position <= targetPosition ? Raised : Lowered);
        return;
    }
    // Written to the field directly, so an unanimated jump moves the layers without
    // onPositionChanged or page notices.
    position = targetPosition;
    placeLayers();
}

void ParallaxContainer::stopScrolling()
{
    if (snapping && delegate)
        delegate->onScrollToPageFinished(this, pageIndexAt(position));
    snapping = false;
    // Forgetting the last touch makes a finger still on the screen start afresh: its next move
    // only records its place, and the content does not jump.
    hasLastTouch = false;
    dragDirection = NoDirection;
}
