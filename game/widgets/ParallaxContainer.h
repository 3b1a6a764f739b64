#pragma once

#include "nxkit/ui/BaseElement.h"

#include <vector>

class ParallaxContainer;

/// Told about the scrolls of a parallax container.
class ParallaxContainerProtocol {
public:
    /// A snap or animated scroll toward a page begins; direction 1 when the
    /// page lies below where it starts from, 2 when at or above it.
    virtual void onScrollToPageStarted(ParallaxContainer* container, int32_t pageIndex, int32_t direction) = 0;
    /// It ended or was stopped; -1 when the position is not exactly a page.
    virtual void onScrollToPageFinished(ParallaxContainer* container, int32_t pageIndex) = 0;
    /// delta is the old position minus the new one.
    virtual void onPositionChanged(ParallaxContainer* container, float delta) = 0;
    virtual ~ParallaxContainerProtocol() = default;
};

/// One layer of a parallax container: a holder of the added element, placed at
/// minus the scroll position times its speed.
class ParallaxLayer : public BaseElement {
public:
    static ParallaxLayer* create();
    const char* className() const override { return "ParallaxLayer"; }

    float speed = 0.0f;
};

/// A horizontally dragged element that stops at page positions. A touch-down
/// reaches the content only after `touchDelay`; a finger that leaves the tap
/// slop before then turns the touch into a drag the content never sees.
class ParallaxContainer : public BaseElement {
public:
    enum Direction : int32_t { NoDirection = 0, Lowered = 1, Raised = 2 };

    static ParallaxContainer* create();

    ParallaxContainer* init() override;
    const char* className() const override { return "ParallaxContainer"; }
    void update(float delta) override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;

    void addPagePosition(float pagePosition) { pagePositions.push_back(pagePosition); }
    /// The layer's child index in the content.
    int32_t addLayer(BaseElement* element, float speed);
    int32_t getPageCount() const { return static_cast<int32_t>(pagePositions.size()); }
    /// The first page exactly at the position, or -1.
    int32_t getCurrentPageIndex() const { return pageIndexAt(position); }
    /// An index beyond the pages goes to the last one; with no pages nothing moves.
    void scrollToPage(uint32_t index, bool animated);

    float getScrollPosition() const { return position; }
    float getTargetPosition() const { return targetPosition; }
    bool isSnapping() const { return snapping; }
    BaseElement* getContent() const { return content; }

    int32_t dragDirection = NoDirection;
    float tapSlopX = 0.0f;
    float tapSlopY = 0.0f;
    float touchDelay = 0.0f;
    bool blockDragWhileSnapping = true;
    /// Upper bound of a dragged position.
    float maxPosition = 0.0f;
    /// Not retained.
    ParallaxContainerProtocol* delegate = nullptr;

private:
    using BaseElement::setPosition;
    void setPosition(float p);
    void placeLayers();
    void stopScrolling();
    void pickSnapTarget();
    void updateSnap(float delta);
    void updateLayerVisibility();
    void releaseHeldTouch();
    int32_t pageIndexAt(float value) const;

    float touchDownDelayLeft = 0.0f;
    float heldDownX = 0.0f;
    float heldDownY = 0.0f;
    bool hasHeldUp = false;
    float heldUpX = 0.0f;
    float heldUpY = 0.0f;
    bool touching = false;
    bool hasLastTouch = false;
    float lastTouchX = 0.0f;
    float lastTouchY = 0.0f;
    /// A child, owned through the element tree; its children are the layers.
    BaseElement* content = nullptr;
    float position = 0.0f;
    float targetPosition = 0.0f;
    float positionAtTouchDown = 0.0f;
    bool snapping = false;
    std::vector<float> pagePositions;
};
