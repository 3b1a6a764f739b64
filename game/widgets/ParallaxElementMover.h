#pragma once

#include "nxkit/ui/BaseElement.h"

#include <vector>

/// An endless horizontal scroller: each layer is a strip of copies of one
/// element side by side in a holder child; moving shifts each holder by its
/// layer's speed and, when a strip would open a gap at an edge, back by one copy.
class ParallaxElementMover : public BaseElement {
public:
    static ParallaxElementMover* create();
    const char* className() const override { return "ParallaxElementMover"; }

    /// The mover's size must be set first: the holder takes it. Copies overlap
    /// their neighbours by overlap units.
    void addLayer(BaseElement* element, float speed, float overlap);
    void move(float step);

private:
    struct Layer {
        int32_t childIndex = 0;
        float speed = 0.0f;
        float overlap = 0.0f;
    };

    static float drawnWidth(const BaseElement* piece) { return piece->width * piece->scaleX; }

    std::vector<Layer> layers;
};
