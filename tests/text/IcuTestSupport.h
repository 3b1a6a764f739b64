/*
 * Shared helpers for the ICU text tests: a real font read from a file, an attribute wrapping any
 * font, and a plain list of element sizes that stands in for embedded elements.
 */
#pragma once

#include <cfloat>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "FontFiles.h"
#include "nxkit/text/FreeTypeFont.h"
#include "nxkit/text/IEmbeddedBaseElementsList.h"
#include "nxkit/text/NX2FontResource.h"
#include "nxkit/text/TextAttribute.h"

namespace TextTest {

// No real line reaches this width, so lines end only at separators. It also serves as an unlimited
// height.
constexpr float kNoWrap = FLT_MAX;

/// DejaVu Sans (Latin, Hebrew and Arabic) at the given em size in layout units.
inline std::shared_ptr<NX3::FreeTypeFont> dejaVuSans(float size = 20.0f)
{
    NX3::FreeTypeFontDescription description;
    description.size = size;
    return std::make_shared<NX3::FreeTypeFont>(nullptr, fileStream(kDejaVuSans), description, 1.0f);
}

inline NX3::TextAttribute attributeWith(std::shared_ptr<NX3::IFont> font)
{
    return NX3::TextAttribute(nullptr, std::make_shared<NX2FontResource>(std::move(font)));
}

/// Elements of given sizes that remember where they were placed.
struct SizedElements : NX3::IEmbeddedBaseElementsList {
    // Without an argument the list is empty, which is how texts without elements are laid out.
    explicit SizedElements(std::vector<glm::vec2> sizes = {})
        : sizes(std::move(sizes))
    {
    }
    uint64_t getCount() const override { return sizes.size(); }
    // An index past the end throws from at() instead of reading foreign memory.
    float getWidth(uint64_t index) const override { return sizes.at(index).x; }
    float getHeight(uint64_t index) const override { return sizes.at(index).y; }
    glm::vec2 getSize(uint64_t index) const override { return sizes.at(index); }
    void setPlacement(uint64_t, glm::vec2, glm::vec2) override { }
    std::vector<glm::vec2> sizes;
};

} // namespace TextTest
