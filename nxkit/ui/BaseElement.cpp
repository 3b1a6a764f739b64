/*
 * Implements the node of the element tree: it owns children and timelines, derives positions from
 * anchors, stacks transforms and colours, and walks the tree. An update runs scheduled callbacks,
 * then children, then active timelines; a draw places the element, pushes its matrix and colour,
 * draws the visible children and pops what it pushed. Draw positions build on the parent's stored
 * ones, so a parent has to be placed before its children. The mayHave flags let update pass over
 * idle elements: stores into the watched arrays raise them and stepOwnLists clears them. A child's
 * parent pointer is not retained and must be cleared when the child leaves.
 */
#include "nxkit/ui/BaseElement.h"

#include "nxkit/core/MathHelpers.h"
#include "nxkit/core/Shared.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/GLState.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/TransformStack.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

const double kPi = 3.141592653589793;

/// Owned (count 1) empty array, growth step 10. No room until the first store: most elements never hold a child,
/// many no timeline, and a level's figures are thousands of elements.
template <class T>
ZArray<T>* newElementArray()
{
    ZArray<T>* array = new ZArray<T>();
    array->initWithCapacity(0);
    array->growthStep = 10;
    return array;
}

// Calculated in double and rounded once at the end; 90 gives about 1.5708.
float degreesToRadians(float degrees)
{
    return static_cast<float>(static_cast<double>(degrees) * kPi / 180.0);
}

bool contains(const std::u32string& text, std::u32string_view word)
{
    return text.find(word) != std::u32string::npos;
}

} // namespace

// Creation.

BaseElement::BaseElement() = default;

BaseElement* BaseElement::create()
{
    BaseElement* element = new BaseElement();
    element->init();
    element->autorelease();
    return element;
}

// Unlike create, this does not run init. The caller has to do so before using the child and
// timeline lists, which init makes.
BaseElement* BaseElement::allocate()
{
    BaseElement* element = new BaseElement();
    element->autorelease();
    return element;
}

BaseElement* BaseElement::init()
{
    if (!ZObject::init())
        return nullptr;
    visible = true;
    updateable = true;
    touchMarginX = 0.0f;
    touchMarginY = 0.0f;
    id = 0;
    x = y = 0.0f;
    drawX = drawY = 0.0f;
    width = height = 0.0f;
    rotation = 0.0f;
    rotationCenterX = rotationCenterY = 0.0f;
    scaleX = scaleY = 1.0f;
    skewX = skewY = 0.0f;
    color = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    translateX = translateY = 0.0f;
    anchorX = anchorY = 0.0f;
    parentAnchorX = parentAnchorY = 0.0f;
    anchor = LEFT | TOP;
    parentAnchor = NO_PARENT_ANCHOR;
    passTransformationsToChildren = true;
    passColorToChildren = true;
    passTouchEventsToAllChildren = false;
    independentTimelines = true;
    markedForRemoval = false;
    blendingMode = BLENDING_UNCHANGED;
    savedBlendingMode = BLENDING_UNCHANGED;
    premultiplyColor = true;
    parent = nullptr;
    // Goes through setChildrenArray, which also connects the list's storeWatch to mayHaveChildren.
    setChildrenArray(newElementArray<BaseElement>());
    timelines = newElementArray<Timeline>();
    activeTimelines = newElementArray<Timeline>();
    // Lets a store into the list raise the flag, so update learns of a newly active timeline
    // without reading the list.
    activeTimelines->storeWatch = &mayHaveActiveTimelines;
    cachedTransform = Matrix3::identity();
    flags = FLAG_TOUCHABLE | FLAG_HIT_TEST_CHILDREN;
    resourceId = ResourceId();
    return this;
}

void BaseElement::dealloc()
{
    if (children) {
        for (int32_t i = 0; i <= children->lastIndex; ++i) {
            BaseElement* child = children->items[i];
            // A child that has since been added to another parent already points there and must
            // keep that pointer.
            if (child && child->parent == this)
                child->parent = nullptr;
        }
    }
    // Someone else may still hold a list; its stores must not reach this freed element.
    if (children)
        children->storeWatch = nullptr;
    if (activeTimelines)
        activeTimelines->storeWatch = nullptr;
    // Children held elsewhere outlive this release, which is why their parent pointers were
    // cleared above.
    zReleaseHeld(children);
    zReleaseHeld(timelines);
    zReleaseHeld(activeTimelines);
    zReleaseHeld(name);
    ScreenSizeMgr::detachElement(this);
    ZObject::dealloc();
}

// Children.

