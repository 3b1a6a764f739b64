#pragma once

#include "nxkit/ui/TiledImage.h"

/// A strip of one tile repeated sideways that scrolls without end: it moves at
/// its speed and jumps back (or forward) by one tile whenever it has moved a
/// whole tile, always at a whole-pixel x.
class XShiftTiledImage : public TiledImage {
public:
    /// The quad's tile, wide enough to cover the visible width while it shifts by up to one tile.
    static XShiftTiledImage* create(ResourceId quad, float speed);

    const char* className() const override { return "XShiftTiledImage"; }
    void update(float delta) override;

    float shift = 0.0f;
    float tileWidth = 0.0f;
    float leftEdge = 0.0f;
    /// Pixels per second.
    float speed = 0.0f;
};
