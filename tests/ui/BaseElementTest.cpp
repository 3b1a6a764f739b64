/*
 * Exercises a tree element through its public fields and calls: defaults, child slots, lookups,
 * alignment, geometry, touch handlers and copying. Children and timelines sit in indexed slots
 * that may be empty, so a count here is the highest used index plus one and not the number of
 * objects. Most tests build a small tree, change it, then check both sides of the link, the
 * parent's slot and the child's parent pointer. Elements come from create() and are left to the
 * autorelease pool, except where a test needs to control when one is freed.
 */
#include "nxkit/ui/BaseElement.h"

#include "UiTestSupport.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>
#include <vector>

namespace {

using BaseElementTest = UiTest;

// Gives an element its own name string: setName stores a copy, as the lookup test checks, so two
// elements named alike never share the object.
BaseElement* named(const char* text)
{
    BaseElement* element = BaseElement::create();
    element->setName(ZString::createWithCString(text));
    return element;
}

TEST_F(BaseElementTest, FreshElementDefaults)
{
    BaseElement* e = BaseElement::create();
    EXPECT_TRUE(e->visible);
    EXPECT_TRUE(e->updateable);
    // The whole flag word is compared, so a newly added default flag fails here until it is
    // listed.
    EXPECT_EQ(e->flags, BaseElement::FLAG_TOUCHABLE | BaseElement::FLAG_HIT_TEST_CHILDREN);
    // 9 is what "LEFT|TOP" parses to in AlignmentFromString. The parent anchor's -1 is no
    // alignment at all: it marks an element whose position is not tied to an anchor of its parent.
    EXPECT_EQ(e->anchor, 9);
    EXPECT_EQ(e->parentAnchor, -1);
    EXPECT_EQ(e->scaleX, 1.0f);
    EXPECT_EQ(e->scaleY, 1.0f);
    EXPECT_EQ(e->color.r, 1.0f);
    EXPECT_EQ(e->color.a, 1.0f);
    EXPECT_EQ(e->blendingMode, 7);
    EXPECT_EQ(e->savedBlendingMode, 7);
    EXPECT_TRUE(e->premultiplyColor);
    EXPECT_TRUE(e->independentTimelines);
    EXPECT_TRUE(e->passTransformationsToChildren);
    EXPECT_TRUE(e->passColorToChildren);
    EXPECT_FALSE(e->passTouchEventsToAllChildren);
    EXPECT_EQ(e->getResourceId().value, -1);
    EXPECT_TRUE(e->cachedTransform == Matrix3::identity());
    EXPECT_TRUE(e->isEnabled());
    EXPECT_EQ(e->childrenCount(), 0);
    EXPECT_STREQ(e->className(), "BaseElement");
}

TEST_F(BaseElementTest, RemovalsLeaveHolesThatAddChildRefills)
{
    BaseElement* parent = BaseElement::create();
    BaseElement* a = BaseElement::create();
    BaseElement* b = BaseElement::create();
    BaseElement* c = BaseElement::create();
    EXPECT_EQ(parent->addChild(a), 0);
    EXPECT_EQ(parent->addChild(b), 1);
    EXPECT_EQ(parent->addChild(c), 2);
    EXPECT_EQ(b->parent, parent);

    // Removing by index empties the slot and moves nothing, so c stays at 2 and the count stays 3
    // with two children left. Code that walks the slots must expect null.
    parent->removeChildWithIndex(1);
    EXPECT_EQ(b->parent, nullptr);
    EXPECT_EQ(parent->getChild(1), nullptr);
    EXPECT_EQ(parent->childrenCount(), 3);
    EXPECT_EQ(parent->getChild(2), c);

    // The add takes the hole at 1 before growing. Once slots 0 to 2 are full again, the next child
    // lands at 3.
    BaseElement* d = BaseElement::create();
    EXPECT_EQ(parent->addChild(d), 1);
    EXPECT_EQ(parent->childrenCount(), 3);
    EXPECT_EQ(parent->addChildAtEnd(BaseElement::create()), 3);

    // not a child, an empty slot, a slot beyond the array: nothing changes
    parent->removeChild(b);
    parent->removeChildWithIndex(50);
    parent->removeChildWithIndex(-1);
    EXPECT_EQ(parent->childrenCount(), 4);
    EXPECT_EQ(parent->getChild(0), a);
    // Reading far past the slots gives null, so an index can be probed without checking the count
    // first.
    EXPECT_EQ(parent->getChild(500), nullptr);
}

// A level's figures are thousands of elements, most without children: an element holds no slot until its first
// store, and the slots it grows keep every index, so an add refills the first hole wherever the stores were.
TEST_F(BaseElementTest, SlotsAreMadeByTheFirstStoreAndKeepEveryIndex)
{
    // The three array objects exist from the start and only their storage waits, which is why
    // capacity can be read without a null check.
    BaseElement* fresh = BaseElement::create();
    EXPECT_EQ(fresh->children->capacity, 0u);
    EXPECT_EQ(fresh->timelines->capacity, 0u);
    EXPECT_EQ(fresh->activeTimelines->capacity, 0u);
    // The stored indices must be in ascending order, because the expected count below takes the
    // last one as the highest.
    struct Case {
        const char* what;
        std::vector<int32_t> stored;
        int32_t added;
    };
    // In "a hole", slots 0, 1, 2 and 4 are filled, so the add returns 3 and the count stays 5. In
    // "only far out", slot 25 alone is filled, so the add returns 0 and the count stays 26.
    const Case cases[] = {
        {"nothing stored", {}, 0},
        {"a hole", {0, 1, 2, 4}, 3},
        {"one past the first room", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11},
        {"past two growths", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, 22},
        {"only far out", {25}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseElement* parent = BaseElement::create();
        BaseElement* owner = BaseElement::create();
        std::vector<BaseElement*> children;
        // Children and timelines get the same indices on separate elements, so one table checks
        // that both kinds of slot follow the same rule.
        for (int32_t index : c.stored) {
            children.push_back(BaseElement::create());
            parent->addChildWithIndex(children.back(), index);
            owner->addTimelineWithIndex(Timeline::createWithMaxKeyFrames(1), index);
        }
        // Read back after all stores, since a growth caused by a later store must carry the
        // earlier pointers over to the same indices.
        for (size_t i = 0; i < c.stored.size(); ++i)
            EXPECT_EQ(parent->getChild(c.stored[i]), children[i]) << c.stored[i];
        EXPECT_EQ(parent->addChild(BaseElement::create()), c.added);
        EXPECT_EQ(owner->addTimeline(Timeline::createWithMaxKeyFrames(1)), c.added);
        // The count is the larger of the new slot and the highest stored one, each plus one.
        // Filling a hole leaves it unchanged, while adding past the end raises it by one.
        EXPECT_EQ(parent->childrenCount(), std::max(c.added + 1, c.stored.empty() ? 0 : c.stored.back() + 1));
    }
}

TEST_F(BaseElementTest, ReplacedAndRemovedChildrenForgetTheirParent)
{
    BaseElement* parent = BaseElement::create();
    BaseElement* first = BaseElement::create();
    BaseElement* second = BaseElement::create();
    // Storing into an occupied slot replaces the child there, and the one pushed out must lose its
    // parent pointer just as a removed one does.
    parent->addChildWithIndex(first, 4);
    parent->addChildWithIndex(second, 4);
    EXPECT_EQ(first->parent, nullptr);
    EXPECT_EQ(second->parent, parent);

    // Removing all children brings the count back to 0, unlike removal by index, which keeps the
    // slots.
    parent->removeAllChildren();
    EXPECT_EQ(second->parent, nullptr);
    EXPECT_EQ(parent->childrenCount(), 0);

    // a surviving child of a freed parent is not left pointing at it
    BaseElement* survivor = retained(BaseElement::create());
    // Both elements are retained before the drain, so afterwards the test holds the sole
    // references. The release below therefore really destroys the parent, while the survivor lives
    // on through the test's own reference.
    BaseElement* freedParent = retained(BaseElement::create());
    ZAutoreleasePool::drain();
    freedParent->addChild(survivor);
    freedParent->release();
    EXPECT_EQ(survivor->parent, nullptr);
    survivor->release();
}

TEST_F(BaseElementTest, NameAndIdLookupsAreDepthFirst)
{
    // The grandchild sits under child0, which comes before child1. A depth-first search reaches it
    // first although child1 is nearer the root; a level-by-level search would return child1.
    BaseElement* root = BaseElement::create();
    BaseElement* child0 = named("other");
    BaseElement* grandchild = named("target");
    grandchild->setId(7);
    BaseElement* child1 = named("target");
    child1->setId(7);
    root->addChild(child0);
    root->addChild(child1);
    child0->addChild(grandchild);

    ZString* target = ZString::createWithCString("target");
    EXPECT_EQ(root->getChildWithName(target), grandchild);
    EXPECT_EQ(root->getChildWithId(7), grandchild);
    EXPECT_EQ(root->getChildWithName(ZString::createWithCString("missing")), nullptr);

    // The list of matches follows the same order as the single lookup, so its first entry is what
    // getChildWithName returns.
    ZArray<BaseElement>* all = root->getChildrenWithName(target);
    ASSERT_EQ(all->count(), 2);
    EXPECT_EQ(all->objectAtIndex(0), grandchild);
    EXPECT_EQ(all->objectAtIndex(1), child1);

    // the name is a copy of the given string
    EXPECT_NE(child1->name, target);
    EXPECT_TRUE(child1->name->isEqualToString(target));
}

TEST_F(BaseElementTest, CollectFlaggedDescendantsInPostOrderSkippingDisabledSubtrees)
{
    BaseElement* root = BaseElement::create();
    BaseElement* a = BaseElement::create();
    BaseElement* a1 = BaseElement::create();
    BaseElement* b = BaseElement::create();
    BaseElement* b1 = BaseElement::create();
    // The root stays unflagged and so is not expected in the result.
    for (BaseElement* e : {a, a1, b, b1})
        e->setFlag(BaseElement::FLAG_COLLECTABLE, true);
    root->addChild(a);
    a->addChild(a1);
    root->addChild(b);
    b->addChild(b1);

    std::vector<BaseElement*> found;
    root->collectFlaggedDescendants(found);
    // Children come before their parent, and siblings keep their slot order.
    EXPECT_EQ(found, (std::vector<BaseElement*>{a1, a, b1, b}));

    // Disabling b drops b1 as well, although b1 itself is still enabled and flagged: the walk does
    // not enter a disabled element.
    b->setEnabled(false);
    found.clear();
    root->collectFlaggedDescendants(found);
    EXPECT_EQ(found, (std::vector<BaseElement*>{a1, a}));
}

struct AlignmentCase {
    const char* text;
    int8_t expected;
};

TEST_F(BaseElementTest, AlignmentFromString)
{
    // The values are bits that add up: LEFT 1, HCENTER 2, RIGHT 4, TOP 8, VCENTER 16, BOTTOM 32,
    // with CENTER being 2 + 16 = 18. "HCENTER" must give 2 although it contains the text CENTER.
    // CUSTOM overrides whatever stands beside it, giving 64 and not 73, and "TOP|CENTER" keeps
    // just the 8.
    const AlignmentCase cases[] = {
        {"CENTER", 18},       {"HCENTER", 2},         {"VCENTER|LEFT", 17},   {"LEFT|TOP", 9},
        {"RIGHT|BOTTOM", 36}, {"", 0},                {"CUSTOM|LEFT|TOP", 64}, {"TOP|CENTER", 8},
        {"BOTTOM", 32},       {"RIGHT|VCENTER", 20},
    };
    for (const AlignmentCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BaseElement::alignmentFromString(ZString::createWithCString(c.text)), c.expected);
    }
    // A null string gives the same answer as an empty one: no alignment.
    EXPECT_EQ(BaseElement::alignmentFromString(nullptr), 0);
}

// x and y are the rotation centre expected afterwards, measured from the middle of the element.
struct RotationCenterCase {
    const char* name = nullptr;
    int8_t alignment;
    float x;
    float y;
};

TEST_F(BaseElementTest, RotationCenterAligned)
{
    // With a size of 100 by 20 the edges lie at -50 and 50 across, -10 and 10 down. An axis
    // without an alignment bit keeps the preset 1 or 3, so "top" changes y to -10 and leaves x at
    // 1.
    const RotationCenterCase cases[] = {
        {"left wins over right", BaseElement::LEFT | BaseElement::RIGHT, -50.0f, 3.0f},
        {"nothing changes nothing", 0, 1.0f, 3.0f},
        {"right and bottom", BaseElement::RIGHT | BaseElement::BOTTOM, 50.0f, 10.0f},
        {"centre", BaseElement::CENTER, 0.0f, 0.0f},
        {"top", BaseElement::TOP, 1.0f, -10.0f},
    };
    for (const RotationCenterCase& c : cases) {
        SCOPED_TRACE(c.name);
        BaseElement* e = BaseElement::create();
        e->setSize(100.0f, 20.0f);
        e->setRotationCenter(1.0f, 3.0f);
        e->setRotationCenterAligned(c.alignment);
        EXPECT_FLOAT_EQ(e->rotationCenterX, c.x);
        EXPECT_FLOAT_EQ(e->rotationCenterY, c.y);
    }
}

// The height before the call is 100 in every case; scale and size are the values expected after
// it.
struct ScaleToSizeCase {
    const char* name = nullptr;
    float startWidth = 0.0f;
    bool resize = false;
    bool keepAspect = false;
    Vector scale;
    Vector size;
};

TEST_F(BaseElementTest, ScaleToSize)
{
    // The target is 200 by 100, so a 100 by 100 element has ratios 2 and 1. Keeping the aspect
    // takes the smaller for both axes, and the size stays 100 by 100. Otherwise each axis uses its
    // own ratio, and resize decides whether width and height change too. A zero width has no
    // ratio, so the call leaves the element as it was.
    const ScaleToSizeCase cases[] = {
        {"keep aspect", 100.0f, true, true, {1.0f, 1.0f}, {100.0f, 100.0f}},
        {"free aspect", 100.0f, true, false, {2.0f, 1.0f}, {200.0f, 100.0f}},
        {"scale without resize", 100.0f, false, false, {2.0f, 1.0f}, {100.0f, 100.0f}},
        {"zero width does nothing", 0.0f, true, false, {1.0f, 1.0f}, {0.0f, 100.0f}},
    };
    for (const ScaleToSizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        BaseElement* e = BaseElement::create();
        e->setSize(c.startWidth, 100.0f);
        e->scaleToSize(200.0f, 100.0f, c.resize, c.keepAspect);
        EXPECT_FLOAT_EQ(e->scaleX, c.scale.x);
        EXPECT_FLOAT_EQ(e->scaleY, c.scale.y);
        EXPECT_FLOAT_EQ(e->width, c.size.x);
        EXPECT_FLOAT_EQ(e->height, c.size.y);
    }
}

TEST_F(BaseElementTest, SizeToChildrenBounds)
{
    BaseElement* parent = BaseElement::create();
    parent->setPosition(10.0f, 10.0f);
    parent->setSize(20.0f, 20.0f);
    BaseElement* child = BaseElement::create();
    child->setPosition(-5.0f, 40.0f);
    child->setSize(10.0f, 10.0f);
    parent->addChild(child);
    parent->setSizeToChildrenBounds();
    // the child's position is absolute in the parent's frame (no parent anchor)
    EXPECT_FLOAT_EQ(parent->width, 35.0f);
    // Across, the parent covers 10 to 30 and the child -5 to 5, together -5 to 30, or 35. Down, 10
    // to 30 and 40 to 50 make 40. Just the size changes: x stays 10 although the bounds start at
    // -5.
    EXPECT_FLOAT_EQ(parent->height, 40.0f);
    EXPECT_FLOAT_EQ(parent->x, 10.0f);
}

TEST_F(BaseElementTest, TouchHandlerIdsFollowTheLastEntry)
{
    BaseElement* e = BaseElement::create();
    auto yes = [](const NX::Touch&) { return true; };
    // Ids are counted separately for each kind of touch, so the first TOUCH_UP handler is 1 again.
    // An id is meaningful only together with its kind.
    EXPECT_EQ(e->addTouchHandler(BaseElement::TOUCH_DOWN, yes), 1);
    EXPECT_EQ(e->addTouchHandler(BaseElement::TOUCH_DOWN, yes), 2);
    EXPECT_EQ(e->addTouchHandler(BaseElement::TOUCH_UP, yes), 1);
    e->removeTouchHandler(BaseElement::TOUCH_DOWN, 1);
    // An unknown id, or a kind that has no handlers, is ignored.
    e->removeTouchHandler(BaseElement::TOUCH_DOWN, 9);
    e->removeTouchHandler(BaseElement::TOUCH_CANCEL, 1);
    EXPECT_EQ(e->touchHandlers[BaseElement::TOUCH_DOWN].size(), 1u);
    // One entry is left, with id 2, and the next id is 3. Deriving it from the list's length would
    // hand out 2 twice.
    EXPECT_EQ(e->addTouchHandler(BaseElement::TOUCH_DOWN, yes), 3);
}

TEST_F(BaseElementTest, CopyKeepsIndicesSharesNamesAndDropsHandlers)
{
    BaseElement* source = named("root");
    // The fields are moved off their defaults so that one the copy forgets shows up as a mismatch.
    source->setPosition(3.0f, 4.0f);
    source->setSize(30.0f, 40.0f);
    source->setRotation(15.0f);
    source->color = RGBAColor{0.1f, 0.2f, 0.3f, 0.4f};
    source->setAnchors(BaseElement::CENTER, BaseElement::BOTTOM);
    source->blendingMode = BLENDING_ADDITIVE;
    source->independentTimelines = false;
    source->touchMarginX = 5.0f;
    source->setId(11);
    source->setResourceId(ResourceId(3, 4));
    source->setFlag(BaseElement::FLAG_ALL_TOUCHES, true);
    source->addTouchHandler(BaseElement::TOUCH_DOWN, [](const NX::Touch&) { return true; });
    source->scheduleCallback([] {}, 1.0f, true);
    // Empty slots are left before the child, the grandchild and the timeline, so a copy that
    // packed its slots would put them at the wrong indices.
    source->addChildWithIndex(named("child"), 2);
    source->getChild(2)->addChildWithIndex(BaseElement::create(), 1);
    source->addTimelineWithIndex(Timeline::createWithMaxKeyFrames(2), 1);

    // The first argument asks for the children and the second for the timelines, as the shallow
    // copy below shows.
    BaseElement* copy = source->copy(true, true, false);
    // The copy points to the same name object, unlike setName, so changing that string in place
    // would show in both elements.
    EXPECT_EQ(copy->name, source->name);
    EXPECT_FLOAT_EQ(copy->x, 3.0f);
    EXPECT_FLOAT_EQ(copy->width, 30.0f);
    EXPECT_FLOAT_EQ(copy->rotation, 15.0f);
    EXPECT_FLOAT_EQ(copy->color.b, 0.3f);
    EXPECT_EQ(copy->anchor, BaseElement::CENTER);
    EXPECT_EQ(copy->parentAnchor, BaseElement::BOTTOM);
    EXPECT_EQ(copy->blendingMode, BLENDING_ADDITIVE);
    EXPECT_FALSE(copy->independentTimelines);
    EXPECT_EQ(copy->getId(), 11);
    EXPECT_EQ(copy->getResourceId(), ResourceId(3, 4));
    EXPECT_TRUE(copy->hasFlag(BaseElement::FLAG_ALL_TOUCHES));
    // Touch margins, handlers and scheduled callbacks stay behind. Whoever needs them on a copy
    // must set them again.
    EXPECT_FLOAT_EQ(copy->touchMarginX, 0.0f);
    EXPECT_TRUE(copy->touchHandlers.empty());
    EXPECT_TRUE(copy->scheduledCallbacks.empty());
    EXPECT_EQ(copy->parent, nullptr);

    ASSERT_NE(copy->getChild(2), nullptr);
    EXPECT_NE(copy->getChild(2), source->getChild(2));
    EXPECT_EQ(copy->getChild(0), nullptr);
    // The copied child must point to the copy; a pointer carried over from the source would lead
    // into the other tree.
    EXPECT_EQ(copy->getChild(2)->parent, copy);
    EXPECT_NE(copy->getChild(2)->getChild(1), nullptr);
    EXPECT_EQ(copy->timelinesCount(), 2);
    EXPECT_EQ(copy->getTimeline(0), nullptr);
    EXPECT_NE(copy->getTimeline(1), nullptr);
    EXPECT_NE(copy->getTimeline(1), source->getTimeline(1));

    // Without children and timelines the counts are 0: the source's empty slots are not reproduced
    // either.
    BaseElement* shallow = source->copy(false, false, false);
    EXPECT_EQ(shallow->childrenCount(), 0);
    EXPECT_EQ(shallow->timelinesCount(), 0);
}

} // namespace
