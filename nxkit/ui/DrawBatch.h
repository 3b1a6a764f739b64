#pragma once

#include "nxkit/ui/Quad2D.h"

#include <cstdint>
#include <vector>

class BaseElement;

/// Textured quads of many elements, collected between `beginDrawBatch` and
/// `flushDrawBatch` and sent as one draw call per run of one texture. Vertices
/// are transformed on the processor when appended; the collected draw applies
/// only the base matrix. Whatever draws past the batch, or changes the GL state
/// the quads are drawn with, first draws what was collected, so that the batch
/// never changes the order of what is drawn. GL thread only.
struct DrawBatch {
    static DrawBatch& instance();

    bool batchMode = false;
    /// The texture of the collected quads; 0x10000 when none.
    uint32_t batchTexture = 0x10000;
    /// Whether every collected quad is opaque (its texels and its colour), so that their draw skips blending.
    bool batchOpaque = false;
    std::vector<float> positions;
    std::vector<float> texCoords;
    std::vector<float> colors;
    /// Begins met inside an open batch: such an inner batch joins the outer one, and its flush only closes it.
    int32_t nestedBegins = 0;
};

/// Outside a batch draws at once (as two triangles); inside one appends the
/// quad under the top matrix and the current colour, the mask flag unused.
/// A quad of another texture than the collected ones, or opaque where they
/// are not or the other way round, first draws them. Inside a batch a quad
/// wholly past an edge of the viewport is left out: it would draw no pixel;
/// one of a texture of one colour samples one point of it for the whole quad.
void drawTexturedQuad(const Quad2D& texCoords, const Quad2D& positions, uint32_t texture, bool mask);
void beginDrawBatch();
/// Draws what was collected, then leaves batch mode.
void flushDrawBatch();
/// What the open batch collected so far, drawn now in one call; the batch stays open. Nothing outside a batch.
void drawCollectedQuads();
/// Whether an open batch holds quads not drawn yet.
bool hasCollectedQuads();
/// The element's own drawing (`BaseElement::draw`, not an override), in one
/// batch when `batched`.
void drawBaseElementBatched(BaseElement* element, bool batched);
