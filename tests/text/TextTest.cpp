#include "nxkit/text/Text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TextElementSupport.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "nxkit/text/TextResources.h"

using NX3::TextAlignment;
using TextTest::kUnlimited;

namespace {

ZString* str(const char* text)
{
    return ZString::createWithUtf8(text);
}

class TextFixture : public TextTest::TextElementTest {
protected:
    // Font number 7 is found through the resource hook, so this works after SetUp has registered
    // it.
    Text* text(const char* string) { return Text::createWithFontAndString(kBoxFont, str(string)); }
};

} // namespace

TEST_F(TextFixture, AlignFlagsPickTheRunAlignment)
{
    struct Case {
        const char* name;
        int32_t flags;
        TextAlignment alignment;
    };
    // HCENTER is 2 and wins over RIGHT, which is 4: flags 6 give Center. With no horizontal flag
    // the result is Left.
    const Case cases[] = {
        { "HCENTER and VCENTER", 18, TextAlignment::Center },
        { "RIGHT and HCENTER", 6, TextAlignment::Center },
        { "RIGHT", 4, TextAlignment::Right },
        { "LEFT", 1, TextAlignment::Left },
        { "none", 0, TextAlignment::Left },
    };
    Text* t = text("ab");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t->setAlign(c.flags);
        EXPECT_EQ(t->attribute.alignment, c.alignment);
        // The property returns the flags as they were set, including the vertical part that the
        // run alignment ignores.
        EXPECT_EQ(t->alignProperty.get(), c.flags);
    }
}

TEST_F(TextFixture, NewTextReportsHCenterButLaysOutWithTheProviderDefault)
{
    Text* t = text("ab");
    EXPECT_EQ(t->alignFlags, 2);
    EXPECT_EQ(t->text.runs.at(0).attribute.alignment, TextAlignment::Left);
    // an alignment set later shows only with the next string
    t->setAlign(4);
    EXPECT_EQ(t->text.runs.at(0).attribute.alignment, TextAlignment::Left);
    // Setting the string, even to the same text, builds the runs again from the current attribute
    // and so picks up the alignment.
    t->setString(str("ab"));
    EXPECT_EQ(t->text.runs.at(0).attribute.alignment, TextAlignment::Right);
}

TEST_F(TextFixture, WidthWrapsAndShrinksWordsThatDoNotFit)
{
    struct Case {
        const char* name;
        const char* string;
        float width;
        uint64_t lines;
        float scale;
    };
    // The table keeps a bare pointer into this string, so it must live as long as the cases.
    const std::string longWord(50, 'a');
    // Two words and a space take 210 and fit in 220, so the third word moves to a second line. The
    // long word would need 200 / 500 = 0.4, but the scale stops at 0.5.
    const Case cases[] = {
        { "no width never wraps", "aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa", -1.0f, 1, 1.0f },
        { "line feeds still break", "ab\ncd", -1.0f, 2, 1.0f },
        { "wraps at 220", "aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa", 220.0f, 2, 1.0f },
        { "a word of 500 shrinks to half at most", longWord.c_str(), 200.0f, 1, 0.5f },
    };
    Text* t = text("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t->setString(str(c.string), c.width);
        EXPECT_EQ(t->getLineCount(), c.lines);
        EXPECT_FLOAT_EQ(t->getLayoutScale(), c.scale);
    }
    // Left from the last case: 500 at half scale is 250, wider than the 200 asked for, because the
    // lower scale limit wins over the width.
    EXPECT_FLOAT_EQ(t->width, 250.0f);
}

TEST_F(TextFixture, ShrinkToWidthScalesOneLineAndWrapToSizeBreaksIt)
{
    // 150 wide at full size
    Text* t = text("aaaaaaa aaaaaaa");
    EXPECT_FLOAT_EQ(t->getLayoutWidth(), 150.0f);
    t->shrinkToWidth(100.0f);
    EXPECT_EQ(t->getLineCount(), 1u);
    // Slightly below the exact 100 / 150 = 0.667: at 0.65625 the line is about 98.4 wide and fits.
    EXPECT_FLOAT_EQ(t->getLayoutScale(), 0.65625f);
    EXPECT_LE(t->width, 100.0f);
    // Wrapping replaces the shrink mode: each word is 70 wide, so two lines fit at full scale.
    t->wrapToSize(100.0f, kUnlimited);
    EXPECT_EQ(t->getLineCount(), 2u);
    EXPECT_FLOAT_EQ(t->getLayoutScale(), 1.0f);
    // Here the height decides: a line of 10 must halve to fit in 5, and the width of 75 is then
    // within 100.
    t->shrinkToSize({ 100.0f, 5.0f });
    EXPECT_EQ(t->getLineCount(), 1u);
    EXPECT_FLOAT_EQ(t->getLayoutScale(), 0.5f);
}

