#pragma once

#include "nxkit/core/Matrix3.h"
#include "nxkit/core/RGBAColor.h"
#include "nxkit/core/Rect.h"
#include "nxkit/core/ResourceId.h"
#include "nxkit/core/Vector.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZObject.h"
#include "nxkit/ui/BaseElementInterface.h"
#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/Touch.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class ActionData;
class Timeline;
class ZString;

/// Node of the retained element tree: children and timelines by stable index,
/// geometry, colour, blending, flags, touch and key handlers and scheduled
/// callbacks. Reference counted; main thread only.
///
/// Where the members are defined:
/// - BaseElement.cpp: creation, children, properties, copy, drawing, update;
/// - BaseElementInput.cpp: hit test, touch, key and axis dispatch, actions;
/// - BaseElementTimelines.cpp: the timeline operations, from `addTimeline`
///   to `getActiveTimelines`, the four recursive ones and the three hooks
///   `updateTimelines`, `copyTimelinesTo` and `handleTimelineAction`;
/// - `createWithSize` sits with the code-built timelines;
/// - `initWithQuadSize`, `addChildAlignedByQuads`, `addChildrenAlignedByQuads`
///   and `createWithQuadSize` come with the quad geometry of image elements.
class BaseElement : public ZObject, public BaseElementInterface {
public:
    /// Alignment flags of `anchor`, `parentAnchor`, screen attachments and
    /// quads. Per axis the first set flag in the order LEFT, HCENTER, RIGHT
    /// (TOP, VCENTER, BOTTOM) decides; CUSTOM overrides both axes.
    enum : int8_t {
        LEFT = 1,
        HCENTER = 2,
        RIGHT = 4,
        TOP = 8,
        VCENTER = 16,
        BOTTOM = 32,
        CENTER = 18,
        CUSTOM = 64,
    };
    /// `parentAnchor` value: the position is absolute in the parent's frame.
    static constexpr int8_t NO_PARENT_ANCHOR = -1;

    /// Bits of `flags`.
    enum : uint32_t {
        /// The parent offers touches and axis events to this child.
        FLAG_TOUCHABLE = 0x1,
        /// The element's own touch-down handlers run after a hit test; a
        /// parent's hit test descends only into children that have it.
        FLAG_TOUCH_HANDLERS = 0x4,
        /// A miss on the element's own rectangle is retried on its children.
        FLAG_HIT_TEST_CHILDREN = 0x8,
        FLAG_HIT_ANYWHERE = 0x10,
        /// Touches of every id are handled, not only id 0.
        FLAG_ALL_TOUCHES = 0x20,
        /// Returned by `collectFlaggedDescendants`.
        FLAG_COLLECTABLE = 0x40,
    };

    /// Keys of `touchHandlers`.
    enum TouchPhase : int32_t {
        TOUCH_DOWN = 0,
        TOUCH_UP = 1,
        TOUCH_MOVE = 2,
        TOUCH_CANCEL = 3,
    };

    using TouchHandler = std::function<bool(const NX::Touch&)>;
    using KeyHandler = std::function<bool()>;

    struct TouchHandlerEntry {
        /// 1 for a phase's first handler, the previous last id + 1 after it.
        int32_t handlerId = 0;
        TouchHandler handler;
    };

    struct ScheduledCallback {
        bool repeat = false;
        float interval = 0.0f;
        float remaining = 0.0f;
        std::function<void()> callback;
    };

    // Creation.

    /// Constructed, initialised and autoreleased.
    static BaseElement* create();
    /// Constructed and autoreleased but not initialised: the caller runs
    /// `init` or `initWithQuadSize` before use.
    static BaseElement* allocate();
    /// `create`, `setSize`, then both anchors CENTER.
    static BaseElement* createWithSize(float width, float height);
    /// The size of the texture quad, then as `createWithSize`, with the id as resource.
    static BaseElement* createWithQuadSize(ResourceId quad);

    BaseElement();

    BaseElement* init() override;
    void dealloc() override;
    /// Waits for `update` to return when it runs.
    void lastReleased() override;
    const char* className() const override { return "BaseElement"; }

    // Virtual operations, in the order the class lays them out.