void BaseElement::addChildWithIndex(BaseElement* child, int32_t index)
{
    if (!child)
        return;
    // A replaced occupant that lives on elsewhere must not point back here.
    BaseElement* occupant = children->objectAtIndex(index);
    if (occupant && occupant != child && occupant->parent == this)
        occupant->parent = nullptr;
    // The parent has to be set before calculateDrawPosition, which reads the parent's position and
    // size. Passing false there takes the parent's own position as stored.
    child->parent = this;
    children->setObjectAtIndex(child, index);
    child->calculateDrawPosition(false);
}

// Takes the first empty slot, or the index just past the capacity when all slots are full. With
// children at 0 and 2 the new one goes to 1, so it is drawn between them rather than on top;
// addChildAtEnd is the call for drawing last.
int32_t BaseElement::addChild(BaseElement* child)
{
    int32_t index = static_cast<int32_t>(children->capacity);
    for (int32_t i = 0; static_cast<uint64_t>(i) < children->capacity; ++i) {
        if (!children->items[i]) {
            index = i;
            break;
        }
    }
    addChildWithIndex(child, index);
    return index;
}

int32_t BaseElement::addChildAtEnd(BaseElement* child)
{
    // One past the last used slot: holes left by removed children are not filled, so the new child
    // is drawn after all present ones.
    const int32_t index = childrenCount();
    addChildWithIndex(child, index);
    return index;
}

BaseElement* BaseElement::addChildren(const std::vector<BaseElement*>& newChildren)
{
    for (BaseElement* child : newChildren) {
        if (child)
            addChild(child);
    }
    return this;
}

void BaseElement::removeChildWithIndex(int32_t index)
{
    BaseElement* child = children->objectAtIndex(index);
    if (!child)
        return;
    // Cleared before the slot is emptied, because emptying it may release the last reference to
    // the child. The slot becomes a hole and the other children keep their indices.
    child->parent = nullptr;
    children->setObjectAtIndex(nullptr, index);
}

void BaseElement::removeChild(BaseElement* child)
{
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        // Compares pointers and stops at the first match; an element that is not a child is
        // ignored.
        if (children->items[i] == child) {
            removeChildWithIndex(i);
            return;
        }
    }
}

void BaseElement::removeAllChildren()
{
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        BaseElement* child = children->items[i];
        if (child && child->parent == this)
            child->parent = nullptr;
    }
    // The whole list is replaced instead of being emptied slot by slot. Loops that can run
    // callbacks therefore have to read the children pointer again at each step.
    setChildrenArray(newElementArray<BaseElement>());
}

// Takes over the caller's reference to the new list and releases the old one.
void BaseElement::setChildrenArray(ZArray<BaseElement>* owned)
{
    ZArray<BaseElement>* old = children;
    children = owned;
    children->storeWatch = &mayHaveChildren;
    // The new list may have been filled before it was watched, so children are assumed;
    // stepOwnLists lowers the flag if there are none.
    mayHaveChildren = true;
    if (!old)
        return;
    // The old list is released only after the new one is in place, since releasing it can dealloc
    // children. Its watch is cut first, as another holder may go on storing into it.
    old->storeWatch = nullptr;
    old->release();
}

void BaseElement::removeAllChildrenLater()
{
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        BaseElement* child = children->items[i];
        if (!child)
            continue;
        // The child stays in the list, hidden and untouchable, until the next updateChildren takes
        // it out. This makes the call usable while the children are being walked.
        child->markedForRemoval = true;
        child->setEnabled(false);
    }
}

BaseElement* BaseElement::getChild(int32_t index)
{
    return children->objectAtIndex(index);
}

int32_t BaseElement::childrenCount()
{
    return children->lastIndex + 1;
}

ZArray<BaseElement>* BaseElement::getChildren()
{
    return children;
}

// Searches depth first: a child is tested before its own subtree, and that subtree before the next
// sibling. The element itself is not tested, and a null name finds nothing.
BaseElement* BaseElement::getChildWithName(const ZString* childName)
{
    if (!childName)
        return nullptr;
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        BaseElement* child = children->items[i];
        if (!child)
            continue;
        if (child->name && child->name->isEqualToString(childName))
            return child;
        if (BaseElement* found = child->getChildWithName(childName))
            return found;
    }
    return nullptr;
}

// Uses the same depth-first order as getChildWithName, so with duplicate ids the first match in
// that order wins.
BaseElement* BaseElement::getChildWithId(int32_t childId)
{
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        BaseElement* child = children->items[i];
        if (!child)
            continue;
        if (child->id == childId)
            return child;
        if (BaseElement* found = child->getChildWithId(childId))
            return found;
    }
    return nullptr;
}

