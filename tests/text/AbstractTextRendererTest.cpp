/*
 * Checks the layout half of the text renderer: the search for a scale, when a layout is redone,
 * alignment, bounds and embedded elements. Tests about calls use a recording engine whose line
 * width is a function of the scale; tests about geometry use the DumbTextLayoutEngine, with glyphs
 * that come out 10 wide and 10 tall. Setters and events only mark an element invalid, so each test
 * calls updateLayout() before it reads any result.
 */
#include "nxkit/text/AbstractTextRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TextElementSupport.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/text/ApplicationRebindingStarted.h"
#include "nxkit/text/DumbTextLayoutEngine.h"
#include "nxkit/text/FontResourceLoaded.h"
#include "nxkit/text/ITextLayoutEngine.h"
#include "nxkit/text/TextElement.h"
#include "nxkit/text/TextLayoutResult.h"

using NX::TextElement;
using NX3::TextAlignment;
using TextTest::kUnlimited;

namespace {

/// One line whose width depends on the scale; records every call.
class RecordingEngine : public NX3::ITextLayoutEngine {
public:
    // The function decides which scales fit a box, so a test can steer the search without any real
    // glyphs.
    explicit RecordingEngine(std::function<float(float)> widthAt)
        : widthAt(std::move(widthAt))
    {
    }
    std::unique_ptr<NX3::TextLayoutResult> layout(std::shared_ptr<NX3::Services>, const NX3::FormattedText&,
        NX3::IEmbeddedBaseElementsList&, float maxWidth, float, float scale) const override
    {
        scales.push_back(scale);
        maxWidths.push_back(maxWidth);
        auto result = std::make_unique<NX3::TextLayoutResult>();
        NX3::TextLayoutLine line;
        line.width = widthAt(scale);
        // The height shrinks along with the scale, so a box can also be tight in its height.
        line.height = 10.0f * scale;
        result->addLine(line);
        return result;
    }
    float scaleElementHeight(float height, float scaleY) const override { return height * scaleY; }
    void placeElement(NX3::IEmbeddedBaseElementsList&, uint64_t, NX3::PositionedGlyph&, const NX3::TextLayoutLine&,
        size_t) const override
    {
    }

    std::function<float(float)> widthAt;
    // Mutable because layout() is const. One entry is added for each call, which makes the size of
    // the list the number of layouts.
    mutable std::vector<float> scales;
    mutable std::vector<float> maxWidths;
};

class TextRendererTest : public TextTest::TextElementTest {
protected:
    /// A text element with one run of the text, laid out by the engine in a box.
    TextElement* element(std::shared_ptr<NX3::ITextLayoutEngine> engine, const std::string& text, Vector box)
    {
        TextElement* e = TextElement::createWithLayoutEngine(std::move(engine));
        e->setFormattedText(NX3::FormattedText(text, boxAttribute()));
        e->setMaxSize(box);
        return e;
    }
};

// Reads the flags of the renderer part of the element, named explicitly through its class.
bool isInvalid(TextElement* e)
{
    return (e->AbstractTextRenderer::flags & TextElement::Invalid) != 0;
}

} // namespace

