/*
 * Draws two developer aids over a level: a readout of the static polygon count with mean area, and
 * the height at which balloons lose lift. The readout counts the world's shapes afresh at each
 * draw but keeps its text object between draws, changing the string only when the numbers differ.
 */
#include "game/scene/DeveloperMarks.h"

#include "game/scene/BodyDescription.h"
#include "game/scene/LevelNeighbours.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <cmath>

namespace {

const RGBAColor kReadoutColor{1.0f, 1.0f, 1.0f, 1.0f};
const RGBAColor kWorryingColor{1.0f, 0.25f, 0.25f, 1.0f};
const RGBAColor kStratosphereColor{0.0f, 1.0f, 1.0f, 1.0f};

float polygonArea(const b2PolygonShape& polygon)
{
    b2MassData mass;
    // With a density of 1 the mass Box2D computes equals the area.
    polygon.ComputeMass(&mass, 1.0f);
    return mass.mass;
}

} // namespace

std::string StaticPolygonCount::readout() const
{
    // Three polygons with a mean of 0.0125 m² read "3, 13": 12.5 is rounded away from zero.
    return std::to_string(count) + ", " + std::to_string(std::lround(averageArea * 1000.0f));
}

StaticPolygonCount countStaticPolygons(const b2World& world)
{
    StaticPolygonCount result;
    float area = 0.0f;
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_staticBody)
            continue;
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            if (fixture->GetType() != b2Shape::e_polygon)
                continue;
            ++result.count;
            area += polygonArea(*static_cast<const b2PolygonShape*>(fixture->GetShape()));
        }
    }
    // Without a polygon the mean stays 0 instead of dividing by zero.
    if (result.count > 0)
        result.averageArea = area / static_cast<float>(result.count);
    return result;
}

void StaticPolygonReadout::draw(const b2World& world)
{
    const StaticPolygonCount counted = countStaticPolygons(world);
    const std::string shown = counted.readout();
    if (!m_text) {
        m_text = Text::createWithFontAndString(FNT_SMALL_FONT, ZString::createWithUtf8(shown.c_str()));
        if (!m_text)
            return;
        // This reference is the readout's own; reset() gives it back.
        m_text->retain();
        m_text->x = 20.0f;
        m_text->y = 40.0f;
        m_shown = shown;
    } else if (shown != m_shown) {
        m_text->setString(ZString::createWithUtf8(shown.c_str()));
        m_shown = shown;
    }
    // Set at each draw, since the colour can change while the text object stays.
    m_text->color = counted.isWorrying() ? kWorryingColor : kReadoutColor;
    m_text->draw();
}

void StaticPolygonReadout::reset()
{
    // A second call finds null and does nothing, so the destructor may follow an explicit reset.
    if (m_text)
        m_text->release();
    m_text = nullptr;
    m_shown.clear();
}

void drawStratosphereLine()
{
    ZDictionary* design = LevelNeighbours::copyDesign("balloon_design");
    if (!design)
        return;
    // NAN stands for a missing value, because 0 would be a valid height.
    const float y = descriptionFloat(design, "stratosphere_y", NAN);
    if (!std::isfinite(y))
        return;
    const float left = ScreenSizeMgr::getScreenTopLeft().x;
    // two pixels thick, so that the line shows on whichever pixel row its height falls
    drawFilledRect(left, y - 1.0f, ScreenSizeMgr::getScreenTopRight().x - left, 2.0f, kStratosphereColor);
}