namespace {

void appendNamedDescendants(BaseElement* element, const ZString* childName, ZArray<BaseElement>* out)
{
    ZArray<BaseElement>* children = element->getChildren();
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        BaseElement* child = children->items[i];
        if (!child)
            continue;
        if (child->name && child->name->isEqualToString(childName))
            out->addObject(child);
        // Runs for a matching child too, so matches nested inside a match are also listed.
        appendNamedDescendants(child, childName, out);
    }
}

} // namespace

ZArray<BaseElement>* BaseElement::getChildrenWithName(const ZString* childName)
{
    // A null name gives an empty array, not null.
    ZArray<BaseElement>* found = ZArray<BaseElement>::create();
    if (childName)
        appendNamedDescendants(this, childName, found);
    return found;
}

void BaseElement::collectFlaggedDescendants(std::vector<BaseElement*>& out)
{
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        BaseElement* child = children->items[i];
        // A disabled child hides its whole subtree from the collection, even descendants that are
        // enabled themselves.
        if (!child || !child->isEnabled())
            continue;
        // Descendants go in before the child itself, so deeper elements come first in the result.
        child->collectFlaggedDescendants(out);
        if (child->hasFlag(FLAG_COLLECTABLE))
            out.push_back(child);
    }
}

BaseElement* BaseElement::setUseMaskShaderRecursive(bool useMask)
{
    // At this level the value is only passed down; nothing is stored in the element.
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        if (BaseElement* child = children->items[i])
            child->setUseMaskShaderRecursive(useMask);
    }
    return this;
}

// Properties.

void BaseElement::setEnabled(bool enabled)
{
    visible = enabled;
    setFlag(FLAG_TOUCHABLE, enabled);
    updateable = enabled;
}

bool BaseElement::isEnabled()
{
    // All three must be on. An element that is merely invisible, untouchable or not updateable
    // counts as disabled.
    return visible && hasFlag(FLAG_TOUCHABLE) && updateable;
}

BaseElement* BaseElement::setName(const ZString* newName)
{
    // Copied before the old name is released, so passing the element's own name works. The copy's
    // reference is handed over to the name field.
    ZString* copied = newName ? newName->copy() : nullptr;
    zReleaseAndSet(name, copied);
    return this;
}

void BaseElement::setId(int32_t newId)
{
    id = newId;
}

int32_t BaseElement::getId()
{
    return id;
}

void BaseElement::setPosition(float newX, float newY)
{
    x = newX;
    y = newY;
}

Vector BaseElement::getPosition()
{
    return Vector{x, y};
}

void BaseElement::setSize(float newWidth, float newHeight)
{
    width = newWidth;
    height = newHeight;
}

void BaseElement::setTranslate(float newX, float newY)
{
    translateX = newX;
    translateY = newY;
}

void BaseElement::setScale(float sx, float sy)
{
    scaleX = sx;
    scaleY = sy;
}

void BaseElement::setScale(float s)
{
    setScale(s, s);
}

Vector BaseElement::getScale()
{
    return Vector{scaleX, scaleY};
}

void BaseElement::setRotation(float degrees)
{
    rotation = degrees;
}

void BaseElement::setRotationCenter(float cx, float cy)
{
    rotationCenterX = cx;
    rotationCenterY = cy;
}

// The rotation centre is an offset from the middle of the element, so LEFT on a width of 80 gives
// -40. The current size is used, so set the size first; an axis without an alignment bit keeps its
// value.
void BaseElement::setRotationCenterAligned(int8_t alignment)
{
    if (alignment & LEFT)
        rotationCenterX = -width * 0.5f;
    else if (alignment & RIGHT)
        rotationCenterX = width * 0.5f;
    else if (alignment & HCENTER)
        rotationCenterX = 0.0f;

    if (alignment & TOP)
        rotationCenterY = -height * 0.5f;
    else if (alignment & BOTTOM)
        rotationCenterY = height * 0.5f;
    else if (alignment & VCENTER)
        rotationCenterY = 0.0f;
}

void BaseElement::setAnchors(int8_t newAnchor, int8_t newParentAnchor)
{
    anchor = newAnchor;
    parentAnchor = newParentAnchor;
}

void BaseElement::setAnchorAndParentAnchor(int8_t alignment)
{
    setAnchors(alignment, alignment);
}

ResourceId BaseElement::getResourceId()
{
    return resourceId;
}

void BaseElement::setResourceId(ResourceId newResourceId)
{
    resourceId = newResourceId;
}

