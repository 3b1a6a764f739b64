/*
 * Checks how a layout result adds up its lines and compares the total with a box. The width is
 * that of the widest line; the height is the sum of the line heights and the gaps between them.
 */
#include "nxkit/text/TextLayoutResult.h"

#include <gtest/gtest.h>

namespace {

NX3::TextLayoutLine line(float width, float height, float gap)
{
    NX3::TextLayoutLine made;
    made.width = width;
    made.height = height;
    made.gap = gap;
    return made;
}

TEST(TextLayoutResult, LastLineGapDoesNotCount)
{
    NX3::TextLayoutResult result;
    EXPECT_EQ(0.0f, result.width);
    EXPECT_EQ(0.0f, result.height);
    result.addLine(line(30.0f, 10.0f, 3.0f));
    result.addLine(line(50.0f, 12.0f, 4.0f));
    // 10 + 3 + 12 = 25; the gap of 4 is held back until another line follows, so the third, of
    // height 0, brings the height to 29.
    EXPECT_EQ(25.0f, result.height);
    result.addLine(line(20.0f, 0.0f, 0.0f));
    EXPECT_EQ(50.0f, result.width);
    EXPECT_EQ(29.0f, result.height);
    EXPECT_EQ(3u, result.lines.size());
    EXPECT_FALSE(result.rightToLeft);
}

struct FitCase {
    const char* name;
    glm::vec2 box;
    bool fits;
    // True when the result fits with less than one unit to spare: 40.9 against 40 is tight, 41 is
    // not.
    bool tightly;
};

// The result is 40 by 25.
const FitCase kFitCases[] = {
    { "exact", { 40.0f, 25.0f }, true, true },
    { "less than a unit to spare", { 40.9f, 25.5f }, true, true },
    { "exactly one unit wider", { 41.0f, 25.0f }, true, false },
    { "a lot of room", { 400.0f, 250.0f }, true, false },
    { "too narrow", { 39.9f, 25.0f }, false, false },
    { "too low", { 40.0f, 24.0f }, false, false },
};

TEST(TextLayoutResult, FitsAndFitsTightly)
{
    NX3::TextLayoutResult result;
    result.addLine(line(40.0f, 10.0f, 3.0f));
    result.addLine(line(10.0f, 12.0f, 0.0f));
    for (const auto& c : kFitCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.fits, result.fits(c.box));
        EXPECT_EQ(c.tightly, result.fitsTightly(c.box));
    }
}

} // namespace
