/*
 * Turns a finished layout into vertices, indices and draw batches. For each line and layer it
 * walks the glyphs, looks up their atlas regions, appends a quad per region found and files the
 * quad's indices under its shader and texture; after the last line the groups are written out one
 * after another as batches. On the way it fills the rectangles in `lineInfos` and grows `bounds`.
 * `lineInfos` must already hold an entry per line with a rectangle per glyph, because both are
 * indexed here without being sized.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include "nxkit/core/Services.h"
#include "nxkit/text/AbstractTextRenderer.h"
#include "nxkit/text/IFont.h"
#include "nxkit/text/IFontTextureManager.h"
#include "nxkit/text/TextColor.h"
#include "nxkit/text/TextElement.h"
#include "nxkit/text/TextLayoutResult.h"

namespace NX3 {

namespace {

/// The quads of one (line, layer) that share a shader and a texture: one draw call.
struct GlyphGroup {
    std::shared_ptr<IShaderResource> shader;
    std::shared_ptr<ITexture> texture;
    std::vector<uint16_t> indices;
};

/// Groups in the order they first appear, so batches come out in a stable order.
std::vector<uint16_t>& groupFor(std::vector<GlyphGroup>& groups, const AtlasRegion& region)
{
    for (GlyphGroup& group : groups) {
        if (group.shader == region.shader && group.texture == region.texture) {
            return group.indices;
        }
    }
    groups.push_back({ region.shader, region.texture, {} });
    // The reference points into `groups`, so it holds only until the next group is added; the
    // caller uses it at once and looks it up again for the next glyph.
    return groups.back().indices;
}

void appendQuad(std::vector<TexturedColoredVertex>& vertices, std::vector<uint16_t>& indices,
    const AtlasRegion& region, glm::vec2 p0, glm::vec2 p1, uint32_t color)
{
    // 16-bit indices wrap after 65536 vertices
    const auto base = static_cast<uint16_t>(vertices.size());
    // Corners run top-left, top-right, bottom-left, bottom-right; a quad starting at vertex 8 gets
    // 8, 9, 10 and 9, 10, 11. The two triangles wind in opposite directions, so both show only
    // without face culling.
    for (const uint16_t corner : { 0, 1, 2, 1, 2, 3 }) {
        indices.push_back(static_cast<uint16_t>(base + corner));
    }
    const auto& uv = region.texCoords;
    vertices.push_back({ p0.x, p0.y, uv[0].x, uv[0].y, color });
    vertices.push_back({ p1.x, p0.y, uv[1].x, uv[1].y, color });
    vertices.push_back({ p0.x, p1.y, uv[2].x, uv[2].y, color });
    vertices.push_back({ p1.x, p1.y, uv[3].x, uv[3].y, color });
}

} // namespace

template <class T>
void AbstractTextRenderer<T>::buildGlyphGeometry(const TextLayoutResult& result,
    Blob<TexturedColoredVertex>& vertices, Blob<uint16_t>& indices, float w, float h)
{
    const auto manager = Services::instance()->get<IFontTextureManager>();
    std::vector<std::vector<GlyphGroup>> groupMaps;
    size_t indexTotal = 0;
    float y = verticalOffset(h, result.height);
    for (size_t l = 0; l < result.lines.size(); ++l) {
        const TextLayoutLine& line = result.lines[l];
        TextLineInfo& info = lineInfos[l];
        const float x = horizontalOffset(line.alignment, w, line.width, result.rightToLeft);
        for (uint64_t layer = 0; layer < line.layerCount; ++layer) {
            const auto j = static_cast<int32_t>(layer);
            // A fresh list per line and layer keeps layers apart: layer 0's batches come before
            // layer 1's even when both use the same texture.
            std::vector<GlyphGroup>& groups = groupMaps.emplace_back();
            for (size_t k = 0; k < line.glyphs.size(); ++k) {
                const PositionedGlyph& e = line.glyphs[k];
                // invisible glyphs and embedded elements draw nothing
                if (e.glyph < 0) {
                    continue;
                }
                // Every layer comes back to the same rectangle, so it grows to cover all layers of
                // the glyph except shadows.
                TextGlyphRect& rect = info.glyphRects[k];
                rect.characterIndex = e.characterIndex;
                const auto glyph = static_cast<uint32_t>(e.glyph);
                const int32_t id = e.glyphFont ? e.glyphFont->getGlyphRegionId(glyph, j) : -1;
                const AtlasRegion* region = manager ? manager->getRegion(id) : nullptr;
                const bool shadow = e.glyphFont && e.glyphFont->isShadowLayer(j);
                const glm::vec2 scale = e.attribute.scale;
                const glm::vec2 offset = e.attribute.offset;
                // No region means no quad, but the glyph still gets a rectangle as wide as its
                // advance: with x 10, offset 2 and advance 5 it spans 12 to 17.
                if (!region) {
                    if (!shadow) {
                        const float x0 = x + offset.x;
                        growTextRect(rect.rect, { x0, y, x0 + e.advance, y + line.height });
                    }
                    continue;
                }
                // The attribute's scale applies to the region's offset and size but not to its own
                // offset: x 10, region offset 2, scale 2 and offset 1 give 15, and a width of 8
                // ends at 31.
                const glm::vec2 p0 = glm::vec2(x, y) + region->offset * scale + offset;
                const glm::vec2 p1 = p0 + scale * region->size;
                const uint32_t color = packColor(shadow ? e.attribute.shadowColor : e.attribute.color);
                appendQuad(vertices.data, groupFor(groups, *region), *region, p0, p1, color);
                if (!shadow) {
                    growTextRect(rect.rect, { p0.x, p0.y, p1.x, p1.y });
                }
                indexTotal += 6;
            }
        }
        if (!info.glyphRects.empty()) {
            info.rect = { info.glyphRects.front().rect.x, y, info.glyphRects.back().rect.z, y + line.height };
            growTextRect(bounds, info.rect);
        }
        y += line.height + line.gap;
    }
    batches.clear();
    indices.data.reserve(indexTotal);
    for (const auto& groups : groupMaps) {
        for (const GlyphGroup& group : groups) {
            // The batch is recorded before its indices are added, so the current size is its
            // start: groups of 12 and 6 indices in an empty blob give (0, 12) and (12, 6).
            batches.push_back({ group.texture, group.shader, indices.data.size(), group.indices.size() });
            indices.data.insert(indices.data.end(), group.indices.begin(), group.indices.end());
        }
    }
}

// The template's body is visible only here, so an element type needs an instantiation in this
// place to link.
template void AbstractTextRenderer<NX::TextElement>::buildGlyphGeometry(
    const TextLayoutResult&, Blob<TexturedColoredVertex>&, Blob<uint16_t>&, float, float);

} // namespace NX3
