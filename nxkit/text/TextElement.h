#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "nxkit/core/Shared.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/core/Vector.h"
#include "nxkit/text/AbstractTextRenderer.h"
#include "nxkit/text/IEmbeddedBaseElementsList.h"
#include "nxkit/ui/BaseElement.h"

class ZString;

namespace NX3 {
class ITextLayoutEngine;
}

namespace NX {

/// The element that shows laid-out text: a `BaseElement` that is also its own text renderer.
/// It keeps the maximal size, the elements embedded in the text, the glyph geometry and its
/// GPU index buffer. Setters only mark the layout invalid; the next draw lays out once.
/// Main thread only.
class TextElement : public BaseElement, public NX3::AbstractTextRenderer<TextElement> {
public:
    /// The elements shown inline: entry i stands for code point U+E000 + i.
    class EmbeddedBaseElementsList : public NX3::IEmbeddedBaseElementsList {
    public:
        struct Entry {
            /// Top-left, in the text element's coordinates relative to its draw position.
            glm::vec2 position { 0.0f, 0.0f };
            glm::vec2 scale { 0.0f, 0.0f };
            utility::shared<BaseElement> element;
        };

        uint64_t getCount() const override { return entries.size(); }
        float getWidth(uint64_t index) const override { return entries[index].element->width; }
        float getHeight(uint64_t index) const override { return entries[index].element->height; }
        glm::vec2 getSize(uint64_t index) const override { return { getWidth(index), getHeight(index) }; }
        void setPlacement(uint64_t index, glm::vec2 position, glm::vec2 scale) override;

        /// Copying shares the elements (each retained once more) with their placements.
        std::vector<Entry> entries;
    };

    /// Count 1, not pooled; needs `initWithLayoutEngine`.
    static TextElement* alloc();
    /// Pooled and initialised.
    static TextElement* createWithLayoutEngine(std::shared_ptr<NX3::ITextLayoutEngine> engine);

    TextElement();

    void dealloc() override;
    const char* className() const override { return "TextElement"; }
    void draw() override;
    /// The element, then every embedded element.
    void update(float delta) override;
    /// Always a plain text element with the same text, settings and (shared) embedded elements.
    BaseElement* copy(bool copyChildren, bool copyTimelines, bool timelineArgument) override;

    TextElement* initWithLayoutEngine(std::shared_ptr<NX3::ITextLayoutEngine> engine);

    void setFormattedText(const NX3::FormattedText& formatted);
    /// Invalidates when a component differs (NaN equals NaN); the largest float means unlimited.
    void setMaxSize(Vector size);
    /// Unlimited both ways; always invalidates.
    void clearMaxSize();
    void setScaleRange(float minimum, float maximum);
    void setWrapToWidth(bool wrap);
    /// Replaces the list: each element retained, placed at (0, 0) with scale (0, 0) until laid out.
    void setEmbeddedElements(const std::vector<BaseElement*>& elements);
    const std::shared_ptr<EmbeddedBaseElementsList>& getEmbeddedElements() const { return embeddedElements; }

    /// Takes over the blobs' vectors; the index buffer is uploaded again before the next draw.
    void setGeometry(NX3::Blob<NX3::TexturedColoredVertex>& vertexBlob, NX3::Blob<uint16_t>& indexBlob);
    void clearGeometry();

    // Fields after the two bases.

    std::shared_ptr<EmbeddedBaseElementsList> embeddedElements;
    /// The box the text must fit; the largest float means unlimited.
    glm::vec2 maxSize { 0.0f, 0.0f };
    /// GL buffer of `indices`; 0 = none.
    uint32_t indexBuffer = 0;
    /// Glyph quad corners relative to the element's draw position.
    std::vector<NX3::TexturedColoredVertex> vertices;
    std::vector<uint16_t> indices;
    bool geometryDirty = true;
    /// After a lost GL context the buffer died with it: forget its name and lay out again.
    NX3::Subscription rebindingCallback;

private:
    void uploadIndices();
    void drawBatches();
    void drawEmbeddedElements();
    void copyTextSettingsTo(TextElement* target);
};

/// A formatted text in the attribute; a null string gives no run, an empty one an empty run.
NX3::FormattedText makeFormattedText(const ZString* text, const NX3::TextAttribute& attribute);
/// Appends the string's code points to the current run; nothing for null.
void appendString(NX3::FormattedText& formatted, const ZString* text);
/// The code points of all runs, pooled; element code points stay in.
ZString* formattedTextToString(const std::vector<NX3::TextRun>& runs);

} // namespace NX
