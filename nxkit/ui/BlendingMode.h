#pragma once

#include <cstdint>

/// How an element blends while it draws (`BaseElement::blendingMode`).
enum BlendingMode : int8_t {
    BLENDING_NORMAL = 0,
    BLENDING_PREMULTIPLIED = 1,
    BLENDING_ADDITIVE = 2,
    BLENDING_ADD = 3,
    BLENDING_SCREEN = 4,
    BLENDING_MULTIPLY = 5,
    /// GL_BLEND switched off.
    BLENDING_DISABLED = 6,
    /// The blending state is left alone.
    BLENDING_UNCHANGED = 7,
};

/// The GL blend factor values the modes use; GL headers stay out of the element tree.
namespace BlendFactor {
inline constexpr uint32_t ZERO = 0;
inline constexpr uint32_t ONE = 1;
inline constexpr uint32_t SRC_ALPHA = 0x0302;
inline constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr uint32_t DST_COLOR = 0x0306;
inline constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
} // namespace BlendFactor

/// The source and destination factors of modes 0 to 5; false for any other mode.
bool blendFactorsForMode(int32_t mode, uint32_t* source, uint32_t* destination);
/// The mode 0 to 5 with exactly this factor pair, BLENDING_UNCHANGED when none has it.
int8_t blendingModeForFactors(uint32_t source, uint32_t destination);