    /// Timeline operations that also reach every child whose
    /// independentTimelines is false, and its descendants under the same rule.
    virtual void playTimelineRecursive(int32_t index);
    virtual void pauseTimelineRecursive(int32_t index);
    virtual void stopTimelineRecursive(int32_t index);
    virtual void setTimelineLoopTypeRecursive(int32_t index, uint8_t loopType);

    /// Sized to a texture quad; comes with the quad geometry of images.
    virtual BaseElement* initWithQuadSize(ResourceId quad);

    /// Computes the draw position, pushes the transform and colour and sets
    /// the blending; every preDraw is matched by a postDraw.
    virtual void preDraw();
    void draw() override;
    /// Draws the visible children, then pops what preDraw pushed.
    virtual void postDraw();
    /// Scheduled callbacks, then children, then timelines.
    void update(float delta) override;

    /// Depth-first in children order; the element itself is not tested.
    virtual BaseElement* getChildWithName(const ZString* name);
    virtual BaseElement* getChildWithId(int32_t id);
    /// Passed on to every visible child, through `showWithParent` and `hideWithParent`.
    virtual void show();
    virtual void hide();
    /// What the parent's `show` and `hide` do to this child: by default its own `show` and `hide`. An element
    /// that gives those names a meaning of its own (a popup opens and closes with them) only passes them on.
    virtual void showWithParent() { show(); }
    virtual void hideWithParent() { hide(); }
    /// Carries out an action fired by a timeline; false for unknown kinds.
    virtual bool handleAction(const ActionData* data);

    /// Stores the child at the slot (releasing an occupant), sets its parent
    /// and computes its draw position once.
    virtual void addChildWithIndex(BaseElement* child, int32_t index);
    /// Refills the first hole; returns the index.
    virtual int32_t addChild(BaseElement* child);
    virtual int32_t addChildAtEnd(BaseElement* child);
    /// Comes with the quad geometry of images.
    virtual BaseElement* addChildAlignedByQuads(BaseElement* child);
    virtual BaseElement* addChildrenAlignedByQuads(const std::vector<BaseElement*>& children);
    virtual BaseElement* addChildren(const std::vector<BaseElement*>& children);
    /// Leaves a hole, so the other children keep their indices.
    virtual void removeChildWithIndex(int32_t index);
    virtual void removeChild(BaseElement* child);
    virtual void removeAllChildren();
    /// Disables every child; the next update removes them.
    virtual void removeAllChildrenLater();
    /// The index must be below the children array's capacity.
    virtual BaseElement* getChild(int32_t index);
    /// Highest used index + 1, holes included.
    virtual int32_t childrenCount();
    virtual ZArray<BaseElement>* getChildren();
    /// Takes over an owned (count 1) array as the children and releases the old one; the parents of the
    /// children are left to the caller.
    void setChildrenArray(ZArray<BaseElement>* owned);
    /// Post-order over enabled subtrees: elements with FLAG_COLLECTABLE.
    virtual void collectFlaggedDescendants(std::vector<BaseElement*>& out);

    virtual int32_t addTimeline(Timeline* timeline);
    virtual int32_t addTimelineAndPlay(Timeline* timeline);
    virtual void addTimelineWithIndex(Timeline* timeline, int32_t index);
    virtual void playTimeline(int32_t index);
    virtual BaseElement* playTimelineWithLoopType(int32_t index, uint8_t loopType);
    /// Leaves a hole, so later timelines keep their indices.
    virtual void removeTimeline(int32_t index);
    /// Closes the gap; returns the former index, -1 when absent.
    virtual int32_t removeTimeline(Timeline* timeline);
    virtual void removeAllTimelines(bool recursive);
    virtual Timeline* getTimeline(int32_t index);
    virtual void pauseTimeline(int32_t index);
    virtual void stopTimeline(int32_t index);
    virtual void stopTimeline(Timeline* timeline);
    virtual void playAllTimelines();
    virtual void resumePausedTimelines();
    virtual void pausePlayingTimelines();
    virtual void stopActiveTimelines();
    virtual bool isTimelinePlaying(int32_t index);
    virtual int32_t getTimelineIndex(Timeline* timeline);
    virtual int32_t timelinesCount();
    virtual ZArray<Timeline>* getTimelines();
    virtual int32_t activeTimelinesCount();
    virtual ZArray<Timeline>* getActiveTimelines();

