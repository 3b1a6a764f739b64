/*
 * Plays the ready-made pulse and fade timelines on a plain box and checks its scale, alpha and
 * touchable flag at chosen moments.
 */
#include "game/widgets/ElementTimelines.h"

#include "nxkit/ui/Timeline.h"
#include "tests/ui/UiTestSupport.h"
#include "tests/ui/WidgetTestSupport.h"

namespace {

using ElementTimelinesTest = UiTest;

TEST_F(ElementTimelinesTest, PulseWobblesAroundTheElementsOwnScale)
{
    BaseElement* element = box(10, 10);
    element->setScale(0.8f);
    Timeline* pulse = createPulseTimeline(element);
    EXPECT_NEAR(pulse->getLength(), 1.62f, 1e-4f);
    EXPECT_EQ(pulse->loopType, Timeline::TIMELINE_REPLAY);
    element->addTimelineWithIndex(pulse, 0);
    element->playTimeline(0);
    element->update(0.5f);
    EXPECT_FLOAT_EQ(element->scaleX, 0.8f) << "resting";
    element->update(0.7f); // 1.2 s: the widest point
    // The pulse multiplies the scale the element had when the timeline was created: 1.16 × 0.8 =
    // 0.928 across and 0.9 × 0.8 = 0.72 down.
    EXPECT_NEAR(element->scaleX, 1.16f * 0.8f, 1e-3f);
    EXPECT_NEAR(element->scaleY, 0.9f * 0.8f, 1e-3f);
    // A null element is accepted and still yields a timeline.
    EXPECT_NE(createPulseTimeline(nullptr), nullptr);
}

TEST_F(ElementTimelinesTest, FadesChangeTheAlphaAndTheTouchableFlag)
{
    BaseElement* element = box(10, 10);
    addFadeTimelines(element);
    element->playTimeline(0);
    // One tiny step is enough to show that the flag changes at the start of a fade, long before
    // the alpha arrives.
    element->update(0.01f);
    EXPECT_FALSE(element->hasFlag(BaseElement::FLAG_TOUCHABLE));
    element->update(0.6f);
    EXPECT_FLOAT_EQ(element->color.a, 0.0f);
    element->playTimeline(1);
    element->update(0.01f);
    EXPECT_TRUE(element->hasFlag(BaseElement::FLAG_TOUCHABLE));
    element->update(0.6f);
    EXPECT_FLOAT_EQ(element->color.a, 1.0f);
}

} // namespace
