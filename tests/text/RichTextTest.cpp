/*
 * Builds rich text from markup and checks its size, alignment and embedded elements. The label
 * helper parses the markup, hands the result to the text and lays it out; the tests then add
 * elements or copy the text and look at the outcome.
 */
#include "nxkit/text/RichText.h"

#include <gtest/gtest.h>

#include "TextElementSupport.h"
#include "nxkit/text/DumbTextLayoutEngine.h"
#include "nxkit/text/RichTextContentBuilder.h"

namespace {

using RichTextFixture = TextTest::TextElementTest;

/// What the label builder does with a new rich text.
RichText* label(const std::shared_ptr<NX3::IFontResource>& font, const std::u32string& markup)
{
    RichText* text = RichText::alloc();
    // The autorelease pool takes over the reference, so callers of label do not release the
    // result.
    text->autorelease();
    text->init();
    RichTextContentBuilder builder(NX3::Services::instance(), font, nullptr);
    builder.setAlignment(NX3::TextAlignment::Center);
    builder.parse(markup);
    text->setFormattedText(builder.getResult());
    text->updateLayout(true);
    text->invalidate();
    return text;
}

} // namespace

TEST_F(RichTextFixture, OnlyInitialisedIsEmpty)
{
    RichText* text = RichText::alloc();
    text->init();
    EXPECT_STREQ(text->className(), "RichText");
    EXPECT_EQ(text->layoutEngine, NX3::DumbTextLayoutEngine::sharedInstance());
    EXPECT_FLOAT_EQ(text->width, 0.0f);
    EXPECT_FLOAT_EQ(text->height, 0.0f);
    EXPECT_TRUE(text->batches.empty());
    EXPECT_NE(text->AbstractTextRenderer::flags & RichText::Invalid, 0u);
    text->release();
}

TEST_F(RichTextFixture, MarkupLabelWithAnEmbeddedElement)
{
    BaseElement* icon = BaseElement::createWithSize(20.0f, 10.0f);
    RichText* text = label(box, U"[#ff0000]ab[i:0]");
    text->setEmbeddedElements({ icon });
    // The layout inside label ran before the icon was set, so it is run again. The two letters
    // take 20 and the icon 20, hence a width of 40 with the icon at x = 20.
    text->updateLayout(true);
    EXPECT_FLOAT_EQ(text->width, 40.0f);
    EXPECT_EQ(text->getEmbeddedElements()->entries[0].position, glm::vec2(20.0f, 0.0f));
    EXPECT_EQ(text->text.runs.at(0).attribute.alignment, NX3::TextAlignment::Center);
    auto* copy = text->copy(false, false, false);
    EXPECT_STREQ(copy->className(), "TextElement");
}
