#pragma once

#include <cstdint>
#include <vector>

/// A place a connection line passes: a node's map position and, for a level, its pack.
struct ConnectionPoint {
    float x = 0.0f;
    float y = 0.0f;
    /// The level's 0-based pack (0 to 6); -1 for other nodes.
    int32_t pack = -1;
};

/// The points of one connection line between map nodes, as the map structure finds them: the
/// first `pointsBefore` and last `pointsAfter` points only bend the curve and are not drawn.
/// The map screen draws it as a `MapBungee`.
struct ConnectionLine {
    std::vector<ConnectionPoint> points;
    int32_t pointsBefore = 0;
    int32_t pointsAfter = 0;
    bool sideBranch = false;
};
