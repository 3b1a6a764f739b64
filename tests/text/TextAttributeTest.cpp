/*
 * Checks equality and default values of text attributes. Each table entry changes one field of a
 * fresh copy of a base attribute, and the copy must be equal before the change and unequal after
 * it.
 */
#include "nxkit/text/TextAttribute.h"

#include <gtest/gtest.h>

#include "nxkit/text/DummyFont.h"
#include "nxkit/text/NX2FontResource.h"

using NX3::TextAttribute;

namespace {

struct EqualityCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*change)(TextAttribute&);
};

const EqualityCase kEqualityCases[] = {
    { "shadow alpha", [](TextAttribute& a) { a.shadowColor.a = 0.5f; } },
    { "colour red", [](TextAttribute& a) { a.color.r = 0.0f; } },
    { "alignment", [](TextAttribute& a) { a.alignment = NX3::TextAlignment::Center; } },
    { "scale y", [](TextAttribute& a) { a.scale.y = 2.0f; } },
    { "offset x", [](TextAttribute& a) { a.offset.x = 0.25f; } },
    { "another resource of the same font",
        [](TextAttribute& a) { a.font = std::make_shared<NX2FontResource>(a.font->getFont()); } },
    { "no font", [](TextAttribute& a) { a.font = nullptr; } },
};

TEST(TextAttribute, AnyFieldMakesAttributesUnequal)
{
    // The base needs a real font resource: one case wraps its font in a second resource, which
    // must compare unequal although the font is the same, and another removes it.
    const TextAttribute base(nullptr, std::make_shared<NX2FontResource>(NX3::DummyFont::sharedInstance));
    for (const auto& c : kEqualityCases) {
        SCOPED_TRACE(c.name);
        TextAttribute other = base;
        EXPECT_TRUE(other == base);
        c.change(other);
        EXPECT_TRUE(other != base);
        EXPECT_FALSE(other == base);
    }
}

TEST(TextAttribute, DefaultMadeIsAllZero)
{
    const TextAttribute attribute;
    EXPECT_EQ(nullptr, attribute.font);
    EXPECT_EQ(NX3::TextAlignment::Left, attribute.alignment);
    EXPECT_EQ(glm::vec4(0.0f), attribute.color);
    EXPECT_EQ(glm::vec4(0.0f), attribute.shadowColor);
    EXPECT_EQ(glm::vec2(0.0f), attribute.scale);
    EXPECT_EQ(glm::vec2(0.0f), attribute.offset);
}

} // namespace
