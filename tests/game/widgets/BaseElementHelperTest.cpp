/*
 * Checks helper functions that read rotation, scale and centre through a chain of ancestors, and
 * one that puts a delayed command into an element's timeline slot. The fixture links root, parent
 * and element in a three-level chain, and tests set the fields they need directly on those levels.
 * The fixture retains the root alone; the other two are reached through the tree.
 */
#include "game/widgets/BaseElementHelper.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/Timeline.h"

#include <gtest/gtest.h>

namespace {

class BaseElementHelperTest : public testing::Test {
protected:
    void SetUp() override
    {
        root = BaseElement::create();
        root->retain();
        parent = BaseElement::create();
        root->addChild(parent);
        element = BaseElement::create();
        parent->addChild(element);
    }
    void TearDown() override
    {
        // Balances the retain in SetUp, before the pool is drained.
        root->release();
        ZAutoreleasePool::drain();
    }

    BaseElement* root = nullptr;
    BaseElement* parent = nullptr;
    BaseElement* element = nullptr;
};

TEST_F(BaseElementHelperTest, AbsoluteRotationSumsTheAncestors)
{
    element->rotation = 10;
    parent->rotation = 20;
    root->rotation = 30;
    EXPECT_FLOAT_EQ(BaseElementHelper::getAbsoluteRotation(element), 60.0f);
}

TEST_F(BaseElementHelperTest, ScaledBoundsGrowAboutTheCentre)
{
    struct Case {
        const char* name = nullptr;
        float parentScale = 0.0f, rootScale = 0.0f;
        Rect bounds;
    };
    // The element's own scale of 2 multiplies with the ancestors' scales. In the second row 2 × 2
    // × 2 = 8 turns 100 × 50 into 800 × 400 around the centre (60, 45), so the corner is 60 - 400
    // = -340 and 45 - 200 = -155.
    const Case kCases[] = {
        {"scales cancel", 0.5f, 1.0f, Rect{10, 20, 100, 50}},
        {"accumulated scale 8", 2.0f, 2.0f, Rect{-340, -155, 800, 400}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        element->setSize(100, 50);
        element->drawX = 10;
        element->drawY = 20;
        element->setScale(2.0f);
        parent->setScale(c.parentScale);
        root->setScale(c.rootScale);
        const Rect r = BaseElementHelper::getScaledBounds(element);
        EXPECT_FLOAT_EQ(r.x, c.bounds.x);
        EXPECT_FLOAT_EQ(r.y, c.bounds.y);
        EXPECT_FLOAT_EQ(r.width, c.bounds.width);
        EXPECT_FLOAT_EQ(r.height, c.bounds.height);
        // The centre is the same in both rows because scaling about it does not move it.
        const Vector centre = BaseElementHelper::getCenter(element);
        EXPECT_FLOAT_EQ(centre.x, 60.0f);
        EXPECT_FLOAT_EQ(centre.y, 45.0f);
    }
}

TEST_F(BaseElementHelperTest, DeferredCommandTakesAFreeSlotThenReplacesItsOwn)
{
    element->addTimeline(Timeline::createWithMaxKeyFrames(1));
    element->addTimeline(Timeline::createWithMaxKeyFrames(1));
    std::vector<float> calls;
    const std::function<void(float)> command = [&](float reached) { calls.push_back(reached); };

    // -1 asks for a free slot; the two timelines above hold 0 and 1, so the answer is 2.
    const int32_t slot = BaseElementHelper::setDeferredTimlineCommand(element, 0.5f, -1, command);
    EXPECT_EQ(slot, 2);
    Timeline* first = element->getTimeline(2);
    EXPECT_EQ(BaseElementHelper::setDeferredTimlineCommand(element, 0.5f, slot, command), 2);
    EXPECT_NE(element->getTimeline(2), first) << "the slot holds the new timeline";
    EXPECT_EQ(element->timelinesCount(), 3);
    EXPECT_EQ(BaseElementHelper::setDeferredTimlineCommand(element, 0.5f, 7, command), 3)
        << "an index beyond the slots takes the first free one";

    // A full second exceeds the 0.5 delay, so a timeline that started by itself would have called
    // the command here.
    element->update(1.0f);
    EXPECT_TRUE(calls.empty()) << "nothing runs before the caller plays it";
    element->playTimeline(slot);
    element->update(0.25f);
    EXPECT_TRUE(calls.empty());
    // 0.25 + 0.3 = 0.55 s passes the delay. The command receives 1, not the delay or the elapsed
    // time.
    element->update(0.3f);
    EXPECT_EQ(calls, std::vector<float>{1.0f}) << "called once, with the first reach";
}

} // namespace
