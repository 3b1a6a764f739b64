#pragma once

#include <cstddef>
#include <memory>

#include "nxkit/text/AtlasPacking.h"

namespace NX3 {

/// Places rectangles one at a time, never moving them; only a reset frees space.
class IIncrementalAtlasPacker {
public:
    virtual ~IIncrementalAtlasPacker() = default;
    virtual size_t getWidth() const = 0;
    virtual size_t getHeight() const = 0;
    virtual void reset(size_t width, size_t height) = 0;
    virtual AtlasPlacement insert(const AtlasRequest& request) = 0;
};

/// Service that makes the glyph atlas's packers.
class IIncrementalAtlasPackerFactory {
public:
    virtual ~IIncrementalAtlasPackerFactory() = default;
    virtual std::shared_ptr<IIncrementalAtlasPacker> create() = 0;
};

} // namespace NX3
