#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "nxkit/text/IIncrementalAtlasPacker.h"

namespace NX3 {

/// Columns x .. x + width - 1 are used up to row y (exclusive).
struct SkylineNode {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
};

/// Skyline bottom-left packer; with multiPage a full page moves it to the next page index.
class SkylineAtlasPacker : public IIncrementalAtlasPacker {
public:
    SkylineAtlasPacker(size_t width, size_t height, bool multiPage);

    size_t getWidth() const override { return width; }
    size_t getHeight() const override { return height; }
    void reset(size_t width, size_t height) override;
    AtlasPlacement insert(const AtlasRequest& request) override;

    const std::vector<SkylineNode>& getNodes() const { return nodes; }
    int32_t getPage() const { return page; }

private:
    void place(size_t best, int32_t y, const AtlasRequest& request);
    /// Joins the node at index added with neighbours of the same height.
    void merge(size_t added);

    std::vector<SkylineNode> nodes;
    size_t width = 0;
    size_t height = 0;
    bool multiPage = false;
    int32_t page = 0;
};

/// The framework's packer factory: 1024 by 1024 multi-page skyline packers.
class SkylineAtlasPackerFactory : public IIncrementalAtlasPackerFactory {
public:
    std::shared_ptr<IIncrementalAtlasPacker> create() override;
};

} // namespace NX3
