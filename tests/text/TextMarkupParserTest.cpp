/*
 * Checks how markup text becomes runs, each a piece of text with one attribute. A table of markup
 * and expected runs covers the tag grammar; the other tests cover the starting attribute, the
 * attribute left at the end, missing fonts or services, and long input. The provider lives in a
 * services object made for each fixture, not in the process-wide locator, so nothing needs to be
 * taken out afterwards.
 */
#include "nxkit/text/TextMarkupParser.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "nxkit/core/Services.h"
#include "nxkit/text/DummyFont.h"
#include "nxkit/text/NX2FontResource.h"

using NX3::TextAlignment;
using NX3::TextAttribute;

namespace {

// Each call makes a separate resource, so the first, second and bold fonts compare as different
// although they wrap the same kind of font.
std::shared_ptr<NX3::IFontResource> fontResource()
{
    return std::make_shared<NX2FontResource>(std::make_shared<NX3::DummyFont>());
}

/// A provider that knows fonts by name and right-aligns by default.
struct NamedFontProvider : TextTest::FakeFontProvider {
    std::shared_ptr<NX3::IFontResource> getFontByName(const std::string& name) override
    {
        // The name is recorded before the lookup, so requests for unknown fonts are seen too.
        names.push_back(name);
        const auto found = fonts.find(name);
        return found == fonts.end() ? nullptr : found->second;
    }
    // The value 1 stands for Right. It differs from the Left used without services, which lets a
    // test see where the alignment came from.
    int32_t getDefaultAlignment() override { return 1; }
    std::map<std::string, std::shared_ptr<NX3::IFontResource>> fonts;
    std::vector<std::string> names;
};

struct ExpectedRun {
    std::u32string text;
    TextAttribute attribute;
};

/// Services with the provider, and the fonts the markup refers to.
struct MarkupFixture {
    // The members are initialised before this body runs, so the services and fonts exist here. The
    // provider must be registered before base() is called, or the expected attributes would lack
    // its right alignment.
    MarkupFixture()
    {
        services->set<NX3::IFontProvider>(provider);
        provider->fonts["Bold"] = boldFont;
    }
    // The attribute of text that no tag has touched: the first font with the provider's defaults.
    TextAttribute base() const { return TextAttribute(services, firstFont); }

    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    std::shared_ptr<NamedFontProvider> provider = std::make_shared<NamedFontProvider>();
    std::shared_ptr<NX3::IFontResource> firstFont = fontResource();
    std::shared_ptr<NX3::IFontResource> secondFont = fontResource();
    std::shared_ptr<NX3::IFontResource> boldFont = fontResource();
};

// This helper and those below take the attribute by value and return the changed copy, so calls
// can be nested and the base stays as it was.
TextAttribute withColor(TextAttribute attribute, glm::vec4 color)
{
    attribute.color = color;
    return attribute;
}

TextAttribute withShadow(TextAttribute attribute, glm::vec4 color)
{
    attribute.shadowColor = color;
    return attribute;
}

TextAttribute withAlignment(TextAttribute attribute, TextAlignment alignment)
{
    attribute.alignment = alignment;
    return attribute;
}

TextAttribute withFont(TextAttribute attribute, std::shared_ptr<NX3::IFontResource> font)
{
    attribute.font = std::move(font);
    return attribute;
}

TextAttribute withOffset(TextAttribute attribute, glm::vec2 offset)
{
    attribute.offset = offset;
    return attribute;
}

TextAttribute withScale(TextAttribute attribute, glm::vec2 scale)
{
    attribute.scale = scale;
    return attribute;
}

const glm::vec4 kRed { 1.0f, 0.0f, 0.0f, 1.0f };
const glm::vec4 kGreen { 0.0f, 1.0f, 0.0f, 1.0f };
const glm::vec4 kBlue { 0.0f, 0.0f, 1.0f, 1.0f };

struct MarkupCase {
    const char* name;
    std::u32string markup;
    // An empty list means that the markup yields no run at all, which is not the same as one run
    // with empty text.
    std::vector<ExpectedRun> runs;
};

// A tag that can be read disappears and changes the attribute for what follows; one that cannot
// stays in the text character by character. A run opens when text arrives with a different
// attribute, so a tag with no text after it adds none, and setting white on white text keeps
// "abcd" in one run.
std::vector<MarkupCase> markupCases(const MarkupFixture& f)
{
    // Colours take 3, 4, 6 or 8 hex digits, and short forms double each digit, so f00 equals
    // ff0000. Element n becomes the character U+E000 + n: 3 gives U+E003, and 6399 gives U+F8FF,
    // the last private use character of that range, which is why 6400 is refused.
    const TextAttribute base = f.base();
    // Offsets accept signs and may leave out one part, which then counts as 0; a huge value is
    // capped at 1000000. Scales are percentages, 150 giving 1.5, and need both parts without a
    // sign. In "[[#f00]x]" the first bracket is plain text and the second starts the tag, so the
    // run before the colour change is "[".
    return {
        { "empty text opens one empty run", U"", { { U"", base } } },
        { "plain text", U"abc", { { U"abc", base } } },
        { "tag alone opens no run", U"[#ff0000]", {} },
        { "colour change", U"ab[#ff0000]cd", { { U"ab", base }, { U"cd", withColor(base, kRed) } } },
        { "same colour shares the run", U"ab[#ffffff]cd", { { U"abcd", base } } },
        { "rgb", U"[#f00]x", { { U"x", withColor(base, kRed) } } },
        { "rgba", U"[#f00f]x", { { U"x", withColor(base, kRed) } } },
        { "rrggbbaa", U"[#ff0000ff]x", { { U"x", withColor(base, kRed) } } },
        { "two digits stay", U"[#ff]x", { { U"[#ff]x", base } } },
        { "bad digit stays", U"[#ffg]x", { { U"[#ffg]x", base } } },
        { "shadow colour", U"[@0000ff]x", { { U"x", withShadow(base, kBlue) } } },
        { "bad shadow colour stays", U"[@00]x", { { U"[@00]x", base } } },
        { "element 3", U"a[i:3]b", { { U"a\uE003b", base } } },
        { "last element", U"[i:6399]", { { U"\uF8FF", base } } },
        { "element past the range stays", U"[i:6400]", { { U"[i:6400]", base } } },
        { "element without number stays", U"[i:]", { { U"[i:]", base } } },
        { "element with sign stays", U"[i:-1]", { { U"[i:-1]", base } } },
        { "offset", U"[o:-5:7]x", { { U"x", withOffset(base, { -5.0f, 7.0f }) } } },
        { "offset x only", U"[o:5]x", { { U"x", withOffset(base, { 5.0f, 0.0f }) } } },
        { "offset with empty y", U"[o:5:]x", { { U"x", withOffset(base, { 5.0f, 0.0f }) } } },
        { "offset of a lone sign", U"[o:-]x", { { U"x", base } } },
        { "offset with empty x", U"[o::-3]x", { { U"x", withOffset(base, { 0.0f, -3.0f }) } } },
        { "empty offset stays", U"[o:]x", { { U"[o:]x", base } } },
        { "offset letter stays", U"[o:5:a]x", { { U"[o:5:a]x", base } } },
        { "offset third part stays", U"[o:1:2:3]x", { { U"[o:1:2:3]x", base } } },
        { "huge offset stays finite", U"[o:99999999999999999999999999999999999999999999]x",
            { { U"x", withOffset(base, { 1000000.0f, 0.0f }) } } },
        { "scale", U"[s:150:50]x", { { U"x", withScale(base, { 1.5f, 0.5f }) } } },
        { "scale without y stays", U"[s:150]x", { { U"[s:150]x", base } } },
        { "scale without x stays", U"[s::50]x", { { U"[s::50]x", base } } },
        { "scale with empty y stays", U"[s:50:]x", { { U"[s:50:]x", base } } },
        { "scale with sign stays", U"[s:-5:5]x", { { U"[s:-5:5]x", base } } },
        { "center", U"[c]x", { { U"x", withAlignment(base, TextAlignment::Center) } } },
        { "left", U"[l]x", { { U"x", withAlignment(base, TextAlignment::Left) } } },
        { "right is the provider default", U"[r]x", { { U"x", base } } },
        { "word tag stays", U"[center]x", { { U"[center]x", base } } },
        { "second font and back", U"[/h]a[h]b", { { U"a", withFont(base, f.secondFont) }, { U"b", base } } },
        { "long h tag stays", U"[hh]x", { { U"[hh]x", base } } },
        { "font by name", U"a[f:Bold]b", { { U"a", base }, { U"b", withFont(base, f.boldFont) } } },
        { "unknown font is accepted without change", U"[f:Nope]x", { { U"x", base } } },
        { "font without name stays", U"[f:]x", { { U"[f:]x", base } } },
        { "unknown tag stays", U"[x]", { { U"[x]", base } } },
        { "empty tag stays", U"[]", { { U"[]", base } } },
        { "bracket at the end stays", U"ab[", { { U"ab[", base } } },
        { "unterminated tag stays", U"[abc", { { U"[abc", base } } },
        { "unterminated colour stays", U"a[#ff0000", { { U"a[#ff0000", base } } },
        { "closing bracket alone", U"a]b", { { U"a]b", base } } },
        { "bracket inside a tag", U"[[#f00]x]",
            { { U"[", base }, { U"x]", withColor(base, kRed) } } },
        { "settings accumulate", U"[#f00]a[@00f]b[#0f0]c",
            { { U"a", withColor(base, kRed) }, { U"b", withShadow(withColor(base, kRed), kBlue) },
                { U"c", withShadow(withColor(base, kGreen), kBlue) } } },
        { "changes without text between them", U"[#f00][#0f0][c]x",
            { { U"x", withAlignment(withColor(base, kGreen), TextAlignment::Center) } } },
    };
}

TEST(TextMarkupParser, ParsesMarkupIntoRuns)
{
    MarkupFixture f;
    for (const auto& c : markupCases(f)) {
        SCOPED_TRACE(c.name);
        // A fresh parser for each case, so that settings from one markup cannot reach the next.
        NX3::TextMarkupParser parser(f.services, f.firstFont, f.secondFont);
        parser.parse(c.markup);
        const auto& runs = parser.getResult().runs;
        // The loop below indexes both lists with one counter, so a difference in length has to end
        // the test here.
        ASSERT_EQ(c.runs.size(), runs.size());
        for (size_t k = 0; k < runs.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_TRUE(c.runs[k].text == runs[k].text);
            EXPECT_TRUE(c.runs[k].attribute == runs[k].attribute);
        }
    }
}

TEST(TextMarkupParser, FinalAttributeIsWhatTheMarkupLeftSet)
{
    MarkupFixture f;
    NX3::TextMarkupParser parser(f.services, f.firstFont, f.secondFont);
    // No text follows the scale tag, so no run shows it; it can be seen just in the parser's
    // attribute, where 200 percent is 2.0, together with the red set earlier.
    parser.parse(U"a[#f00]b[s:200:200]");
    EXPECT_TRUE(withScale(withColor(f.base(), kRed), { 2.0f, 2.0f }) == parser.getAttribute());
}

TEST(TextMarkupParser, AlignmentAndColorSetBeforeParsing)
{
    MarkupFixture f;
    NX3::TextMarkupParser parser(f.services, f.firstFont, f.secondFont);
    // Both setters change the attribute that parsing starts from. The later tag replaces the
    // colour for "b" but leaves the alignment centred.
    parser.setAlignment(TextAlignment::Center);
    parser.setColor(kGreen);
    parser.parse(U"a[#f00]b");
    const auto& runs = parser.getResult().runs;
    ASSERT_EQ(2u, runs.size());
    EXPECT_TRUE(withAlignment(withColor(f.base(), kGreen), TextAlignment::Center) == runs[0].attribute);
    EXPECT_TRUE(withAlignment(withColor(f.base(), kRed), TextAlignment::Center) == runs[1].attribute);
}

TEST(TextMarkupParser, FontNamesReachTheProviderAsUtf8)
{
    MarkupFixture f;
    NX3::TextMarkupParser parser(f.services, f.firstFont, f.secondFont);
    // U+00E9 takes two bytes in UTF-8, C3 A9. The provider does not know this name, but the
    // request is still recorded.
    parser.parse(U"[f:Caf\u00e9]x");
    ASSERT_EQ(1u, f.provider->names.size());
    EXPECT_EQ("Caf\xC3\xA9", f.provider->names[0]);
}

// Each case takes away one thing a font tag needs and keeps the other, so an unchanged font can be
// traced to a single cause.
struct MissingPieceCase {
    const char* name;
    bool withServices;
    bool withSecondFont;
    std::u32string markup;
};

const MissingPieceCase kMissingPieceCases[] = {
    { "no second font", true, false, U"[/h]x" },
    { "no services for a named font", false, true, U"[f:Bold]x" },
};

// A tag whose font is missing is still a tag: it leaves the text and changes nothing.
TEST(TextMarkupParser, MissingFontsLeaveTheFontUnchanged)
{
    for (const auto& c : kMissingPieceCases) {
        SCOPED_TRACE(c.name);
        MarkupFixture f;
        // The null branch becomes an empty shared pointer, which is how the parser is told that
        // there are no services.
        const auto services = c.withServices ? f.services : nullptr;
        NX3::TextMarkupParser parser(services, f.firstFont, c.withSecondFont ? f.secondFont : nullptr);
        parser.parse(c.markup);
        const auto& runs = parser.getResult().runs;
        ASSERT_EQ(1u, runs.size());
        EXPECT_TRUE(runs[0].text == U"x");
        EXPECT_EQ(f.firstFont, runs[0].attribute.font);
    }
}

// Without services the default alignment is Left; with them it is the provider's.
TEST(TextMarkupParser, InitialAttributeTakesTheProviderDefaults)
{
    MarkupFixture f;
    NX3::TextMarkupParser withProvider(f.services, f.firstFont, nullptr);
    withProvider.parse(U"x");
    // The provider's alignment number 1 arrives as Right.
    EXPECT_EQ(TextAlignment::Right, withProvider.getResult().runs[0].attribute.alignment);
    NX3::TextMarkupParser without(nullptr, f.firstFont, nullptr);
    without.parse(U"x");
    const TextAttribute& attribute = without.getResult().runs[0].attribute;
    EXPECT_EQ(TextAlignment::Left, attribute.alignment);
    // Without a provider the text is opaque white with an opaque black shadow colour, at full
    // scale and without offset.
    EXPECT_EQ(glm::vec4(1.0f), attribute.color);
    EXPECT_EQ(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), attribute.shadowColor);
    EXPECT_EQ(glm::vec2(1.0f), attribute.scale);
    EXPECT_EQ(glm::vec2(0.0f), attribute.offset);
}

// Many brackets without a closing one must not make parsing quadratic or lose characters.
TEST(TextMarkupParser, KeepsEveryCharacterOfUnclosedBrackets)
{
    MarkupFixture f;
    // The first closing bracket lies 20000 characters away, so searching for it anew from each
    // opening one would take about 200 million steps.
    const std::u32string markup(20000, U'[');
    NX3::TextMarkupParser parser(f.services, f.firstFont, f.secondFont);
    parser.parse(markup + U"[c]x");
    const auto& runs = parser.getResult().runs;
    // The brackets stay in the first run with the provider's right alignment; the valid tag at the
    // end centres "x", which needs a second run.
    ASSERT_EQ(2u, runs.size());
    EXPECT_EQ(markup.size(), runs[0].text.size());
    EXPECT_TRUE(runs[1].text == U"x");
}

} // namespace
