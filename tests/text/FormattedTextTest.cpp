/*
 * Checks how styled text is collected into runs: setAttribute only marks that a new run is due,
 * and the next append opens it if the attribute differs.
 */
#include "nxkit/text/FormattedText.h"

#include <gtest/gtest.h>

using NX3::FormattedText;
using NX3::TextAttribute;

namespace {

TextAttribute white()
{
    return TextAttribute(nullptr, nullptr);
}

TextAttribute red()
{
    TextAttribute attribute = white();
    attribute.color = { 1.0f, 0.0f, 0.0f, 1.0f };
    return attribute;
}

TEST(FormattedText, AttributeChangeOpensARunOnlyWhenTextFollows)
{
    FormattedText text(white());
    text.append(U'a');
    // An equal attribute does not split the text, so 'b' joins the run of 'a'.
    text.setAttribute(white());
    text.append(U'b');
    text.setAttribute(red());
    text.appendText(U"cd");
    // No text follows, so this leaves only the startNewRun mark and no third, empty run.
    text.setAttribute(white());
    ASSERT_EQ(2u, text.runs.size());
    EXPECT_TRUE(text.runs[0].text == U"ab");
    EXPECT_TRUE(text.runs[0].attribute == white());
    EXPECT_TRUE(text.runs[1].text == U"cd");
    EXPECT_TRUE(text.runs[1].attribute == red());
    EXPECT_TRUE(text.startNewRun);
}

TEST(FormattedText, EmptyAppendStillOpensARun)
{
    FormattedText text(white());
    text.appendText(U"");
    ASSERT_EQ(1u, text.runs.size());
    EXPECT_TRUE(text.runs[0].text.empty());
    text.appendText(U"");
    EXPECT_EQ(1u, text.runs.size());
}

TEST(FormattedText, DecodesUtf8IntoOneRun)
{
    // C3 A9 decodes to U+00E9, while FF can never occur in UTF-8 and becomes one replacement
    // character.
    const FormattedText text("a\xC3\xA9\xFF", red());
    ASSERT_EQ(1u, text.runs.size());
    EXPECT_TRUE(text.runs[0].text == U"a\u00e9\uFFFD");
    EXPECT_TRUE(text.runs[0].attribute == red());
}

TEST(FormattedText, DefaultMadeHasNoRunsAndAZeroAttribute)
{
    const FormattedText text;
    EXPECT_TRUE(text.runs.empty());
    EXPECT_TRUE(text.startNewRun);
    EXPECT_TRUE(text.attribute == TextAttribute());
}

} // namespace
