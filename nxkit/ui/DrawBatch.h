#pragma once

#include "nxkit/ui/Quad2D.h"

#include <cstdint>
#include <vector>

class BaseElement;

/// Textured quads of many elements that share one atlas, collected between
/// `beginDrawBatch` and `flushDrawBatch` and sent as one draw call. Vertices
/// are transformed on the processor when appended; the flush applies only the
/// base matrix. Batches do not nest. GL thread only.
struct DrawBatch {
    static DrawBatch& instance();

    bool batchMode = false;
    /// The last texture given wins; 0x10000 when none.
    uint32_t batchTexture = 0x10000;
    std::vector<float> positions;
    std::vector<float> texCoords;
    std::vector<float> colors;
};

/// Outside a batch draws at once (as two triangles); inside one appends the
/// quad under the top matrix and the current colour, the mask flag unused.
void drawTexturedQuad(const Quad2D& texCoords, const Quad2D& positions, uint32_t texture, bool mask);
void beginDrawBatch();
/// Draws what was collected, then leaves batch mode.
void flushDrawBatch();
/// The element's own drawing (`BaseElement::draw`, not an override), in one
/// batch when `batched`.
void drawBaseElementBatched(BaseElement* element, bool batched);
