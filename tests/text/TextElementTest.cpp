/*
 * Checks when a text element marks its layout as stale, what it passes on to embedded elements and
 * copies, and how strings become formatted text and turn back. The invalidation tests start from
 * an element that has already been laid out, so its Invalid flag is clear and a flag seen later
 * comes from the call under test. Elements depend on the atlas, font provider and font hook that
 * the base fixture installs before the test body runs.
 */
#include "nxkit/text/TextElement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TextElementSupport.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/DumbTextLayoutEngine.h"
#include "nxkit/text/Text.h"

using NX::TextElement;
using TextTest::kUnlimited;

namespace {

bool isInvalid(TextElement* e)
{
    return (e->AbstractTextRenderer::flags & TextElement::Invalid) != 0;
}

/// Counts its updates.
class CountingElement : public BaseElement {
public:
    void update(float delta) override
    {
        BaseElement::update(delta);
        ++updates;
    }
    int updates = 0;
};

class TextElementFixture : public TextTest::TextElementTest {
protected:
    TextElement* laidOut()
    {
        TextElement* e = TextElement::createWithLayoutEngine(NX3::DumbTextLayoutEngine::sharedInstance());
        e->setFormattedText(NX3::FormattedText("ab", boxAttribute()));
        // The forced layout clears Invalid; without it the setter tests could not tell a fresh
        // change from the state left by setFormattedText.
        e->updateLayout(true);
        return e;
    }
};

} // namespace

TEST_F(TextElementFixture, MaxSizeInvalidatesOnlyWhenItChanges)
{
    struct Case {
        const char* name = nullptr;
        Vector size;
        bool invalidates = false;
    };
    // NaN compares unequal to itself, so a plain float comparison in the setter would report a
    // change each time; the "NaN again" case requires two NaN widths to count as equal.
    const float nan = std::nanf("");
    // The cases build on each other: each size is compared with the one the case before it left.
    // "other height" therefore keeps the width of 100 and changes just the height, so reordering
    // the rows changes the expected results.
    const Case cases[] = {
        { "same size", { kUnlimited, kUnlimited }, false },
        { "other width", { 100.0f, kUnlimited }, true },
        { "other height", { 100.0f, 50.0f }, true },
        { "NaN width", { nan, 50.0f }, true },
        { "NaN again", { nan, 50.0f }, false },
    };
    TextElement* e = laidOut();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        e->updateLayout(true);
        e->setMaxSize(c.size);
        EXPECT_EQ(isInvalid(e), c.invalidates);
    }
    e->updateLayout(true);
    e->clearMaxSize();
    EXPECT_TRUE(isInvalid(e));
    e->updateLayout(true);
    // The limits are already unlimited here, yet the flag must be set again: clearMaxSize
    // invalidates unconditionally, unlike setMaxSize.
    e->clearMaxSize();
    EXPECT_TRUE(isInvalid(e));
    EXPECT_EQ(e->maxSize, glm::vec2(kUnlimited, kUnlimited));
}

TEST_F(TextElementFixture, SettersInvalidateOnlyOnChange)
{
    TextElement* e = laidOut();
    // These are the values a new element already has, so no layout is needed between the calls; a
    // flag set by one would also fail those after it.
    const std::vector<std::pair<const char*, std::function<void()>>> unchanged = {
        { "same scale range", [e] { e->setScaleRange(0.5f, 1.0f); } },
        { "same wrap flag", [e] { e->setWrapToWidth(true); } },
        { "same engine", [e] { e->setLayoutEngine(NX3::DumbTextLayoutEngine::sharedInstance()); } },
    };
    for (const auto& [name, change] : unchanged) {
        SCOPED_TRACE(name);
        change();
        EXPECT_FALSE(isInvalid(e));
    }
    e->setWrapToWidth(false);
    EXPECT_TRUE(isInvalid(e));
    EXPECT_FALSE(e->isWrappingToWidth());
    e->updateLayout(true);
    // Changing one end of the range, 1.0 to 0.9, is enough to invalidate.
    e->setScaleRange(0.5f, 0.9f);
    EXPECT_TRUE(isInvalid(e));
}

