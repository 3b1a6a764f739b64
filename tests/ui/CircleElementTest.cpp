/*
 * Checks that copying a CircleElement carries over its fill, segment count, color and size; each
 * is set away from its starting value first, since a fresh element would otherwise pass without
 * anything being copied.
 */
#include "nxkit/ui/CircleElement.h"

#include "UiTestSupport.h"

namespace {

using CircleElementTest = UiTest;

TEST_F(CircleElementTest, CopyKeepsItsShape)
{
    CircleElement* circle = CircleElement::create();
    EXPECT_EQ(circle->filled, 1);
    EXPECT_EQ(circle->segments, 32);
    circle->filled = 0;
    circle->segments = 12;
    circle->color = RGBAColor{0, 1, 0, 0.5f};
    circle->setSize(100, 50);
    auto* copy = static_cast<CircleElement*>(circle->copy(false, false, false));
    EXPECT_STREQ(copy->className(), "CircleElement");
    EXPECT_EQ(copy->filled, 0);
    EXPECT_EQ(copy->segments, 12);
    EXPECT_FLOAT_EQ(copy->color.a, 0.5f);
    EXPECT_FLOAT_EQ(copy->width, 100.0f);
}

} // namespace
