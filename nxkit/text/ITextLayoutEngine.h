#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace NX3 {

class IEmbeddedBaseElementsList;
class Services;
struct FormattedText;
struct PositionedGlyph;
struct TextLayoutLine;
struct TextLayoutResult;

/// One text made ready for laying out at several scales, as a fit tries them. It reads the text
/// and the elements it was prepared from, which must outlive it.
class IPreparedTextLayout {
public:
    virtual ~IPreparedTextLayout() = default;
    /// The lines and the size the layout at the scale has; an engine may leave out their glyphs.
    virtual std::unique_ptr<TextLayoutResult> measure(float maxWidth, float maxHeight, float scale) = 0;
    /// The whole layout at the scale, from what `measure` gave for the same arguments.
    virtual std::unique_ptr<TextLayoutResult> complete(
        std::unique_ptr<TextLayoutResult> measured, float maxWidth, float maxHeight, float scale)
        = 0;
};

/// Turns formatted text into lines of positioned glyphs. Engines are exchangeable and keep no
/// state between calls.
class ITextLayoutEngine {
public:
    virtual ~ITextLayoutEngine() = default;
    /// By default every measure is a whole layout, and completing it keeps it.
    virtual std::unique_ptr<IPreparedTextLayout> prepare(
        std::shared_ptr<Services> services, const FormattedText& text, IEmbeddedBaseElementsList& elements) const;
    /// Never null. `maxWidth` is the line width (the largest float: never wrap); `maxHeight` is
    /// passed through for engines that want it; `scale` multiplies every attribute's scale.
    virtual std::unique_ptr<TextLayoutResult> layout(std::shared_ptr<Services> services, const FormattedText& text,
        IEmbeddedBaseElementsList& elements, float maxWidth, float maxHeight, float scale) const
        = 0;
    /// Height of an element of the given height at the given vertical scale.
    virtual float scaleElementHeight(float height, float scaleY) const = 0;
    /// Moves the element glyph of a finished line down so the element rests on the line box bottom.
    virtual void placeElement(IEmbeddedBaseElementsList& elements, uint64_t index, PositionedGlyph& glyph,
        const TextLayoutLine& line, size_t positionInLine) const
        = 0;
};

} // namespace NX3
