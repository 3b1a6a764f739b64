#pragma once

#include <cstdint>
#include <vector>

class BaseElement;
class FramebufferTexture2D;

/// The refraction of the level's water: below a level line, rows of what was
/// drawn are shifted sideways on a sine wave that runs down the screen. It
/// draws a screen-size render target that way, or (when nothing was rendered
/// into one) an element strip by strip.
class WaterDrawer {
public:
    WaterDrawer();
    ~WaterDrawer();
    WaterDrawer(const WaterDrawer&) = delete;
    WaterDrawer& operator=(const WaterDrawer&) = delete;

    void update(float delta);
    /// The whole texture over the screen, rows under level (design y) shifted.
    void drawTexture(FramebufferTexture2D* texture, float level);
    /// The element as it is above level and shifted row by row below it.
    void drawElement(BaseElement* element, float level);
    /// A new vertex buffer: the old name died with a lost GL context.
    void rebuildBuffers();

    /// Sideways shift (pixels) of the row whose top is at design y, level the line.
    float rowShift(float y, float level) const;
    uint32_t getVertexBuffer() const { return m_vertexBuffer; }

private:
    /// The row tops from level to the screen's bottom, then the bottom.
    std::vector<float> rowEdges(float level) const;

    float m_phase = 0.0f;
    uint32_t m_vertexBuffer = 0;
    /// x, y, s, t per vertex, six vertices per strip.
    std::vector<float> m_vertices;
};
