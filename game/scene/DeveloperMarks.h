#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <string>

class Text;

// What the developer switch adds to the level's drawing.

/// The polygon fixtures of a world's static bodies: how many, and their mean area in square metres.
struct StaticPolygonCount {
    int32_t count = 0;
    float averageArea = 0.0f;

    /// Many or tiny static shapes slow every step down: over 99 of them, or a mean under 0.02 m² (20 in the
    /// readout's units).
    bool isWorrying() const { return count > 99 || averageArea * 1000.0f <= 20.0f; }
    /// "count, mean area × 1000".
    std::string readout() const;
};

StaticPolygonCount countStaticPolygons(const b2World& world);

/// The count drawn as text at (20, 40) of the scene, in the warning colour when it is worrying.
class StaticPolygonReadout {
public:
    StaticPolygonReadout() = default;
    ~StaticPolygonReadout() { reset(); }
    StaticPolygonReadout(const StaticPolygonReadout&) = delete;
    StaticPolygonReadout& operator=(const StaticPolygonReadout&) = delete;

    void draw(const b2World& world);
    /// Lets the text go; the next draw makes it again.
    void reset();

private:
    Text* m_text = nullptr;
    std::string m_shown;
};

/// A line across the visible screen at the balloon design's "stratosphere_y", where balloons start losing lift.
void drawStratosphereLine();
