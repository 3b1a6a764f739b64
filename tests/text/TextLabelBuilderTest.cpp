/*
 * Checks that the label builder turns its settings, and the defaults shared by all builders, into
 * a laid-out RichText. SetUp registers two distinguishable fonts and sets those defaults; the
 * tests then vary font mode, alignment, text source, size source and embedded elements. Expected
 * widths follow from the box font, in which each letter advances 10 units.
 */
#include "nxkit/text/TextLabelBuilder.h"

#include <gtest/gtest.h>

#include "TextElementSupport.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Texture2D.h"

namespace {

/// Two registered fonts (box font 7 and a shadowed one 8) and the product's defaults.
class TextLabelBuilderTest : public TextTest::TextElementTest {
protected:
    void SetUp() override
    {
        // The base must run first: it creates the box font that shadowed() wraps and the font
        // table that the second font is entered in.
        TextElementTest::SetUp();
        second = shadowed(glm::vec2(1.0f, 1.0f));
        resources.fonts[kSecondFont] = second;
        TextLabelBuilder::setDefaultFont(kBoxFont);
        TextLabelBuilder::setDefaultSecondFont(kSecondFont);
        TextLabelBuilder::setDefaultFontMode(2);
        TextLabelBuilder::setDefaultColor(0, 0, 0, 1);
    }
    // The builder defaults and the resource hooks are static and outlive the fixture, so they are
    // put back here, even when an ASSERT ends a test early.
    void TearDown() override
    {
        TextLabelBuilder::setDefaultFont(-1);
        TextLabelBuilder::setDefaultSecondFont(-1);
        TextLabelBuilder::setDefaultFontMode(TextLabelBuilder::FONTS_SECOND);
        TextResources::string = nullptr;
        ImageResources::loadedTexture = nullptr;
        TextElementTest::TearDown();
    }

    static constexpr int64_t kSecondFont = 8;
    std::shared_ptr<NX3::IFontResource> second;
};

TEST_F(TextLabelBuilderTest, BuildsACentredLabelWithTheSizeLimit)
{
    TextLabelBuilder builder(std::string("ab"));
    RichText* label = builder.setMaxSize(Vector{300, 0}).build();
    EXPECT_STREQ(label->className(), "RichText");
    // A limit of 0 means no limit in that direction, so the height of 0 becomes kUnlimited while
    // the width stays 300.
    EXPECT_EQ(label->maxSize, glm::vec2(300.0f, TextTest::kUnlimited));
    EXPECT_EQ(label->anchor, BaseElement::CENTER);
    EXPECT_EQ(label->parentAnchor, BaseElement::CENTER);
    EXPECT_FLOAT_EQ(label->width, 20.0f) << "laid out once";
    EXPECT_NE(label->AbstractTextRenderer::flags & RichText::Invalid, 0u) << "and marked to lay out again";
    EXPECT_EQ(label->name, nullptr) << "an empty name leaves it unnamed";
    EXPECT_TRUE(label->isWrappingToWidth());
    EXPECT_TRUE(builder.singleLine == false && builder.text) << "the builder is unchanged";
}

// Says which font the first and last runs should have; when both fonts are the same there is one
// run, and both flags describe it.
struct FontCase {
    const char* name;
    int32_t mode;
    bool firstIsBox;
    bool secondIsBox;
};

TEST_F(TextLabelBuilderTest, FontModeChoosesTheFonts)
{
    const FontCase cases[] = {
        {"mode 0: the first font for both", TextLabelBuilder::FONTS_FIRST, true, true},
        {"mode 1: the second font for both", TextLabelBuilder::FONTS_SECOND, false, false},
        {"mode 2: each its own", 2, true, false},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The tag switches to the second font, so "a" uses the first and "b" the second. Modes 0
        // and 1 make the two equal and the letters share a run; mode 2 keeps them apart and gives
        // two.
        TextLabelBuilder builder(std::string("a[/h]b"));
        builder.fontMode = c.mode;
        RichText* label = builder.build();
        const std::vector<NX3::TextRun>& runs = label->text.runs;
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.front().attribute.font == box, c.firstIsBox);
        EXPECT_EQ(runs.back().attribute.font == box, c.secondIsBox);
        EXPECT_EQ(runs.size(), c.firstIsBox == c.secondIsBox ? 1u : 2u) << "one font gives one run";
    }
}

