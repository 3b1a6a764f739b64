/*
 * Feeds strings with colour tags to ColoredText and checks that the tags turn into run colours,
 * while the stored string and the measured width cover only the characters outside the tags.
 */
#include "nxkit/text/ColoredText.h"

#include <gtest/gtest.h>

#include "TextElementSupport.h"

namespace {

ZString* str(const char* text)
{
    return ZString::createWithUtf8(text);
}

class ColoredTextTest : public TextTest::TextElementTest {};

TEST_F(ColoredTextTest, TagsColourTheRunsAndTheStringKeepsThePlainCharacters)
{
    ColoredText* t = ColoredText::createWithFontAndString(kBoxFont, str("1[#00000000]9[#FFFFFFFF]5"));
    // Text before the first tag has a run of its own, so 1, 9 and 5 give three. The hex pairs are
    // red, green, blue and alpha, with FF read as 1.0.
    ASSERT_EQ(t->text.runs.size(), 3u);
    EXPECT_EQ(t->text.runs[1].attribute.color, glm::vec4(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(t->text.runs[2].attribute.color, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(t->getString()->getText(), U"195");
    EXPECT_FLOAT_EQ(t->width, Text::measureString(box, str("195")));
}

TEST_F(ColoredTextTest, BothSettersPassTheMarkupAndTheWidth)
{
    ColoredText* t = ColoredText::createWithFontAndString(kBoxFont, str(""));
    t->setString(str("[#FF0000FF]12"));
    EXPECT_EQ(t->getString()->getText(), U"12");
    // A tag at the very start leaves no empty run before it, so the run at index 0 is already red.
    EXPECT_EQ(t->text.runs[0].attribute.color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));

    t->setString(str("a [#00FF00FF]b c"), 25.0f);
    EXPECT_EQ(t->getString()->getText(), U"a b c");
    EXPECT_GT(t->getLineCount(), 1u);

    t->setString(nullptr);
    EXPECT_EQ(t->getString(), nullptr);

    // plain text stays one white run
    t->setString(str("77"), -1.0f);
    ASSERT_EQ(t->text.runs.size(), 1u);
    EXPECT_EQ(t->getString()->getText(), U"77");
}

} // namespace
