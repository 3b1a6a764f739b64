#pragma once

#include "nxkit/core/Vector.h"
#include "nxkit/ui/BaseElement.h"

#include <vector>

class ScrollableContainerDelegate;

/// Clipped viewport over one content element (child 0) that a finger drags:
/// drag threshold, capped drag steps, elastic overscroll and bounce-back,
/// inertia after a fling, snapping to stop points, and touches held back
/// from the content's children so a drag does not press what is under the
/// finger. The scroll position is the content's position, negated.
class ScrollableContainer : public BaseElement {
public:
    /// A queued touch up for the children and the time left until it is delivered.
    struct DelayedTouch {
        NX::Touch touch{};
        float timer = 0.0f;
    };

    /// Constructed, count 1, not autoreleased; the caller runs `initWithViewSize`.
    static ScrollableContainer* alloc();
    /// `lastTouch` when no touch is being followed.
    static constexpr float kNoTouch = -1000.0f;
    /// Seconds between a quick tap's late touch down and its touch up.
    static constexpr float kDelayedUpTime = 0.2f;

    /// Returns the object without setting it up: `initWithViewSize` does that.
    ScrollableContainer* init() override;
    const char* className() const override { return "ScrollableContainer"; }
    /// Draws the content clipped to the viewport by the scissor box.
    void draw() override;
    /// The content's transform and colour around `drawContent`.
    void postDraw() override;
    /// Draws only the content's children that overlap the viewport; a container with an order of its own replaces it.
    virtual void drawContent();
    void update(float delta) override;
    BaseElement* getChildWithName(const ZString* name) override;
    /// Drops held-back touches and the inertia; back to the origin with resetOnShow.
    void show() override;
    /// The child operations reach the content element.
    void addChildWithIndex(BaseElement* child, int32_t index) override;
    int32_t addChild(BaseElement* child) override;
    void removeChildWithIndex(int32_t index) override;
    void removeChild(BaseElement* child) override;
    void removeAllChildren() override;
    BaseElement* getChild(int32_t index) override;
    int32_t childrenCount() override;
    /// Only the elements wholly inside the container.
    void collectFlaggedDescendants(std::vector<BaseElement*>& out) override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    bool onTouchCancel(const NX::Touch& touch) override;

    virtual ScrollableContainer* initWithViewSize(BaseElement* newContent, float viewWidth, float viewHeight);
    /// A plain content element of the content size.
    virtual ScrollableContainer* initWithSizes(float viewWidth, float viewHeight, float contentWidth,
                                               float contentHeight);
    /// Reserves room for n points; the count returns to 0.
    virtual void setPointsCapacity(int32_t n);
    /// Returns the new point's index.
    virtual int32_t addPoint(float px, float py);
    /// Stores the scroll offset (px, py) as point i, growing the list to hold it.
    virtual void setPoint(int32_t i, float px, float py);
    virtual int32_t getPointCount();
    /// The content position of point i; (0, 0) for an unknown point.
    virtual Vector getPoint(int32_t i);
    virtual Vector getScrollPosition();
    virtual void setScrollPosition(float px, float py);
    virtual Vector getMaxScroll();
    virtual void placeAtPoint(int32_t i);
    virtual void scrollToPoint(int32_t i, float speedFactor);
    /// Moves the content within its limits; returns the movement applied.
    virtual Vector moveBy(float dx, float dy);
    /// Starts an animated move to the point the velocity points to.
    virtual void flick(float vx, float vy);
    virtual void selectTargetPoint(float vx, float vy);
    virtual void moveTowards(float tx, float ty, float delta, float approachSpeed);

    /// Owned as child 0.
    BaseElement* content = nullptr;
    /// Not owned.
    ScrollableContainerDelegate* delegate = nullptr;
    /// 0 idle, 1 touched, 2 dragging.
    uint8_t touchState = 0;
    Vector dragThreshold;
    /// 0 means 2.
    float overscrollResistance = 0.0f;
    /// 0 or less: no limit.
    Vector overscrollLimit;
    float inertiaFactor = 0.0f;
    float flickWindow = 0.0f;
    float dragFactor = 0.0f;
    bool deferredSnapping = false;
    bool bounceX = false;
    bool bounceY = false;
    Vector tapSlop;
    float maxDragStep = 0.0f;
    float touchDelay = 0.0f;
    bool resetOnShow = false;
    bool yieldDownToChildren = false;
    bool yieldMoveToChildren = false;
    bool yieldUpToChildren = false;
    bool cancelChildTouchesOnDrag = false;
    bool dragLocked = false;
    /// NaN on both axes: a release always counts as still.
    Vector snapVelocityThreshold;
    bool fractionalDrawing = false;
    Vector lastTouch;
    /// NaN once passed or released.
    Vector touchStart;
    Vector velocity;
    Vector lastDragStep;
    float flickTimer = 0.0f;
    bool movingToPoint = false;
    int32_t targetPoint = -1;
    int32_t lastPoint = -1;
    float approachSpeedFactor = 0.0f;
    /// Content positions (the negated scroll offsets).
    std::vector<Vector> points;
    bool delayedDownDelivered = false;
    /// The children took the held-back touch down: a drag past the tap slop cancels their touch.
    bool childrenHoldTouch = false;
    /// The held-back touch down is pending while this is above 0.
    float delayedDownTimer = 0.0f;
    NX::Touch delayedDownTouch{};
    Vector totalDrag;
    bool boundsEnabled = false;
    /// Minimum x, minimum y, maximum x, maximum y of the content position.
    float bounds[4] = {};
    std::vector<DelayedTouch> delayedUps;

private:
    bool noDelayInForce() const { return touchDelay == 0.0f || delayedDownDelivered; }
    bool hasLastTouch() const { return lastTouch.x != kNoTouch || lastTouch.y != kNoTouch; }
    void stopAnimatedMove();
    void announceTarget();
    void announceReached(int32_t point);
    /// Releases the children's touches without a click.
    void cancelChildTouches();
    void deliverDelayedTouches(float delta);
    void bounceBack(float delta);
    void advanceAnimatedMove(float delta);
    void applyInertia(float delta);
    /// The nearest point in range, in the velocity's half-plane when it is not zero; −1 when none.
    int32_t nearestPoint(Vector from, float vx, float vy);
};