void BaseElement::setFlag(uint32_t bits, bool on)
{
    if (on)
        flags |= bits;
    else
        flags &= ~bits;
}

// Starts from the element's own box, so the size can grow but not shrink: a box from 0 to 100 with
// a child from 80 to 130 becomes 130 wide. Only direct children count, with their rotation and
// scale ignored, and the element's x and y stay as they are.
BaseElement* BaseElement::setSizeToChildrenBounds()
{
    calculateDrawPosition(false);
    float left = drawX;
    float top = drawY;
    float right = drawX + width;
    float bottom = drawY + height;
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        BaseElement* child = children->items[i];
        if (!child)
            continue;
        child->calculateDrawPosition(false);
        left = std::min(left, child->drawX);
        top = std::min(top, child->drawY);
        right = std::max(right, child->drawX + child->width);
        bottom = std::max(bottom, child->drawY + child->height);
    }
    width = right - left;
    height = bottom - top;
    return this;
}

BaseElement* BaseElement::scaleToSize(float newWidth, float newHeight, bool resize, bool keepAspect)
{
    // A zero side would make the divisions below meaningless, so the element is left unchanged.
    if (width == 0.0f || height == 0.0f)
        return this;
    const float sx = newWidth / width;
    const float sy = newHeight / height;
    // The smaller factor makes the element fit inside the box: 100 by 50 into 200 by 200 gives
    // factors 2 and 4, so scale 2 and a drawn size of 200 by 100.
    if (keepAspect)
        setScale(std::min(sx, sy));
    else
        setScale(sx, sy);
    if (resize)
        setSize(width * scaleX, height * scaleY);
    return this;
}

int8_t BaseElement::alignmentFromString(const ZString* text)
{
    if (!text)
        return 0;
    const std::u32string& t = text->getText();
    // CUSTOM overrides everything else in the text, as it stands for explicit offsets instead of
    // an edge.
    if (contains(t, U"CUSTOM"))
        return CUSTOM;
    // Compared as a whole text because HCENTER and VCENTER contain the same word; a substring
    // search would centre both axes for either of them.
    const bool wholeCenter = t == U"CENTER";
    int8_t horizontal = 0;
    if (contains(t, U"LEFT"))
        horizontal = LEFT;
    else if (contains(t, U"HCENTER") || wholeCenter)
        horizontal = HCENTER;
    else if (contains(t, U"RIGHT"))
        horizontal = RIGHT;
    int8_t vertical = 0;
    if (contains(t, U"TOP"))
        vertical = TOP;
    else if (contains(t, U"VCENTER") || wholeCenter)
        vertical = VCENTER;
    else if (contains(t, U"BOTTOM"))
        vertical = BOTTOM;
    // Each axis contributes at most one bit, so adding equals combining: a text with HCENTER and
    // BOTTOM gives the sum of these two. An axis with no known word contributes 0.
    return static_cast<int8_t>(horizontal + vertical);
}

BaseElement* BaseElement::copy(bool copyChildren, bool copyTimelines, bool timelineArgument)
{
    BaseElement* element = create();
    copyPropertiesTo(this, element, copyChildren, copyTimelines, timelineArgument);
    return element;
}

// Copies the plain state first, then children and timelines on request. The parent, touch and key
// handlers and scheduled callbacks are not copied, so the target keeps its own.
void BaseElement::copyPropertiesTo(BaseElement* source, BaseElement* target, bool copyChildren, bool copyTimelines,
                                   bool timelineArgument)
{
    target->visible = source->visible;
    target->flags = source->flags;
    target->updateable = source->updateable;
    // The name object is shared, not duplicated. It is retained before the target's old name is
    // released, which also covers both being the same object.
    if (source->name)
        source->name->retain();
    zReleaseAndSet(target->name, source->name);
    target->x = source->x;
    target->y = source->y;
    target->drawX = source->drawX;
    target->drawY = source->drawY;
    target->width = source->width;
    target->height = source->height;
    target->rotation = source->rotation;
    target->rotationCenterX = source->rotationCenterX;
    target->rotationCenterY = source->rotationCenterY;
    target->scaleX = source->scaleX;
    target->scaleY = source->scaleY;
    target->skewX = source->skewX;
    target->skewY = source->skewY;
    target->color = source->color;
    target->translateX = source->translateX;
    target->translateY = source->translateY;
    target->parentAnchor = source->parentAnchor;
    target->anchor = source->anchor;
    target->anchorX = source->anchorX;
    target->anchorY = source->anchorY;
    target->parentAnchorX = source->parentAnchorX;
    target->parentAnchorY = source->parentAnchorY;
    target->passTransformationsToChildren = source->passTransformationsToChildren;
    target->passColorToChildren = source->passColorToChildren;
    target->passTouchEventsToAllChildren = source->passTouchEventsToAllChildren;
    target->blendingMode = source->blendingMode;
    target->premultiplyColor = source->premultiplyColor;
    target->independentTimelines = source->independentTimelines;
    target->markedForRemoval = source->markedForRemoval;
    target->resourceId = source->resourceId;
    target->id = source->id;

    if (copyChildren) {
        for (int32_t i = 0; i < source->childrenCount(); ++i) {
            // Each copy keeps its child's index, so holes and drawing order survive. The target's
            // position and size are already set here, and addChildWithIndex places the copy by
            // them.
            if (BaseElement* child = source->getChild(i))
                target->addChildWithIndex(child->copy(true, copyTimelines, timelineArgument), i);
        }
    }
    if (copyTimelines)
        source->copyTimelinesTo(target, timelineArgument);
}

