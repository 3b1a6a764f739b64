#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "nxkit/core/Subscription.h"
#include "nxkit/text/Blob.h"
#include "nxkit/text/FormattedText.h"
#include "nxkit/text/TextAlignment.h"
#include "nxkit/text/TextDrawBatch.h"
#include "nxkit/text/TextLineInfo.h"
#include "nxkit/text/TexturedColoredVertex.h"

namespace NX3 {

class IEmbeddedBaseElementsList;
class IPreparedTextLayout;
class ITextLayoutEngine;
struct TextLayoutResult;

/// The part of a text element that lays its formatted text out: it asks the engine for lines,
/// shrinks the text into the owner's maximal size, turns glyphs into quads and draw batches,
/// places the embedded elements and keeps the rectangles of lines and glyphs.
///
/// The owner T provides `maxSize` (glm::vec2), `getEmbeddedElements` (a shared pointer to an
/// `IEmbeddedBaseElementsList`), `width` and `height` (written here), `setGeometry` and
/// `clearGeometry`. The members are instantiated for `NX::TextElement` only. Main thread only.
///
/// Where the members are defined: AbstractTextRenderer.cpp holds the layout and the shrinking,
/// GlyphGeometry.cpp `buildGlyphGeometry`.
template <class T>
class AbstractTextRenderer {
public:
    /// Bits of `flags`.
    enum : uint64_t {
        /// The layout must be rebuilt.
        Invalid = 1,
        /// Lines wrap at the maximal width.
        WrapToWidth = 2,
    };

    /// Engine from the service locator, both flags set, and the three subscriptions that
    /// invalidate: glyph atlas reset, font resource loaded, GL rebinding started.
    explicit AbstractTextRenderer(T* owner);
    ~AbstractTextRenderer() = default;
    AbstractTextRenderer(const AbstractTextRenderer&) = delete;
    AbstractTextRenderer& operator=(const AbstractTextRenderer&) = delete;

    /// Invalidates when the engine differs from the current one.
    T* setLayoutEngine(std::shared_ptr<ITextLayoutEngine> engine);
    void invalidate() { flags |= Invalid; }
    /// Rebuilds layout and geometry; with ifInvalid only when `Invalid` is set.
    T* updateLayout(bool ifInvalid);
    /// `bounds` for a text without lines: a zero-width caret one line tall at the aligned place.
    void calculateLineMetricsHint(const TextAttribute& attribute, glm::vec2 size);
    /// Quads of every visible glyph layer into the blobs, the draw batches, and the glyph and
    /// line rectangles, for a box of w by h.
    void buildGlyphGeometry(const TextLayoutResult& result, Blob<TexturedColoredVertex>& vertices,
        Blob<uint16_t>& indices, float w, float h);

    /// Offset of a line of the given width in a box of width w; Left and Right swap in right-to-left text.
    static float horizontalOffset(TextAlignment alignment, float w, float lineWidth, bool rtl);
    /// Offset of a text of the given height in a box of height h, by `verticalAlignment`.
    float verticalOffset(float h, float textHeight) const;

    float getLayoutScale() const { return scale; }
    uint64_t getLineCount() const { return lineCount; }
    const std::vector<TextLineInfo>& getLineInfos() const { return lineInfos; }
    const glm::vec4& getBounds() const { return bounds; }
    bool isRightToLeft() const { return rightToLeft; }
    int32_t getVerticalAlignment() const { return verticalAlignment; }
    float getMinScale() const { return minScale; }
    float getMaxScale() const { return maxScale; }
    bool isWrappingToWidth() const { return (flags & WrapToWidth) != 0; }

    // Fields, in order; the label builder writes the scales, the flags and the engine directly.

    T* owner = nullptr;
    FormattedText text;
    std::shared_ptr<ITextLayoutEngine> layoutEngine;
    std::vector<TextDrawBatch> batches;
    /// Smallest layout scale when shrinking.
    float minScale = 0.5f;
    /// Largest layout scale, tried first.
    float maxScale = 1.0f;
    /// Layout scale of the current geometry.
    float scale = 1.0f;
    uint64_t flags = Invalid | WrapToWidth;
    uint64_t lineCount = 0;
    Subscription atlasResetSubscription;
    Subscription fontLoadedSubscription;
    Subscription rebindingSubscription;
    /// 0 top, 1 center, 2 bottom.
    int32_t verticalAlignment = 1;
    /// The lines that have visible glyphs.
    std::vector<TextLineInfo> lineInfos;
    /// Union of the line rectangles, or the caret of an empty text.
    glm::vec4 bounds = emptyTextRect();
    /// Direction of the last layout.
    bool rightToLeft = false;

protected:
    /// None without an engine or runs; otherwise the text shrunk into the size.
    std::unique_ptr<TextLayoutResult> layoutText(glm::vec2 size, IEmbeddedBaseElementsList& elements,
        bool allowShrink, float& chosenScale);
    /// Lays out at `maxScale`; when that does not fit and shrinking is allowed, searches the
    /// largest scale down to `minScale` that fits, in at most ten halvings. Each try only measures
    /// the text the engine prepared once.
    std::unique_ptr<TextLayoutResult> layoutToFit(const FormattedText& formatted, glm::vec2 size,
        IEmbeddedBaseElementsList& elements, bool allowShrink, float& chosenScale);
    void prepareLineInfos(const TextLayoutResult& result);
    void placeEmbeddedElements(IEmbeddedBaseElementsList& elements, const TextLayoutResult& result, float w,
        float h);
    /// Drops the line and glyph rectangles that nothing visible grew.
    void pruneLineInfos();

private:
    std::unique_ptr<TextLayoutResult> measureAt(IPreparedTextLayout& prepared, glm::vec2 size, float layoutScale) const;
    std::unique_ptr<TextLayoutResult> completeAt(IPreparedTextLayout& prepared, std::unique_ptr<TextLayoutResult> measured,
        glm::vec2 size, float layoutScale) const;
    /// The line width the engine wraps at: the box's, or unlimited without wrapping.
    float lineWidth(glm::vec2 size) const;
    void updateFromResult(const TextLayoutResult& result, IEmbeddedBaseElementsList& elements, glm::vec2 size);
    void clearLayout(glm::vec2 size);
};

} // namespace NX3
