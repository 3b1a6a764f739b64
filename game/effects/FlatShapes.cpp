/*
 * Builds triangle fans for a disc and a four-cornered shape and draws each in one flat colour.
 */
#include "game/effects/FlatShapes.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <vector>

void drawDisc(const b2Vec2& centre, float radius, const RGBAColor& colour)
{
    constexpr int32_t kSegments = 24;
    std::vector<float> fan = {centre.x, centre.y};
    // The last step repeats the first angle to close the ring: 1 centre + 25 rim points = 26
    // vertices.
    for (int32_t i = 0; i <= kSegments; ++i) {
        const float a = 2.0f * b2_pi * static_cast<float>(i) / kSegments;
        fan.insert(fan.end(), {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    drawSolidVertices(fan.data(), static_cast<int32_t>(fan.size() / 2), GL_TRIANGLE_FAN, colour);
}

void drawQuad(const b2Vec2 (&corners)[4], const RGBAColor& colour)
{
    // b2Vec2 is just two floats, so the array reads as x, y pairs.
    drawSolidVertices(&corners[0].x, 4, GL_TRIANGLE_FAN, colour);
}
