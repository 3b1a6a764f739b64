#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace NX3 {

/// Code point U+E000 + i stands for embedded element i, for i below 6400, but only when the
/// element list holds more than i elements; otherwise it is an ordinary character.
constexpr char32_t EmbeddedElementFirstCodePoint = 0xE000;
constexpr uint32_t EmbeddedElementCodePointCount = 6400;

/// The elements a text places inline. Its owner keeps it; the engines and the renderer only
/// borrow it for one layout.
class IEmbeddedBaseElementsList {
public:
    virtual ~IEmbeddedBaseElementsList() = default;
    virtual uint64_t getCount() const = 0;
    /// Unscaled width.
    virtual float getWidth(uint64_t index) const = 0;
    /// Unscaled height.
    virtual float getHeight(uint64_t index) const = 0;
    virtual glm::vec2 getSize(uint64_t index) const = 0;
    /// Where the renderer put the element: top-left in the text element's coordinates, and scale.
    virtual void setPlacement(uint64_t index, glm::vec2 position, glm::vec2 scale) = 0;
};

} // namespace NX3