TEST_F(TextLabelBuilderTest, ColourAlignmentAndOptions)
{
    TextLabelBuilder builder(std::string("ab"));
    // The bytes are red 255, green 128 and blue 0, each divided by 255; alpha is not part of the
    // number and becomes 1.
    builder.setColorRGB(0xFF8000);
    EXPECT_FLOAT_EQ(builder.color.g, 128.0f / 255.0f);
    EXPECT_EQ(builder.color.a, 1.0f);
    struct AlignCase {
        int32_t flags;
        NX3::TextAlignment expected;
    };
    // TOP carries no horizontal flag and falls back to Center. It comes after RIGHT on the same
    // builder, so it also shows that setAlignment replaces the earlier flags.
    for (const AlignCase& a : {AlignCase{BaseElement::LEFT, NX3::TextAlignment::Left},
                               AlignCase{BaseElement::RIGHT, NX3::TextAlignment::Right},
                               AlignCase{BaseElement::TOP, NX3::TextAlignment::Center}}) {
        // The lower scale of 0 is raised to something above zero, while the upper value of 2 is
        // kept as given.
        RichText* label = builder.setAlignment(a.flags).setSingleLine().setScaleRange(0.0f, 2.0f).build();
        EXPECT_EQ(label->text.runs.at(0).attribute.alignment, a.expected);
        EXPECT_EQ(label->text.runs.at(0).attribute.color, glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
        EXPECT_FALSE(label->isWrappingToWidth());
        EXPECT_GT(label->getMinScale(), 0.0f) << "never down to zero";
        EXPECT_EQ(label->getMaxScale(), 2.0f);
    }
}

TEST_F(TextLabelBuilderTest, TextIdAndAreaQuadWin)
{
    TextResources::string = [](ResourceId id) {
        return id.value == 0x30002 ? ZString::createWithUtf8("abc") : nullptr;
    };
    Texture2D* atlas = new Texture2D();
    atlas->reserveQuads(1);
    // Quad 0 is 120 by 40, and that size must replace the limit of 5 by 5 set below. In the same
    // way the text found by id replaces "ignored".
    atlas->setQuad(Rect{0, 0, 120, 40}, false, 7, 0, 1.0f);
    ImageResources::loadedTexture = [atlas](int64_t resource) { return resource == 9 ? atlas : nullptr; };
    TextLabelBuilder builder(ResourceId(0x30002));
    builder.setText(ZString::createWithUtf8("ignored")).setMaxSize(Vector{5, 5}).setAreaQuad(ResourceId(9, 0));
    builder.name = "price";
    RichText* label = builder.build();
    EXPECT_EQ(label->text.runs.at(0).text, U"abc");
    EXPECT_EQ(label->maxSize, glm::vec2(120.0f, 40.0f));
    EXPECT_EQ(label->getResourceId(), ResourceId(9, 0));
    ASSERT_NE(label->name, nullptr);
    EXPECT_EQ(label->name->getUtf8String(), "price");
    // The hook still holds this bare pointer, so no texture lookup may follow until TearDown
    // clears it.
    atlas->release();
}

TEST_F(TextLabelBuilderTest, EmbeddedElementsAndEngineAreHandedOver)
{
    BaseElement* icon = BaseElement::createWithSize(20.0f, 10.0f);
    TextLabelBuilder builder(std::string("a[i:0]"));
    builder.setEmbeddedElements({icon});
    // Building from a copy shows that the embedded elements travel with the builder.
    TextLabelBuilder copy(builder);
    RichText* label = copy.build();
    ASSERT_EQ(label->getEmbeddedElements()->entries.size(), 1u);
    EXPECT_EQ(label->getEmbeddedElements()->entries[0].element.get(), icon);
    // The letter takes 10 and the icon 20, so the tag reserves the width of the element it names.
    EXPECT_FLOAT_EQ(label->width, 30.0f);
}

} // namespace