TEST_F(TextElementFixture, UpdateReachesEmbeddedElements)
{
    auto* first = new CountingElement();
    first->init();
    auto* second = new CountingElement();
    second->init();
    TextElement* e = laidOut();
    e->setEmbeddedElements({ first, second });
    // One reference belongs to the test and one to the embedding list. Replacing the list drops
    // the second, and the release calls at the end give up the first.
    EXPECT_EQ(first->retainCount, 2);
    e->update(0.1f);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->updates, 1);
    e->setEmbeddedElements({});
    EXPECT_EQ(first->retainCount, 1);
    first->release();
    second->release();
}

TEST_F(TextElementFixture, CopyOfATextIsAPlainTextElementWithTheSameSettings)
{
    resources.fonts[kBoxFont] = box;
    Text* text = Text::createWithFontAndString(kBoxFont, ZString::createWithUtf8("ab cd"));
    BaseElement* element = BaseElement::createWithSize(5.0f, 5.0f);
    text->setEmbeddedElements({ element });
    text->setScaleRange(0.25f, 0.75f);
    text->setWrapToWidth(false);
    text->verticalAlignment = 2;
    text->setMaxSize({ 30.0f, 40.0f });
    text->x = 12.0f;
    // The copy is a TextElement and not a Text, as the class name check shows, so it must not be
    // cast to Text.
    auto* copy = static_cast<TextElement*>(text->copy(false, false, false));
    EXPECT_STREQ(copy->className(), "TextElement");
    ASSERT_EQ(copy->text.runs.size(), 1u);
    EXPECT_EQ(copy->text.runs[0].text, U"ab cd");
    EXPECT_FLOAT_EQ(copy->getMinScale(), 0.25f);
    EXPECT_FLOAT_EQ(copy->getMaxScale(), 0.75f);
    EXPECT_FALSE(copy->isWrappingToWidth());
    EXPECT_EQ(copy->getVerticalAlignment(), 2);
    EXPECT_EQ(copy->maxSize, glm::vec2(30.0f, 40.0f));
    EXPECT_EQ(copy->layoutEngine, text->layoutEngine);
    EXPECT_TRUE(isInvalid(copy));
    EXPECT_FLOAT_EQ(copy->x, 12.0f);
    ASSERT_EQ(copy->getEmbeddedElements()->entries.size(), 1u);
    // The embedded element itself is shared by pointer, while the object that holds the list is
    // separate for the copy.
    EXPECT_EQ(copy->getEmbeddedElements()->entries[0].element.get(), element);
    EXPECT_NE(copy->getEmbeddedElements(), text->getEmbeddedElements());
}

TEST_F(TextElementFixture, StringsToFormattedTextAndBack)
{
    const auto attribute = boxAttribute();
    // Null and empty differ: null yields no run, an empty string yields one run without
    // characters.
    EXPECT_TRUE(NX::makeFormattedText(nullptr, attribute).runs.empty());
    const auto empty = NX::makeFormattedText(ZString::createWithUtf8(""), attribute);
    ASSERT_EQ(empty.runs.size(), 1u);
    EXPECT_TRUE(empty.runs[0].text.empty());

    auto formatted = NX::makeFormattedText(ZString::createWithUtf8("ab"), attribute);
    NX::appendString(formatted, nullptr);
    auto red = attribute;
    red.color = { 1.0f, 0.0f, 0.0f, 1.0f };
    formatted.setAttribute(red);
    // The red attribute differs from that of "ab", so this opens a second run. U+E001 is the code
    // for embedded element 1 and must survive the way back to a string.
    NX::appendString(formatted, ZString::createWithUtf32(U"c\uE001"));
    ASSERT_EQ(formatted.runs.size(), 2u);
    EXPECT_EQ(NX::formattedTextToString(formatted.runs)->getText(), U"abc\uE001");
}
