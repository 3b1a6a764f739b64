/*
 * Keeps a formatted text with its layout limits, takes the finished triangles and draws them with
 * OpenGL ES. Setters change a limit and invalidate the layout; draw brings the layout up to date,
 * uploads the indices if the geometry changed, then draws the batches and the embedded elements.
 * Geometry arrives through setGeometry, which sets the flag that uploadIndices clears. Indices
 * live in a GL buffer, while vertices stay in client memory and are tinted and moved in a copy for
 * each draw. Elements need initWithLayoutEngine before use, and dealloc undoes its event
 * subscription.
 */
#include "nxkit/text/TextElement.h"

#include <cmath>
#include <limits>

#include <GLES2/gl2.h>

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Matrix3.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/ApplicationRebindingStarted.h"
#include "nxkit/text/FontTextureWrapper.h"
#include "nxkit/text/ITextLayoutEngine.h"
#include "nxkit/text/NX2FontShaderResource.h"
#include "nxkit/text/TextColor.h"
#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/TexturedShader.h"
#include "nxkit/ui/TransformStack.h"

namespace NX {

namespace {

constexpr float Unlimited = std::numeric_limits<float>::max();

bool sameFloat(float a, float b)
{
    // NaN counts as equal to NaN here; otherwise setting a NaN size again would invalidate the
    // layout each time.
    return a == b || (std::isnan(a) && std::isnan(b));
}

/// The run colour times the element's effective colour, packed again.
uint32_t tintedColor(uint32_t packed, const RGBAColor& tint)
{
    // Takes one byte out of the packed colour as 0..1. A byte of 128 with a tint of 0.5 ends up as
    // 64 after packing.
    const auto channel = [packed](int shift) { return static_cast<float>((packed >> shift) & 0xFFu) / 255.0f; };
    return NX3::packColor(
        { channel(0) * tint.r, channel(8) * tint.g, channel(16) * tint.b, channel(24) * tint.a });
}

void enableVertexArray(int32_t location, int32_t size, uint32_t type, bool normalized, const void* data)
{
    // GL reports -1 for an attribute the shader doesn't have, so such an array is skipped.
    if (location < 0) {
        return;
    }
    // data is an address in client memory, which GL takes as such only while no buffer is bound to
    // GL_ARRAY_BUFFER.
    glVertexAttribPointer(static_cast<GLuint>(location), size, type, normalized ? GL_TRUE : GL_FALSE,
        sizeof(NX3::TexturedColoredVertex), data);
    glEnableVertexAttribArray(static_cast<GLuint>(location));
}

void disableVertexArray(int32_t location)
{
    if (location >= 0) {
        glDisableVertexAttribArray(static_cast<GLuint>(location));
    }
}

TexturedShader* batchShader(const NX3::TextDrawBatch& batch)
{
    // Both casts give null for an empty or foreign resource, and drawBatches then leaves the batch
    // out.
    const auto* resource = dynamic_cast<const NX2FontShaderResource*>(batch.shader.get());
    return resource ? dynamic_cast<TexturedShader*>(resource->shader()) : nullptr;
}

Texture2D* batchTexture(const NX3::TextDrawBatch& batch)
{
    const auto* wrapper = dynamic_cast<const NX2::FontTextureWrapper*>(batch.texture.get());
    return wrapper ? wrapper->texture.get() : nullptr;
}

} // namespace

void TextElement::EmbeddedBaseElementsList::setPlacement(uint64_t index, glm::vec2 position, glm::vec2 scale)
{
    // index is not range-checked: it must be below the number of entries last set by
    // setEmbeddedElements.
    entries[index].position = position;
    entries[index].scale = scale;
}

// Creation.

TextElement::TextElement()
    : NX3::AbstractTextRenderer<TextElement>(this)
{
}

TextElement* TextElement::alloc()
{
    return new TextElement();
}

TextElement* TextElement::createWithLayoutEngine(std::shared_ptr<NX3::ITextLayoutEngine> engine)
{
    TextElement* element = alloc();
    // Handed to the pool before init, so an element whose init fails is released as well.
    element->autorelease();
    return element->initWithLayoutEngine(std::move(engine));
}

TextElement* TextElement::initWithLayoutEngine(std::shared_ptr<NX3::ITextLayoutEngine> engine)
{
    if (!BaseElement::init()) {
        return nullptr;
    }
    setLayoutEngine(std::move(engine));
    maxSize = { Unlimited, Unlimited };
    invalidate();
    // The list exists only from here on, which is why update and the drawing of embedded elements
    // test for null.
    embeddedElements = std::make_shared<EmbeddedBaseElementsList>();
    // the application that rebinds lies above this library: its rebinding event stands for a callback
    rebindingCallback = NX3::getEventBus()->subscribeVoid<NX3::Events::ApplicationRebindingStarted>(
        [this](const NX3::Events::ApplicationRebindingStarted&) {
            // The buffer number is forgotten without glDeleteBuffers, so neither dealloc nor the
            // next upload will delete that old name. While it is 0, draw skips the batches.
            indexBuffer = 0;
            invalidate();
        });
    return this;
}

void TextElement::dealloc()
{
    if (indexBuffer != 0) {
        glDeleteBuffers(1, &indexBuffer);
        indexBuffer = 0;
    }
    // The handler captures a bare this, so it has to be unsubscribed before the base class
    // finishes the element off.
    rebindingCallback.unsubscribe();
    BaseElement::dealloc();
}

// Text, size and embedded elements.

void TextElement::setFormattedText(const NX3::FormattedText& formatted)
{
    text = formatted;
    invalidate();
}

void TextElement::setMaxSize(Vector size)
{
    // An unchanged size returns early and keeps the present layout.
    if (sameFloat(size.x, maxSize.x) && sameFloat(size.y, maxSize.y)) {
        return;
    }
    maxSize = { size.x, size.y };
    invalidate();
}

void TextElement::clearMaxSize()
{
    maxSize = { Unlimited, Unlimited };
    invalidate();
}

void TextElement::setScaleRange(float minimum, float maximum)
{
    if (minScale != minimum) {
        minScale = minimum;
        invalidate();
    }
    if (maxScale != maximum) {
        maxScale = maximum;
        invalidate();
    }
}

void TextElement::setWrapToWidth(bool wrap)
{
    if (isWrappingToWidth() == wrap) {
        return;
    }
    // BaseElement has flags of its own
    uint64_t& rendererFlags = AbstractTextRenderer::flags;
    // The cast comes before the inversion so that the mask is 64 bits wide and clears this one
    // flag, leaving all the others as they were.
    rendererFlags = wrap ? rendererFlags | WrapToWidth : rendererFlags & ~static_cast<uint64_t>(WrapToWidth);
    invalidate();
}

void TextElement::setEmbeddedElements(const std::vector<BaseElement*>& elements)
{
    auto& entries = embeddedElements->entries;
    entries.clear();
    entries.reserve(elements.size());
    for (BaseElement* element : elements) {
        // Position and scale start at 0, so an element has no visible extent until setPlacement
        // gives it a scale.
        entries.push_back({ { 0.0f, 0.0f }, { 0.0f, 0.0f }, element });
    }
    invalidate();
}

void TextElement::setGeometry(NX3::Blob<NX3::TexturedColoredVertex>& vertexBlob, NX3::Blob<uint16_t>& indexBlob)
{
    // The data is moved, not copied, so the caller must not count on the blobs' contents
    // afterwards.
    vertices = std::move(vertexBlob.data);
    indices = std::move(indexBlob.data);
    geometryDirty = true;
}

void TextElement::clearGeometry()
{
    vertices.clear();
    indices.clear();
    geometryDirty = true;
}

// Update and draw.

void TextElement::update(float delta)
{
    BaseElement::update(delta);
    if (!embeddedElements) {
        return;
    }
    for (const auto& entry : embeddedElements->entries) {
        entry.element->update(delta);
    }
}

void TextElement::draw()
{
    // Has to run first: a new layout can replace the geometry and batches that the following steps
    // use.
    updateLayout(true);
    if (geometryDirty) {
        uploadIndices();
    }
    preDraw();
    if (indexBuffer != 0 && !batches.empty()) {
        drawBatches();
    }
    drawEmbeddedElements();
    postDraw();
}

void TextElement::uploadIndices()
{
    if (indexBuffer != 0) {
        glDeleteBuffers(1, &indexBuffer);
    }
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
        indices.data(), GL_STATIC_DRAW);
    // Unbound again because GL reads the index pointer of a draw call as an offset while an
    // element buffer is bound, which would mislead code that draws from client-side indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    geometryDirty = false;
}