// Handlers and scheduled callbacks.

int32_t BaseElement::addTouchHandler(int32_t phase, TouchHandler handler)
{
    std::vector<TouchHandlerEntry>& list = touchHandlers[phase];
    // Ids count up within one phase, starting at 1 for an empty list, so an id identifies a
    // handler only together with its phase.
    const int32_t handlerId = list.empty() ? 1 : list.back().handlerId + 1;
    list.push_back(TouchHandlerEntry{handlerId, std::move(handler)});
    return handlerId;
}

void BaseElement::removeTouchHandler(int32_t phase, int32_t handlerId)
{
    auto it = touchHandlers.find(phase);
    if (it == touchHandlers.end())
        return;
    std::vector<TouchHandlerEntry>& list = it->second;
    auto entry = std::find_if(list.begin(), list.end(),
                              [handlerId](const TouchHandlerEntry& e) { return e.handlerId == handlerId; });
    // An unknown id is ignored, just like a phase without handlers above.
    if (entry != list.end())
        list.erase(entry);
}

void BaseElement::setKeyHandler(int32_t key, KeyHandler handler)
{
    // A key has at most one handler: a new one replaces the old, and an empty function removes it.
    if (handler)
        keyHandlers[key] = std::move(handler);
    else
        keyHandlers.erase(key);
}

void BaseElement::scheduleCallback(std::function<void()> callback, float interval, bool repeat)
{
    // runScheduledCallbacks holds a reference into the vector while a callback runs, and growing
    // the vector could invalidate it. A request made from inside a callback is therefore dropped.
    if (runningScheduledCallbacks)
        return;
    scheduledCallbacks.push_back(ScheduledCallback{repeat, interval, interval, std::move(callback)});
    hasScheduledCallbacks = true;
}

// Drawing.

void BaseElement::calculateDrawPosition(bool updateParents)
{
    // Without a parent these stay zero, so anchoring works against an empty box at the origin.
    float px = 0.0f;
    float py = 0.0f;
    float pw = 0.0f;
    float ph = 0.0f;
    if (parent) {
        // Recurses up to the root first, so positions are rebuilt from the top down; otherwise the
        // parent's stored position is trusted to be current.
        if (updateParents)
            parent->calculateDrawPosition(true);
        px = parent->drawX;
        py = parent->drawY;
        pw = parent->width;
        ph = parent->height;
    }

    // The position is taken as it stands, ignoring the parent's place. This is also what init
    // sets, so an element has to be given a parent anchor to follow its parent.
    if (parentAnchor == NO_PARENT_ANCHOR) {
        drawX = x;
        drawY = y;
    } else if (parentAnchor & CUSTOM) {
        drawX = px + x + parentAnchorX;
        drawY = py + y + parentAnchorY;
    } else {
        // Picks the point of the parent that x counts from: parent at 100, width 200, HCENTER and
        // x = 10 give 100 + 10 + 100 = 210.
        if (parentAnchor & LEFT)
            drawX = px + x;
        else if (parentAnchor & HCENTER)
            drawX = px + x + pw * 0.5f;
        else if (parentAnchor & RIGHT)
            drawX = px + x + pw;
        if (parentAnchor & TOP)
            drawY = py + y;
        else if (parentAnchor & VCENTER)
            drawY = py + y + ph * 0.5f;
        else if (parentAnchor & BOTTOM)
            drawY = py + y + ph;
    }

    if (anchor & CUSTOM) {
        drawX -= anchorX;
        drawY -= anchorY;
        return;
    }
    // Moves from the anchor point to the top left corner, which drawX and drawY stand for. With
    // HCENTER and a width of 40, the 210 from above becomes 190.
    if (!(anchor & TOP)) {
        if (anchor & VCENTER)
            drawY -= height * 0.5f;
        else if (anchor & BOTTOM)
            drawY -= height;
    }
    if (!(anchor & LEFT)) {
        if (anchor & HCENTER)
            drawX -= width * 0.5f;
        else if (anchor & RIGHT)
            drawX -= width;
    }
}

