/*
 * Draws an animation loaded from an element file and compares single pixels with the colours
 * expected there. SetUp builds a four-colour atlas, answers texture lookups with it and loads the
 * animation through the element factory. The tests then pick a pose, by leaving the first one or
 * by playing a timeline and stepping it, and hand the animation to drawAndProbe. The atlas has to
 * exist before the file is loaded and to outlive the elements, so TearDown takes things down in
 * the reverse order.
 */
#include "nxkit/ui/FlashAnimation.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ElementFactory.h"
#include "nxkit/ui/ImageResources.h"
#include "tests/ui/ElementFileSupport.h"
#include "tests/ui/TestTextures.h"
#include "tests/ui/render/RenderTest.h"

namespace {

constexpr int64_t kAtlas = 12;

const Pixel kRed{255, 0, 0, 255};
const Pixel kGreen{0, 255, 0, 255};
const Pixel kBlue{0, 0, 255, 255};
const Pixel kYellow{255, 255, 0, 255};
const Pixel kNothing{0, 0, 0, 0};

struct Probe {
    const char* name;
    int32_t x, y;
    Pixel expected;
};

/// A 32 x 8 atlas of 8 x 8 quads: red, green, blue, white.
TexturePtr makeStripAtlas()
{
    const uint8_t kColors[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    std::vector<uint8_t> pixels;
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 32; ++x) {
            // Integer division gives the column of the square: x = 17 gives 2, so blue.
            const uint8_t* rgb = kColors[x / 8];
            pixels.insert(pixels.end(), {rgb[0], rgb[1], rgb[2], 255});
        }
    }
    TexturePtr texture = newTexture();
    texture->initWithPixels(pixels.data(), PIXEL_FORMAT_RGBA8888, 32, 8, true, true);
    texture->resource = kAtlas;
    texture->reserveQuads(4);
    for (int32_t n = 0; n < 4; ++n)
        texture->setQuad(Rect{float(n) * 8, 0, 8, 8}, false, 7, n, 1.0f);
    return texture;
}

class FlashAnimationRenderTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        atlas = makeStripAtlas();
        // The lambda reads the atlas through this at call time, so TearDown clears it before the
        // atlas is reset. Resources other than 12 get null.
        ImageResources::loadedTexture = [this](int64_t resource) {
            return resource == kAtlas ? atlas.get() : nullptr;
        };
        factory = ElementFactory::create();
        factory->retain();
        BaseElement* loaded = factory->createElementFromData(readElementFile("flash_render.pb"));
        // The cast below is unchecked. A failed ASSERT leaves SetUp with anim still null, which
        // TearDown allows for.
        ASSERT_STREQ(loaded->className(), "FlashAnimation");
        anim = static_cast<FlashAnimation*>(loaded);
        anim->retain();
    }
    void TearDown() override
    {
        if (anim)
            anim->release();
        factory->release();
        ZAutoreleasePool::drain();
        ImageResources::loadedTexture = nullptr;
        atlas.reset();
        RenderTest::TearDown();
    }

    void drawAndProbe(BaseElement* element, const std::vector<Probe>& probes)
    {
        clear(0, 0, 0, 0);
        // Each draw starts from the same transform and tint, whatever was drawn before.
        TransformStack::instance.reset();
        element->draw();
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.name);
            EXPECT_PIXEL(readPixel(p.x, p.y), p.expected, 1);
        }
    }

    TexturePtr atlas;
    ElementFactory* factory = nullptr;
    FlashAnimation* anim = nullptr;
};

TEST_F(FlashAnimationRenderTest, FirstPoseDrawsTheAdditiveLayerOverTheOneBelow)
{
    // Red and green overlap at (12, 12), where the sum of (255, 0, 0) and (0, 255, 0) is yellow.
    drawAndProbe(anim, {{"green added to red", 12, 12, kYellow},
                        {"blue layer", 44, 44, kBlue},
                        {"between", 30, 30, kNothing}});

    anim->getChildWithName(ZString::createWithCString("bl_green"))->blendingMode = BLENDING_NORMAL;
    drawAndProbe(anim, {{"normal blending covers", 12, 12, kGreen}});
}

TEST_F(FlashAnimationRenderTest, ClipOneMovesOneLayerAndHidesTheEmptySlot)
{
    anim->playTimeline(1);
    // Red covers x = 28 after half a second and x = 44 after a full one, while (10, 12) is already
    // empty halfway.
    anim->update(0.5f);
    drawAndProbe(anim, {{"red halfway", 28, 12, kRed}, {"red left its place", 10, 12, kNothing}});
    anim->update(0.5f);
    const std::vector<Probe> kEnd = {{"red moved", 44, 12, kRed},
                                     {"green hidden", 12, 12, kNothing},
                                     {"blue kept", 44, 44, kBlue}};
    drawAndProbe(anim, kEnd);

    auto* batched = static_cast<FlashAnimation*>(anim->copy(true, true, false));
    // The copy is taken after the clip has run, so its first child must carry the moved position,
    // not that of the first pose. Batched drawing must then give the same pixels.
    EXPECT_TRUE(batched->getChild(0)->x > 39);
    batched->drawBatched = true;
    drawAndProbe(batched, kEnd);
}

} // namespace
