#include "game/effects/PolygonStyle.h"
#include "game/effects/TexturedPolygon.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ImageResources.h"
#include "tests/ui/render/RenderTest.h"


using FillTextureRenderTest = RenderTest;

// The sample bundle's fill picture, drawn across a floor two tiles wide, repeats:
// the second tile shows what the first shows, never the empty rest of an atlas.
TEST_F(FillTextureRenderTest, BundleFillRepeatsAcrossTheFloor)
{
    auto* texture = new Texture2D();
    texture->initWithFile(ZString::createWithCString(NX_BUNDLE_DIR "/texture_01_forest_640_960.webp"), true, 0);
    texture->autorelease();
    // eight texels a design pixel: one tile is 32 px, the 64 px floor holds two
    texture->setScale(8.0f, 8.0f);
    EXPECT_FLOAT_EQ(texture->contentWidth, 32.0f);
    ImageResources::texture = [texture](int64_t resource) { return resource == IMG_FOREST_FILL ? texture : nullptr; };

    TexturedPolygon* floor = TexturedPolygon::create();
    floor->setTriangles({{0, 0}, {64, 0}, {64, 64}, {0, 0}, {64, 64}, {0, 64}});
    PolygonStyle style = getPolygonStyle(1);
    style.fill = {1.0f, 1.0f, 1.0f, 1.0f};
    floor->setStyle(style);
    floor->draw();
    ImageResources::texture = nullptr;

    const Pixel white{255, 255, 255, 255};
    struct Probe {
        const char* name;
        int32_t x, y;
    };
    const Probe probes[] = {{"inside", 20, 20}, {"near the right edge", 30, 12}, {"lower half", 12, 28}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        const Pixel first = readPixel(p.x, p.y);
        EXPECT_FALSE(samePixel(first, white, 8));
        EXPECT_PIXEL(readPixel(p.x + 32, p.y), first, 2);
        EXPECT_PIXEL(readPixel(p.x, p.y + 32), first, 2);
    }
}