TEST_F(TextFixture, LayoutSizeIsCurrentRightAfterSetString)
{
    Text* t = text("ab");
    t->setString(str("abcd"));
    // The size is read without a layout call in between, so setString itself has to bring it up to
    // date.
    EXPECT_FLOAT_EQ(t->getLayoutWidth(), 40.0f);
    EXPECT_FLOAT_EQ(t->getLayoutHeight(), 10.0f);
    EXPECT_FLOAT_EQ(t->width, 40.0f);
}

TEST_F(TextFixture, NullStringShowsNothing)
{
    Text* t = text("ab");
    t->setString(nullptr);
    // A null string is given back as null, not as an empty string.
    EXPECT_EQ(t->getString(), nullptr);
    EXPECT_TRUE(t->text.runs.empty());
    EXPECT_FLOAT_EQ(t->width, 0.0f);
    EXPECT_FLOAT_EQ(t->height, 0.0f);
}

TEST_F(TextFixture, MarkupColoursWordsAndTheStringDropsTheTags)
{
    Text* t = text("");
    t->setMarkup(str("[#ff0000]red [#ffffff]white"), -1.0f);
    // The space before the second tag belongs to the red run, and neither tag counts as text.
    ASSERT_EQ(t->text.runs.size(), 2u);
    EXPECT_EQ(t->text.runs[0].attribute.color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(t->text.runs[1].attribute.color, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(t->getString()->getText(), U"red white");
    EXPECT_EQ(t->getLineCount(), 1u);
}

TEST_F(TextFixture, MeasuresAdvancesWithoutLayout)
{
    EXPECT_FLOAT_EQ(Text::measureString(box, str("")), 0.0f);
    EXPECT_FLOAT_EQ(Text::measureString(box, nullptr), 0.0f);
    EXPECT_FLOAT_EQ(Text::measureString(box, str("a ")),
        Text::measureCharacter(box, U'a') + Text::measureCharacter(box, U' '));
    // The trailing space counts with its full advance.
    EXPECT_FLOAT_EQ(Text::measureString(box, str("a ")), 20.0f);
    // no font draws it: nothing added
    EXPECT_FLOAT_EQ(Text::measureCharacter(box, U'\u00E9'), 0.0f);
    EXPECT_FLOAT_EQ(Text::measureCharacter(nullptr, U'a'), 0.0f);
}

TEST_F(TextFixture, FontPropertyKeepsTheWidthTheTextHad)
{
    Text* t = text("ab cd");
    EXPECT_FLOAT_EQ(t->width, 50.0f);
    auto wide = std::make_shared<NX2FontResource>(std::make_shared<TextTest::BoxFont>(atlas.manager));
    // The new font has the same metrics and differs just by identity, so the checks show that the
    // runs were rebuilt with it. The former width of 50 becomes the limit for the new layout.
    t->fontProperty.set(wide);
    EXPECT_EQ(t->fontResource, wide);
    EXPECT_EQ(t->text.runs.at(0).attribute.font, wide);
    EXPECT_EQ(t->maxSize.x, 50.0f);
    EXPECT_EQ(t->stringProperty.get()->getText(), U"ab cd");
}

TEST_F(TextFixture, CreatedFromXmlNode)
{
    // The XML below writes this id in decimal: 0x30002 is 196610.
    TextResources::string = [](ResourceId id) { return id.value == 0x30002 ? str("ab cd") : nullptr; };
    struct Case {
        const char* name;
        const char* xml;
        TextAlignment alignment;
        glm::vec2 maxSize;
    };
    // A missing width or height leaves that direction unlimited, and the unregistered font 99 must
    // still give a text with its string.
    const Case cases[] = {
        { "right, width 300", R"(<Text font="7" align="RIGHT" string="196610" width="300"/>)", TextAlignment::Right,
            { 300.0f, kUnlimited } },
        { "height 40", R"(<Text font="7" string="196610" height="40"/>)", TextAlignment::Left,
            { kUnlimited, 40.0f } },
        { "unknown font", R"(<Text font="99" string="196610"/>)", TextAlignment::Left, { kUnlimited, kUnlimited } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* document = new XMLDocument();
        ASSERT_TRUE(document->parseData(ZData::createWithBytes(c.xml, static_cast<int32_t>(std::strlen(c.xml)))));
        Text* t = Text::createFromXml(document->root);
        // The document goes before the checks, so the text may not rely on its nodes.
        document->release();
        EXPECT_STREQ(t->className(), "Text");
        EXPECT_EQ(t->getString()->getText(), U"ab cd");
        EXPECT_EQ(t->text.runs.at(0).attribute.alignment, c.alignment);
        EXPECT_EQ(t->maxSize, c.maxSize);
        EXPECT_TRUE(t->isWrappingToWidth());
    }
    // The hook is static and would otherwise answer in later tests.
    TextResources::string = nullptr;
}
