#pragma once

#include "game/widgets/AkimaSpline.h"
#include "game/widgets/SmoothPath.h"

/// A closed outline: a polygon, a rectangle or a circle, sampled
/// `smoothFactor` times per edge. Lives on the heap, embedded in level shapes
/// or as a local: a failed initialiser returns null and leaves it alive.
class SmoothCyclePath : public SmoothPath {
public:
    /// Points of `initAsCircle`.
    static constexpr int32_t kCirclePoints = 16;

    const char* className() const override { return "SmoothCyclePath"; }

    /// By "shapeType": "polygon" (its "polygon" text, "normalizeShape",
    /// "smoothFactor"), "rectangle" ("width", "height"; normalised, one
    /// sample per edge) or "circle" ("radius"); null for anything else.
    SmoothCyclePath* initWithDictionary(const ZDictionary* attributes) override;
    /// As the open path, then the points turned by angle degrees.
    SmoothCyclePath* initWithPath(const ZString* path, bool normalize, int32_t newSmoothFactor, float newX, float newY,
                                  float angle) override;
    /// 16 points at distance radius from the position, the first on +x.
    SmoothCyclePath* initAsCircle(int32_t newSmoothFactor, float newX, float newY, float radius);
    /// Each outline vertex, then smoothFactor − 1 points along its edge; empty for a smoothFactor below 1.
    std::vector<Vector> getPoints() const override;
    const AkimaSpline& getSpline() const override { return cycleSpline; }

    CycleAkimaSpline cycleSpline;
};