void BaseElement::updateDrawPositionWithParent()
{
    // The parent is refreshed first because the second call reads its result. Ancestors above the
    // parent are used as stored.
    if (parent)
        parent->calculateDrawPosition(false);
    calculateDrawPosition(false);
}

void BaseElement::updateDrawPositionsRecursive(bool recursive)
{
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        BaseElement* child = children->items[i];
        if (!child)
            continue;
        // A child is placed before its descendants, since they build on its position. The
        // element's own position is not recomputed here.
        child->calculateDrawPosition(false);
        if (recursive)
            child->updateDrawPositionsRecursive(true);
    }
}

// Decides whether preDraw pushes a matrix and whether restoreTransform pops one, so every field
// that goes into the matrix has to be tested here.
bool BaseElement::hasNonTrivialTransform() const
{
    return rotation != 0.0f || scaleX != 1.0f || scaleY != 1.0f || translateX != 0.0f || translateY != 0.0f ||
           skewX != 0.0f || skewY != 0.0f;
}

// Uses the matrix stored by the last preDraw, so the result describes the element as last drawn.
// All four corners are mapped because rotation or skew can make any of them the outermost.
Rect BaseElement::drawnScreenBox() const
{
    const Vector corners[] = {cachedTransform.transformPoint(Vector{drawX, drawY}),
                              cachedTransform.transformPoint(Vector{drawX + width, drawY}),
                              cachedTransform.transformPoint(Vector{drawX, drawY + height}),
                              cachedTransform.transformPoint(Vector{drawX + width, drawY + height})};
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Vector& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    return Rect{left, top, right - left, bottom - top};
}

// Places the element and pushes its matrix and colour. Each call needs a matching postDraw, which
// pops them; an override of draw puts its own drawing between the two.
void BaseElement::preDraw()
{
    calculateDrawPosition(false);
    TransformStack& stack = TransformStack::instance;
    if (hasNonTrivialTransform()) {
        Matrix3 m;
        const bool scaled = scaleX != 1.0f || scaleY != 1.0f;
        const bool skewed = skewX != 0.0f || skewY != 0.0f;
        if (rotation != 0.0f || scaled || skewed) {
            // The pivot is the middle of the element plus the rotation centre, shared by rotation,
            // skew and scale. Moving it to the origin and back keeps that point fixed.
            const float qx = drawX + width * 0.5f + rotationCenterX;
            const float qy = drawY + height * 0.5f + rotationCenterY;
            m = Matrix3::translation(qx, qy);
            if (rotation != 0.0f) {
                const float a = degreesToRadians(rotation);
                m = m * Matrix3::linear(std::cos(a), std::sin(a), -std::sin(a), std::cos(a));
            }
            if (skewed) {
                const float k = degreesToRadians(skewX);
                const float b = degreesToRadians(skewY);
                // Each axis is turned by its own angle; with equal skewX and skewY this is the
                // same as a rotation by that angle.
                m = m * Matrix3::linear(std::cos(b), std::sin(b), -std::sin(k), std::cos(k));
            }
            if (scaled)
                m = m * Matrix3::scaling(scaleX, scaleY);
            m = m * Matrix3::translation(-qx, -qy);
        }
        // Multiplied in last, so it acts on points first: the offset is itself scaled and rotated.
        // With scale 2, a translateX of 10 moves the element by 20.
        if (translateX != 0.0f || translateY != 0.0f)
            m = m * Matrix3::translation(translateX, translateY);
        stack.pushMultipliedMatrix(m);
    }
    // Read after the push, so it includes the element's own transform; without a push it is the
    // matrix inherited from above.
    cachedTransform = stack.topMatrix();
    // With premultiplied colour, red 1 at alpha 0.5 is pushed as 0.5.
    if (premultiplyColor)
        stack.pushColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    else
        stack.pushColor(color.r, color.g, color.b, color.a);
    applyBlendingMode();
}

void BaseElement::draw()
{
    preDraw();
    postDraw();
}