TEST_F(TextRendererTest, ShrinkSearchHalvesTowardTheLargestFittingScale)
{
    struct Case {
        const char* name;
        float minScale;
        float maxScale;
        std::function<float(float)> widthAt;
        Vector box;
        std::vector<float> tried;
        float scale;
        float width;
    };
    // Builds a width function with a sharp edge: 50 up to the limit and 150 above it. In a box 100
    // wide the text then fits clearly or not at all.
    const auto fitsUpTo = [](float limit) { return [limit](float s) { return s <= limit ? 50.0f : 150.0f; }; };
    // The first case tries 1.0, which is too wide, then halves between the bounds: 0.75 fits,
    // 0.875 and 0.8125 do not, 0.78125 and 0.796875 do. The next step would be about 0.008, so the
    // search ends. When nothing fits, it goes on to just above the minimum and then takes the
    // minimum, although the text is still 150 wide. With the bounds reversed the minimum wins. The
    // last case stops at 0.75, where 99.75 by 7.5 is within one unit of the 100 by 7.6 box.
    const Case cases[] = {
        // never within one unit of the box, so only the 0.01 step ends the search
        { "fits up to 0.8", 0.5f, 1.0f, fitsUpTo(0.8f), { 100.0f, 100.0f }, { 1.0f, 0.75f, 0.875f, 0.8125f, 0.78125f, 0.796875f },
            0.796875f, 50.0f },
        { "fits at the maximal scale", 0.5f, 1.0f, fitsUpTo(1.0f), { 100.0f, 100.0f }, { 1.0f }, 1.0f, 50.0f },
        { "fits nowhere", 0.5f, 1.0f, fitsUpTo(0.1f), { 100.0f, 100.0f },
            { 1.0f, 0.75f, 0.625f, 0.5625f, 0.53125f, 0.515625f, 0.5078125f, 0.50390625f, 0.501953125f,
                0.5009765625f, 0.50048828125f, 0.5f },
            0.5f, 150.0f },
        { "minimum above maximum", 0.8f, 0.6f, fitsUpTo(0.1f), { 100.0f, 100.0f }, { 0.8f, 0.8f }, 0.8f, 150.0f },
        { "stops on a tight fit", 0.5f, 1.0f, [](float s) { return 133.0f * s; }, { 100.0f, 7.6f },
            { 1.0f, 0.75f }, 0.75f, 99.75f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so the recorded scales start out empty.
        auto engine = std::make_shared<RecordingEngine>(c.widthAt);
        TextElement* e = element(engine, "abc", c.box);
        e->setScaleRange(c.minScale, c.maxScale);
        e->updateLayout(true);
        // Exact comparison works here: halving between 0.5 and 1 gives values a float holds
        // exactly, and 0.8 is passed through unchanged.
        EXPECT_EQ(engine->scales, c.tried);
        EXPECT_FLOAT_EQ(e->getLayoutScale(), c.scale);
        EXPECT_FLOAT_EQ(e->width, c.width);
    }
}

TEST_F(TextRendererTest, WrapFlagDecidesTheLineWidthHandedToTheEngine)
{
    auto engine = std::make_shared<RecordingEngine>([](float) { return 10.0f; });
    TextElement* e = element(engine, "abc", { 120.0f, 40.0f });
    e->updateLayout(true);
    // Has to invalidate the layout by itself, or the next updateLayout(true) would not reach the
    // engine and the second width would be missing.
    e->setWrapToWidth(false);
    e->updateLayout(true);
    EXPECT_EQ(engine->maxWidths, (std::vector<float> { 120.0f, kUnlimited }));
}

TEST_F(TextRendererTest, LayoutRunsOnlyWhenInvalid)
{
    // A width of 10 fits at the first scale tried, so one layout is exactly one call of the
    // engine.
    auto engine = std::make_shared<RecordingEngine>([](float) { return 10.0f; });
    TextElement* e = element(engine, "abc", { 120.0f, 40.0f });
    e->updateLayout(true);
    e->updateLayout(true);
    EXPECT_EQ(engine->scales.size(), 1u);
    // False forces a layout even though nothing has changed, while true skips a valid one.
    e->updateLayout(false);
    EXPECT_EQ(engine->scales.size(), 2u);
    // The same size as before, so the element must stay valid.
    e->setMaxSize({ 120.0f, 40.0f });
    e->updateLayout(true);
    EXPECT_EQ(engine->scales.size(), 2u);
}

TEST_F(TextRendererTest, AtlasResetFontLoadAndRebindingInvalidate)
{
    TextElement* e = element(NX3::DumbTextLayoutEngine::sharedInstance(), "ab", { kUnlimited, kUnlimited });
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        { "atlas reset", [this] { atlas.manager->reset(); } },
        { "font resource loaded", [] { NX3::getEventBus()->post(NX3::Events::FontResourceLoaded {}); } },
        { "rebinding started", [] { NX3::getEventBus()->post(NX3::Events::ApplicationRebindingStarted {}); } },
    };
    // Any nonzero name will do; it lets the last check see that the field was cleared.
    e->indexBuffer = 5;
    for (const auto& [name, event] : cases) {
        SCOPED_TRACE(name);
        // Makes the element valid again after the previous event, so that each event has to set
        // the flag on its own.
        e->updateLayout(true);
        ASSERT_FALSE(isInvalid(e));
        event();
        EXPECT_TRUE(isInvalid(e));
    }
    // the GL buffer died with the context: only its name is dropped
    EXPECT_EQ(e->indexBuffer, 0u);
}