// Vertices stream from client memory every frame: their colours follow the colour stack of the moment.
void TextElement::drawBatches()
{
    // text inside a batched pass draws past the batch: what it collected goes first
    drawCollectedQuads();
    const RGBAColor tint = TransformStack::instance.currentColor();
    // Works on a copy because the stored vertices must stay untinted and unmoved; changed in
    // place, tint and offset would add up from frame to frame. The copy must outlive the draw
    // calls, since base points into it.
    std::vector<NX3::TexturedColoredVertex> frame(vertices);
    for (NX3::TexturedColoredVertex& vertex : frame) {
        vertex.x += drawX;
        vertex.y += drawY;
        vertex.color = tintedColor(vertex.color, tint);
    }
    const Matrix3 matrix = TransformStack::instance.currentTransform();
    const auto* base = reinterpret_cast<const uint8_t*>(frame.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    for (const NX3::TextDrawBatch& batch : batches) {
        TexturedShader* shader = batchShader(batch);
        Texture2D* texture = batchTexture(batch);
        if (!shader || !texture) {
            continue;
        }
        Shader::use(shader);
        glActiveTexture(GL_TEXTURE0);
        texture->bind(false);
        glBindTexture(GL_TEXTURE_2D, texture->glName);
        // OpenGL ES 2 accepts only GL_FALSE for transposing, so the matrix has to be in
        // column-major order already.
        glUniformMatrix3fv(shader->transformUniform, 1, GL_FALSE, matrix.m);
        glUniform1i(shader->textureUniform, 0);
        enableVertexArray(shader->positionAttribute, 2, GL_FLOAT, false, base);
        // The offsets follow the vertex layout: two floats of position in bytes 0 to 7, two of
        // texture coordinates in 8 to 15, then four colour bytes, which GL normalises from 0..255
        // to 0..1.
        enableVertexArray(shader->texCoordAttribute, 2, GL_FLOAT, false, base + 8);
        enableVertexArray(shader->colorLocation, 4, GL_UNSIGNED_BYTE, true, base + 16);
        // The last argument is a byte offset into the bound index buffer: firstIndex 6 means byte
        // 12, at two bytes an index.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>(batch.firstIndex * sizeof(uint16_t)));
        // An array left enabled would still point into frame, which is freed on return, and a
        // later draw call could read from it.
        disableVertexArray(shader->positionAttribute);
        disableVertexArray(shader->texCoordAttribute);
        disableVertexArray(shader->colorLocation);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void TextElement::drawEmbeddedElements()
{
    if (!embeddedElements) {
        return;
    }
    TransformStack& stack = TransformStack::instance;
    for (const auto& entry : embeddedElements->entries) {
        // Two matrices are pushed for each entry and both popped, so the next entry starts again
        // from the text's own transform.
        stack.pushMultipliedMatrix(Matrix3::translation(drawX + entry.position.x, drawY + entry.position.y));
        stack.pushMultipliedMatrix(Matrix3::scaling(entry.scale.x, entry.scale.y));
        entry.element->draw();
        stack.popMatrix();
        stack.popMatrix();
    }
}

// Copy.

BaseElement* TextElement::copy(bool copyChildren, bool copyTimelines, bool timelineArgument)
{
    TextElement* target = createWithLayoutEngine(layoutEngine);
    copyTextSettingsTo(target);
    BaseElement::copyPropertiesTo(this, target, copyChildren, copyTimelines, timelineArgument);
    return target;
}

void TextElement::copyTextSettingsTo(TextElement* target)
{
    target->setFormattedText(text);
    // The list's contents are copied, not the pointer to it, so placing the elements in one text
    // leaves the other's positions alone, though both lists refer to the same elements.
    if (embeddedElements) {
        *target->embeddedElements = *embeddedElements;
    }
    target->setScaleRange(minScale, maxScale);
    target->setWrapToWidth(isWrappingToWidth());
    if (target->verticalAlignment != verticalAlignment) {
        target->verticalAlignment = verticalAlignment;
        target->invalidate();
    }
    // Written past setMaxSize, so the invalidate below is what makes the new limit count.
    target->maxSize = maxSize;
    target->geometryDirty = true;
    target->invalidate();
}

// Formatted text from and to strings.

NX3::FormattedText makeFormattedText(const ZString* text, const NX3::TextAttribute& attribute)
{
    // A null string still gives a formatted text that carries the attribute, just with nothing
    // appended.
    NX3::FormattedText formatted(attribute);
    if (text) {
        formatted.appendText(text->getText());
    }
    return formatted;
}

void appendString(NX3::FormattedText& formatted, const ZString* text)
{
    if (text) {
        formatted.appendText(text->getText());
    }
}

ZString* formattedTextToString(const std::vector<NX3::TextRun>& runs)
{
    std::u32string joined;
    for (const NX3::TextRun& run : runs) {
        // Only the characters survive: runs "ab" and "c" give "abc", and their attributes are
        // dropped.
        joined += run.text;
    }
    return ZString::createWithUtf32(joined.c_str(), static_cast<int32_t>(joined.size()));
}

} // namespace NX