void BaseElement::postDraw()
{
    TransformStack& stack = TransformStack::instance;
    // Popping before the children are drawn keeps the transform from them; the colour is handled
    // in the same way. The tests after the loop are the exact opposites, so each push is popped
    // once.
    if (!passTransformationsToChildren)
        restoreTransform();
    if (!passColorToChildren)
        stack.popColor();
    // The bound is fixed before the loop, so children added beyond it while drawing wait for the
    // next draw.
    const int32_t last = children->lastIndex;
    for (int32_t i = 0; i <= last; ++i) {
        BaseElement* child = children->objectAtIndex(i);
        if (child && child->visible)
            child->draw();
    }
    if (passTransformationsToChildren)
        restoreTransform();
    if (passColorToChildren)
        stack.popColor();
    // Comes after the children, so they are drawn with this element's blending unless they set
    // their own.
    restoreBlendingMode();
}

void BaseElement::restoreTransform()
{
    // Repeats the test made in preDraw. Code running between the two must not turn a trivial
    // transform into a non-trivial one or back, or the stack loses its balance.
    if (hasNonTrivialTransform())
        TransformStack::instance.popMatrix();
}

void BaseElement::applyBlendingMode()
{
    if (blendingMode == BLENDING_UNCHANGED)
        return;
    GLState* gl = GLState::current();
    uint32_t source = 0;
    uint32_t destination = 0;
    gl->getBlendFactors(&source, &destination);
    // The factors in force are remembered as a mode, so restoreBlendingMode can put them back
    // after the children.
    savedBlendingMode = blendingModeForFactors(source, destination);
    if (blendFactorsForMode(blendingMode, &source, &destination))
        gl->setBlendFunc(source, destination);
    else if (blendingMode == BLENDING_DISABLED)
        gl->setBlendEnabled(false);
}

void BaseElement::restoreBlendingMode()
{
    // Must see the same blendingMode as applyBlendingMode did, so the mode may not change during a
    // draw.
    if (blendingMode == BLENDING_UNCHANGED)
        return;
    GLState* gl = GLState::current();
    // Blending is switched on again before the saved factors are set.
    if (blendingMode == BLENDING_DISABLED)
        gl->setBlendEnabled(true);
    uint32_t source = 0;
    uint32_t destination = 0;
    if (blendFactorsForMode(savedBlendingMode, &source, &destination))
        gl->setBlendFunc(source, destination);
}

