/*
 * Looks up the fill style of static shapes and the background picture by environment number, from
 * parallel tables of eight entries that share one index. The styles are put together once, at the
 * first request, and handed out by reference. Both lookups send a number outside 0 to 7 to entry
 * 0.
 */
#include "game/effects/PolygonStyle.h"

#include "nxbuild_generated/ResourceDefinitions.h"

namespace {

// environment 0 (no location) shows the forest
const int64_t kFills[8] = {IMG_FOREST_FILL, IMG_FOREST_FILL,      IMG_CANYON_FILL,    IMG_JUNKYARD_FILL,
                           IMG_CITY_FILL,   IMG_VENTILATION_FILL, IMG_CANDYSHOP_FILL, IMG_BAKERY_FILL};
const int64_t kBacks[8] = {IMG_FOREST_BACK, IMG_FOREST_BACK,      IMG_CANYON_BACK,    IMG_JUNKYARD_BACK,
                           IMG_CITY_BACK,   IMG_VENTILATION_BACK, IMG_CANDYSHOP_BACK, IMG_BAKERY_BACK};
// the fill tints the texture, and fills the shape alone when the texture is missing;
// the outline colour draws the scratches
const RGBAColor kFillColors[8] = {
    {0.45f, 0.33f, 0.22f, 1.0f}, {0.45f, 0.33f, 0.22f, 1.0f}, {0.62f, 0.38f, 0.25f, 1.0f}, {0.42f, 0.40f, 0.38f, 1.0f},
    {0.36f, 0.38f, 0.44f, 1.0f}, {0.50f, 0.55f, 0.56f, 1.0f}, {0.78f, 0.50f, 0.60f, 1.0f}, {0.66f, 0.48f, 0.30f, 1.0f}};
const RGBAColor kOutline = {1.0f, 1.0f, 1.0f, 0.6f};

// Indexes the tables unchecked, so it must be given 0 to 7. The border fields keep their defaults,
// which mean no border.
PolygonStyle makeStyle(int32_t environment)
{
    PolygonStyle style;
    style.fillTexture = kFills[environment];
    style.fill = kFillColors[environment];
    style.outline = kOutline;
    return style;
}

} // namespace

const PolygonStyle& getPolygonStyle(int32_t environment)
{
    static const PolygonStyle styles[8] = {makeStyle(0), makeStyle(1), makeStyle(2), makeStyle(3),
                                           makeStyle(4), makeStyle(5), makeStyle(6), makeStyle(7)};
    // Environment 7 gets the last entry, while 8 or -1 gets entry 0.
    return styles[environment >= 0 && environment < 8 ? environment : 0];
}

int64_t environmentBackgroundTexture(int32_t environment)
{
    return kBacks[environment >= 0 && environment < 8 ? environment : 0];
}