    /// Input: true when handled.
    virtual bool onKeyDown(int32_t key);
    virtual bool onKeyUp(int32_t key);
    virtual bool onTouchDown(const NX::Touch& touch);
    virtual bool onTouchUp(const NX::Touch& touch);
    virtual bool onTouchMove(const NX::Touch& touch);
    virtual bool onTouchCancel(const NX::Touch& touch);
    virtual bool onAxisEvent(int32_t axis, float value);

    /// `visible`, FLAG_TOUCHABLE and `updateable` together.
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled();
    /// The screen box around the corners of the last draw (cachedTransform over drawX, drawY and the size).
    Rect drawnScreenBox() const;
    /// Keeps a copy of the name.
    virtual BaseElement* setName(const ZString* newName);
    /// Grows the size to the union of its own and its children's rectangles.
    virtual BaseElement* setSizeToChildrenBounds();
    virtual void setAnchorAndParentAnchor(int8_t alignment);
    virtual void setAnchors(int8_t newAnchor, int8_t newParentAnchor);
    virtual void setSize(float newWidth, float newHeight);
    virtual void setPosition(float newX, float newY);
    virtual void setTranslate(float newX, float newY);
    virtual void setScale(float sx, float sy);
    virtual void setScale(float s);
    virtual void setRotationCenter(float cx, float cy);
    virtual void setRotationCenterAligned(int8_t alignment);
    virtual Vector getPosition();
    virtual Vector getScale();
    virtual BaseElement* scaleToSize(float newWidth, float newHeight, bool resize, bool keepAspect);
    virtual void setRotation(float degrees);
    virtual ResourceId getResourceId();
    virtual void setResourceId(ResourceId newResourceId);
    virtual void setId(int32_t newId);
    virtual int32_t getId();
    /// A new autoreleased element with the properties, and optionally the
    /// children and timelines, of this one.
    virtual BaseElement* copy(bool copyChildren, bool copyTimelines, bool timelineArgument);
    /// The element's rectangle in its parent's frame, grown to hold its rotation.
    virtual Rect getBoundingRect();
    virtual BaseElement* setUseMaskShaderRecursive(bool useMask);

    // Plain operations.

    void calculateDrawPosition(bool updateParents);
    void updateDrawPositionWithParent();
    void updateDrawPositionsRecursive(bool recursive);
    /// Pops the matrix preDraw pushed, when it pushed one.
    void restoreTransform();
    /// Hit test in design coordinates through the last drawn transform.
    bool containsPoint(float px, float py);
    Vector getSize() const { return Vector{width, height}; }
    void setFlag(uint32_t bits, bool on);
    bool hasFlag(uint32_t bits) const { return (flags & bits) != 0; }
    /// Parses "LEFT", "TOP|HCENTER", "CENTER", "CUSTOM"... into alignment flags.
    static int8_t alignmentFromString(const ZString* text);
    /// Every descendant with that name, depth-first pre-order, autoreleased.
    ZArray<BaseElement>* getChildrenWithName(const ZString* childName);
    /// Steps 2 to 4 of `copy` onto an existing target; subclasses that
    /// override `copy` make their own object and call this.
    static void copyPropertiesTo(BaseElement* source, BaseElement* target, bool copyChildren, bool copyTimelines,
                                 bool timelineArgument);

    /// Appends a handler for the phase; returns its id. Callers that add a
    /// down handler also set FLAG_TOUCH_HANDLERS.
    int32_t addTouchHandler(int32_t phase, TouchHandler handler);
    void removeTouchHandler(int32_t phase, int32_t handlerId);
    /// One handler per key code; an empty handler removes it.
    void setKeyHandler(int32_t key, KeyHandler handler);
    /// Runs the callback from `update` after interval seconds, every interval
    /// when repeat is set. Dropped when asked from inside the callbacks' own run.
    void scheduleCallback(std::function<void()> callback, float interval, bool repeat);

    // Hooks of the timeline step, defined with the timeline operations.

    /// Advances the active timelines and drops the ones that stopped.
    void updateTimelines(float delta);
    /// Step 4 of `copy`: copies of the timelines stored at the same indices.
    void copyTimelinesTo(BaseElement* target, bool timelineArgument);
    /// Action kinds 5 to 8; false for any other kind.
    bool handleTimelineAction(const ActionData* data);