// The upright box around the element after its own rotation, in the space of drawX and drawY.
// Scale, skew, translation and the parents' transforms are not included, and the draw position has
// to be current.
Rect BaseElement::getBoundingRect()
{
    if (rotation == 0.0f)
        return Rect{drawX, drawY, width, height};
    // The reversed angle fits the signs in the formulas below, which together turn the corners in
    // the same direction as preDraw. A 100 by 50 element at 0, 0 turned by 90 degrees gets a box
    // of about 50 by 100 at 25, -25.
    const float a = static_cast<float>((360.0 - rotation) * kPi / 180.0);
    const float c = fastCos(a);
    const float s = fastSin(a);
    const float cx = static_cast<float>(static_cast<double>(drawX) + width * 0.5 + rotationCenterX);
    const float cy = static_cast<float>(static_cast<double>(drawY) + height * 0.5 + rotationCenterY);
    const Vector corners[4] = {
        {drawX, drawY}, {drawX + width, drawY}, {drawX, drawY + height}, {drawX + width, drawY + height}};
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const float dx = corners[i].x - cx;
        const float dy = corners[i].y - cy;
        const float mx = c * dx + s * dy + cx;
        const float my = cy - s * dx + c * dy;
        // The first corner seeds the limits; starting from zero would wrongly include the origin.
        minX = i == 0 ? mx : std::min(minX, mx);
        minY = i == 0 ? my : std::min(minY, my);
        maxX = i == 0 ? mx : std::max(maxX, mx);
        maxY = i == 0 ? my : std::max(maxY, my);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

// Update.

void BaseElement::update(float delta)
{
    // most elements of a level have nothing to step: they cost the walk no read of their lists
    if (!(mayHaveChildren | mayHaveActiveTimelines | hasScheduledCallbacks))
        return;
    // A callback or a child may drop the last reference to this element: its dealloc waits for the end. A
    // retain and release would do, but their atomic steps cost more than the walk over an idle element.
    if (inUpdate) {
        // Reached when something run by the outer update calls update on this element again. The
        // outer call still relies on inUpdate, so this branch leaves the flag alone.
        utility::shared<BaseElement> hold(this);
        stepOwnLists(delta);
        return;
    }
    inUpdate = true;
    stepOwnLists(delta);
    inUpdate = false;
    if (!deallocAfterUpdate)
        return;
    deallocAfterUpdate = false;
    // an owner may have taken it back meanwhile
    if (retainCount.load(std::memory_order_acquire) == 0)
        dealloc();
}

// While update runs, the dealloc is only noted, because the loops still use this element's lists;
// update carries it out at the end.
void BaseElement::lastReleased()
{
    if (inUpdate)
        deallocAfterUpdate = true;
    else
        dealloc();
}

void BaseElement::stepOwnLists(float delta)
{
    // Callbacks go first, and the flags below are read after them, so a child added by a callback
    // is updated in the same pass.
    if (hasScheduledCallbacks)
        runScheduledCallbacks(delta);
    if (mayHaveChildren) {
        // The flag is lowered only here, when the list turns out to be empty; removing the last
        // child does not touch it. The next store raises it again.
        if (children->lastIndex < 0)
            mayHaveChildren = false;
        else
            updateChildren(delta);
    }
    if (mayHaveActiveTimelines) {
        if (activeTimelines->lastIndex < 0)
            mayHaveActiveTimelines = false;
        else
            updateTimelines(delta);
    }
}

void BaseElement::runScheduledCallbacks(float delta)
{
    runningScheduledCallbacks = true;
    // Scheduling is refused while this runs, so the entries stay in place.
    for (ScheduledCallback& entry : scheduledCallbacks) {
        // An entry fires at most once per update and the overshoot is lost: with interval 0.5 and
        // steps of 0.3 it goes to 0.2, then -0.1, fires and restarts at 0.5, so it fires every 0.6
        // seconds.
        entry.remaining -= delta;
        if (entry.remaining > 0.0f)
            continue;
        entry.callback();
        if (entry.repeat)
            entry.remaining = entry.interval;
    }
    // Finished one-time entries are erased after the loop, because erasing inside it would move
    // the entries being walked.
    std::erase_if(scheduledCallbacks,
                  [](const ScheduledCallback& entry) { return !entry.repeat && entry.remaining <= 0.0f; });
    runningScheduledCallbacks = false;
    hasScheduledCallbacks = !scheduledCallbacks.empty();
}

namespace {

// Siblings lie far apart in memory: the next one's fields that update reads
// are fetched while this one updates.
constexpr int32_t kPrefetchAhead = 4;

// Two fetches, as the start of the element and its activeTimelines field may lie in different
// cache lines.
void prefetchUpdateFields(const BaseElement* element)
{
    if (!element)
        return;
    __builtin_prefetch(element);
    __builtin_prefetch(&element->activeTimelines);
}

// The lists it uses, once its fields have arrived.
void prefetchOwnLists(const BaseElement* element)
{
    if (!element)
        return;
    // Reads the element's fields, so it pays off only after prefetchUpdateFields has brought them
    // in.
    if (element->mayHaveChildren)
        __builtin_prefetch(element->children);
    if (element->mayHaveActiveTimelines)
        __builtin_prefetch(element->activeTimelines);
}

// The first timeline it steps, once its list has arrived: most animated elements run one.
void prefetchFirstTimeline(const BaseElement* element)
{
    // Reads the list itself, so it runs one step after prefetchOwnLists has asked for it.
    if (!element || !element->mayHaveActiveTimelines || element->activeTimelines->lastIndex < 0)
        return;
    if (const Timeline* timeline = element->activeTimelines->items[0])
        __builtin_prefetch(timeline);
}

} // namespace

// Removes marked children and updates the others in index order. Children added beyond the bound
// during the walk wait for the next update.
void BaseElement::updateChildren(float delta)
{
    // The bound is read once; the array itself is read again each step, as a
    // callback may have replaced it.
    const int32_t last = children->lastIndex;
    for (int32_t i = 0; i <= last; ++i) {
        BaseElement* child = children->objectAtIndex(i);
        // The fetches are staggered because each needs the previous one's data: at child 0 the
        // fields of child 4, the lists of child 2 and the first timeline of child 1 are requested.
        if (i + kPrefetchAhead <= last)
            prefetchUpdateFields(children->objectAtIndex(i + kPrefetchAhead));
        if (i + kPrefetchAhead / 2 <= last)
            prefetchOwnLists(children->objectAtIndex(i + kPrefetchAhead / 2));
        if (i + 1 <= last)
            prefetchFirstTimeline(children->objectAtIndex(i + 1));
        if (!child)
            continue;
        // Tested before updateable, since removeAllChildrenLater also switches updating off and
        // the child would otherwise never be removed. The slot is left empty, so the indices still
        // to be visited do not shift.
        if (child->markedForRemoval)
            removeChild(child);
        else if (child->updateable)
            child->update(delta);
    }
}
