#pragma once

#include <cstdint>
#include <memory>

namespace NX3 {

class IShaderResource;
class ITexture;

/// One draw call of a text: a contiguous range of the index blob with one texture and shader.
struct TextDrawBatch {
    std::shared_ptr<ITexture> texture;
    std::shared_ptr<IShaderResource> shader;
    uint64_t firstIndex = 0;
    uint64_t indexCount = 0;
};

} // namespace NX3