    // Fields. Zero until `init` sets the defaults.

    bool visible{};
    // What a frame's update reads comes first, next to the object's header: a level has a few hundred
    // elements, and each field read from elsewhere costs its own cache line every frame.
    bool updateable{};
    /// The parent removes the element at its next update.
    bool markedForRemoval{};
    /// False only while `children` is empty: every store into it raises the flag, and `update` lowers it
    /// when it finds the list empty, so a walk reads no list the element does not use.
    bool mayHaveChildren{};
    /// The same for `activeTimelines`.
    bool mayHaveActiveTimelines{};
    /// `scheduledCallbacks` is not empty.
    bool hasScheduledCallbacks{};
    /// The outermost `update` of this element is running: a last release waits for it.
    bool inUpdate{};
    /// The last owner let go while `update` ran: the element deallocs when it returns.
    bool deallocAfterUpdate{};
    /// Replace it through `setChildrenArray`, which keeps `mayHaveChildren` informed.
    ZArray<BaseElement>* children{};
    /// Playing or paused timelines, in the order they were started.
    ZArray<Timeline>* activeTimelines{};
    std::vector<ScheduledCallback> scheduledCallbacks;
    /// Hit rectangle grown left and right, respectively top and bottom.
    float touchMarginX{};
    float touchMarginY{};
    /// Retained; copies share it.
    ZString* name{};
    int32_t id{};
    /// Position relative to the parent attachment point.
    float x{};
    float y{};
    /// Top-left corner in the parent's drawing frame, from calculateDrawPosition.
    float drawX{};
    float drawY{};
    float width{};
    float height{};
    /// Degrees.
    float rotation{};
    /// Offset of the rotation centre from the element's centre.
    float rotationCenterX{};
    float rotationCenterY{};
    float scaleX{};
    float scaleY{};
    /// Degrees.
    float skewX{};
    float skewY{};
    RGBAColor color;
    /// Applied first, inside the element's own transform.
    float translateX{};
    float translateY{};
    /// Own attachment point when `anchor` is CUSTOM.
    float anchorX{};
    float anchorY{};
    /// Attachment point on the parent when `parentAnchor` is CUSTOM.
    float parentAnchorX{};
    float parentAnchorY{};
    int8_t anchor{};
    int8_t parentAnchor{};
    bool passTransformationsToChildren{};
    bool passColorToChildren{};
    /// Touch dispatch goes on after the element or a child took the touch.
    bool passTouchEventsToAllChildren{};
    /// When set, the recursive timeline operations of the parent skip this element.
    bool independentTimelines{};
    int8_t blendingMode{};
    /// The blending in force before preDraw, restored by postDraw.
    int8_t savedBlendingMode{};
    /// The colour is pushed with r, g and b multiplied by a.
    bool premultiplyColor{};
    bool runningScheduledCallbacks{};
    /// Not retained.
    BaseElement* parent{};
    ZArray<Timeline>* timelines{};
    /// Top of the transform stack after the last preDraw; used by hit tests.
    Matrix3 cachedTransform;
    std::map<int32_t, std::vector<TouchHandlerEntry>> touchHandlers;
    std::map<int32_t, KeyHandler> keyHandlers;
    uint32_t flags{};
    ResourceId resourceId;

protected:
    bool hasNonTrivialTransform() const;
    /// The handlers of a phase, all of them, in order; true when any returned true.
    bool runTouchHandlers(int32_t phase, const NX::Touch& touch);
    /// Offers the touch to the touchable children, newest first.
    bool dispatchTouchToChildren(bool (BaseElement::*operation)(const NX::Touch&), const NX::Touch& touch);
    /// Shared path of the up, move and cancel phases.
    bool dispatchTouchPhase(int32_t phase, bool (BaseElement::*operation)(const NX::Touch&), const NX::Touch& touch);
    /// The blending preDraw set, put back; for draws that skip postDraw's child pass.
    void restoreBlendingMode();

private:
    void runScheduledCallbacks(float delta);
    /// Callbacks, children and timelines, each when its list may hold something.
    void stepOwnLists(float delta);
    void updateChildren(float delta);
    void applyBlendingMode();
    bool acceptsTouch(const NX::Touch& touch) const;
};
