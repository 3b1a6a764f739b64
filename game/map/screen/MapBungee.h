#pragma once

#include "game/map/ConnectionLine.h"
#include "nxkit/core/RGBAColor.h"
#include "nxkit/core/Vector.h"
#include "nxkit/ui/BaseElement.h"

#include <cstdint>
#include <vector>

/// One soft band of the map joining a chain of nodes: a smooth curve through the points,
/// coloured after the pack of the nearest level, drawn as untextured triangles whose outer
/// unit fades out. Wide and pale on the main line, narrow and saturated on side branches.
/// The mesh is built once, in map coordinates.
class MapBungee : public BaseElement {
public:
    enum LineKind : int32_t { MainLine = 0, SideBranch = 1 };

    /// Autoreleased, not initialised.
    static MapBungee* create();
    const char* className() const override { return "MapBungee"; }

    /// Copies the points and builds the mesh; the first headCount and last tailCount points
    /// only bend the curve.
    virtual MapBungee* initWithPoints(const std::vector<ConnectionPoint>& newPoints, int32_t headCount,
                                      int32_t tailCount, int32_t kind);
    MapBungee* initWithLine(const ConnectionLine& line);
    void draw() override;

    static float halfWidth(int32_t kind);
    /// The line colour of a pack (0 to 6) on a line kind; opaque black for any other pack.
    static RGBAColor packColour(int32_t kind, int32_t pack);

    const std::vector<ConnectionPoint>& getPoints() const { return points; }
    /// Two floats per vertex, three vertices per triangle.
    const std::vector<float>& getVertices() const { return vertices; }
    /// Four floats per vertex.
    const std::vector<float>& getColours() const { return colours; }
    int32_t getSegmentCount() const { return static_cast<int32_t>(vertices.size() / (2 * kVerticesPerSegment)); }

    static constexpr int32_t kSamplesPerSpan = 12;
    static constexpr int32_t kVerticesPerSegment = 18;

private:
    struct Sample {
        float u = 0.0f;
        Vector point;
        RGBAColor colour;
    };

    void buildMesh();
    RGBAColor colourAt(float u, const std::vector<float>& t) const;
    void appendSegment(Vector a, Vector b, const RGBAColor& colour);
    void appendVertex(Vector v, const RGBAColor& colour, float alpha);

    std::vector<ConnectionPoint> points;
    std::vector<float> vertices;
    std::vector<float> colours;
    int32_t headCount = 0;
    int32_t tailCount = 0;
    int32_t lineKind = MainLine;
    /// The previous segment's end corners; (-1, -1) before the first segment.
    Vector lastEndTop{-1.0f, -1.0f};
    Vector lastEndBottom{-1.0f, -1.0f};
};