TEST_F(TextRendererTest, HorizontalOffsetsByAlignmentAndDirection)
{
    // The alignment is a plain integer so that the table can also hold a value outside the enum,
    // which has to behave like left.
    struct Case {
        const char* name;
        int32_t alignment;
        bool rtl;
        float offset;
    };
    const Case cases[] = {
        { "left", 0, false, 0.0f },
        { "left, right to left", 0, true, 60.0f },
        { "right", 1, false, 60.0f },
        { "right, right to left", 1, true, 0.0f },
        { "center", 2, false, 30.0f },
        { "unknown", 7, false, 0.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The free space is 100 - 40 = 60: right takes all of it, center half, left none.
        // Right-to-left text swaps left and right.
        EXPECT_FLOAT_EQ(TextElement::horizontalOffset(static_cast<TextAlignment>(c.alignment), 100.0f, 40.0f, c.rtl),
            c.offset);
    }
}

TEST_F(TextRendererTest, RightAlignedLinesEndAtTheWidestLine)
{
    auto attribute = boxAttribute();
    attribute.alignment = TextAlignment::Right;
    TextElement* e = TextElement::createWithLayoutEngine(NX3::DumbTextLayoutEngine::sharedInstance());
    e->setFormattedText(NX3::FormattedText("abcd\nab", attribute));
    e->updateLayout(true);
    ASSERT_EQ(e->getLineInfos().size(), 2u);
    EXPECT_FLOAT_EQ(e->width, 40.0f);
    // With no box set, the widest line is the reference: "abcd" is 40 wide and "ab" 20, so the
    // second line starts 20 further right. Both then share the same right edge, rect.z.
    EXPECT_FLOAT_EQ(e->getLineInfos()[1].rect.x - e->getLineInfos()[0].rect.x, 20.0f);
    EXPECT_FLOAT_EQ(e->getLineInfos()[0].rect.z, e->getLineInfos()[1].rect.z);
    EXPECT_FLOAT_EQ(e->getBounds().w, 20.0f);
}

TEST_F(TextRendererTest, EmptyTextLeavesACaretOneLineTall)
{
    TextElement* e = TextElement::createWithLayoutEngine(NX3::DumbTextLayoutEngine::sharedInstance());
    e->verticalAlignment = 0;
    e->setFormattedText(NX3::FormattedText("ab", boxAttribute()));
    // The first layout fills the lines, vertices and batches, so the checks below show that the
    // empty text clears them.
    e->updateLayout(true);
    ASSERT_EQ(e->getLineCount(), 1u);
    e->setFormattedText(NX3::FormattedText(boxAttribute()));
    e->updateLayout(true);
    EXPECT_EQ(e->getLineCount(), 0u);
    EXPECT_TRUE(e->vertices.empty());
    EXPECT_TRUE(e->batches.empty());
    EXPECT_TRUE(e->getLineInfos().empty());
    EXPECT_FLOAT_EQ(e->width, 0.0f);
    EXPECT_FLOAT_EQ(e->height, 0.0f);
    EXPECT_FLOAT_EQ(e->getLayoutScale(), 1.0f);
    // The size is 0 by 0, yet the bounds keep the 10 units of one line, taken from the attribute
    // of the empty text, so that a caret has a height.
    EXPECT_EQ(e->getBounds(), glm::vec4(0.0f, 0.0f, 0.0f, 10.0f));
}

TEST_F(TextRendererTest, TextWithoutEngineHasNoSize)
{
    // A null engine is allowed: the layout then ends with no lines and no width.
    TextElement* e = element(nullptr, "ab", { kUnlimited, kUnlimited });
    e->updateLayout(true);
    EXPECT_FLOAT_EQ(e->width, 0.0f);
    EXPECT_EQ(e->getLineCount(), 0u);
}

TEST_F(TextRendererTest, EmbeddedElementsArePlacedEvenOnLinesWithoutInfo)
{
    BaseElement* first = BaseElement::createWithSize(20.0f, 10.0f);
    BaseElement* second = BaseElement::createWithSize(30.0f, 20.0f);
    TextElement* e = TextElement::createWithLayoutEngine(NX3::DumbTextLayoutEngine::sharedInstance());
    e->verticalAlignment = 0;
    e->setEmbeddedElements({ first, second });
    // A reference to the element's own entries, so the checks after updateLayout() see the placed
    // values.
    const auto& entries = e->getEmbeddedElements()->entries;
    // An entry has zero scale until a layout places it.
    EXPECT_EQ(entries[1].scale, glm::vec2(0.0f, 0.0f));
    // line 1: an element alone; line 2: "ab", then an element at the end
    NX3::FormattedText text(boxAttribute());
    // Each private-use character stands for one embedded element: U+E000 for the first entry and
    // U+E001 for the second.
    text.appendText(U"\uE000\nab\uE001");
    e->setFormattedText(text);
    e->updateLayout(true);
    ASSERT_EQ(e->getLineCount(), 2u);
    EXPECT_EQ(entries[0].position, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(entries[0].scale, glm::vec2(1.0f, 1.0f));
    // the second line is 20 tall (the element) and starts below the first (10)
    EXPECT_EQ(entries[1].position, glm::vec2(20.0f, 10.0f));
    // both lines touch an element at an end: no line info survives
    EXPECT_TRUE(e->getLineInfos().empty());
    EXPECT_FLOAT_EQ(e->getBounds().y, 0.0f);
    // The two lines together: 10 for the first and 20 for the second.
    EXPECT_FLOAT_EQ(e->getBounds().w, 30.0f);
}
