#pragma once

#include "nxkit/text/IEmbeddedBaseElementsList.h"

namespace NX3 {

/// The element list of a layout without elements: nothing to count, measure or place.
class EmptyEmbeddedBaseElementsList : public IEmbeddedBaseElementsList {
public:
    uint64_t getCount() const override { return 0; }
    float getWidth(uint64_t) const override { return 0.0f; }
    float getHeight(uint64_t) const override { return 0.0f; }
    glm::vec2 getSize(uint64_t) const override { return { 0.0f, 0.0f }; }
    void setPlacement(uint64_t, glm::vec2, glm::vec2) override { }
};

} // namespace NX3
