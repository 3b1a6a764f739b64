/*
 * Checks that a scrollable list opens at a requested offset exactly once, and that a touch halts
 * an animation running on its content. makeList() stores the offset before show() is called, and
 * show() uses it up; the results are read from the content's y.
 */
#include "game/widgets/CategoryScrollableContainer.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/Touch.h"

#include <gtest/gtest.h>

namespace {

/// A 100 × 200 view over a 100 × 1000 list: it scrolls at most 800 down.
CategoryScrollableContainer* makeList(float offset)
{
    CategoryScrollableContainer* list = CategoryScrollableContainer::alloc();
    BaseElement* content = BaseElement::create();
    content->setSize(100.0f, 1000.0f);
    list->initWithViewSize(content, 100.0f, 200.0f);
    list->autorelease();
    list->initialScrollOffset = offset;
    return list;
}

} // namespace

TEST(CategoryScrollableContainer, OpensScrolledToTheEntryOnce)
{
    struct Case {
        const char* name;
        float offset;
        float contentY;
    };
    // Scrolling down moves the content up, so offset 300 gives y = -300. The limit is content
    // height minus view height, 1000 - 200 = 800, which caps 5000 at -800.
    const Case kCases[] = {
        {"an entry halfway", 300.0f, -300.0f},
        {"past the end stops at the end", 5000.0f, -800.0f},
        {"zero leaves it at the top", 0.0f, 0.0f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CategoryScrollableContainer* list = makeList(c.offset);
        list->show();
        EXPECT_FLOAT_EQ(list->content->y, c.contentY);
        // The offset is spent by the first show; resetting it to zero is what lets the second one
        // open at the top.
        EXPECT_EQ(list->initialScrollOffset, 0.0f);
        list->show();
        EXPECT_FLOAT_EQ(list->content->y, 0.0f) << "a second show keeps only the base's return to the top";
    }
    ZAutoreleasePool::drain();
}

TEST(CategoryScrollableContainer, ATouchStopsTheContentsAnimation)
{
    CategoryScrollableContainer* list = makeList(0.0f);
    Timeline* slide = Timeline::createWithMaxKeyFrames(2);
    slide->addKeyFrame(KeyFrame::makePosition(0.0f, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
    slide->addKeyFrame(KeyFrame::makePosition(0.0f, -400.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 1.0f));
    list->content->addTimelineAndPlay(slide);
    list->content->update(0.5f);
    // Captured in mid-slide, so that the 0.5 s update after the touch would visibly move the
    // content if the timeline were still running.
    const float halfway = list->content->y;
    NX::Touch touch;
    touch.x = 50.0f;
    touch.y = 50.0f;
    list->onTouchDown(touch);
    EXPECT_FALSE(list->content->isTimelinePlaying(0));
    list->content->update(0.5f);
    EXPECT_FLOAT_EQ(list->content->y, halfway) << "it stays where the animation left it";
    ZAutoreleasePool::drain();
}
