/*
 * Points both image hooks at one map, so a widget finds a texture under the number a test stored
 * it with, and gives the test a root element as large as the render area. A test fills the map,
 * adds widgets to the root, calls drawFrame and then reads pixels back with expectProbes.
 */
#pragma once

// A render fixture for the product widgets: textures registered by resource
// number through the image hooks, a frame drawn from a root element, probes.

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/ImageResources.h"
#include "tests/ui/render/RenderTest.h"
#include "tests/ui/render/WidgetRenderSupport.h"

#include <map>
#include <vector>

inline const Pixel kWhite{255, 255, 255, 255};
inline const Pixel kNothing{0, 0, 0, 0};

struct Probe {
    const char* name = nullptr;
    int32_t x = 0, y = 0;
    Pixel expected;
};

inline void expectProbes(const std::vector<Probe>& probes)
{
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_PIXEL(readPixel(p.x, p.y), p.expected, 1);
    }
}

class WidgetsRenderTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // The lambda captures the fixture, so TearDown has to clear both hooks before the fixture
        // goes away. An unregistered number gives null.
        ImageResources::texture = [this](int64_t resource) {
            auto found = textures.find(resource);
            return found == textures.end() ? nullptr : found->second.get();
        };
        ImageResources::loadedTexture = ImageResources::texture;
        root = BaseElement::create();
        root->retain();
        root->setSize(kRenderSize, kRenderSize);
    }

    // The elements go first, including those waiting in the autorelease pool, while the hooks and
    // textures still exist; the base fixture is torn down last.
    void TearDown() override
    {
        root->release();
        ZAutoreleasePool::drain();
        ImageResources::texture = nullptr;
        ImageResources::loadedTexture = nullptr;
        textures.clear();
        RenderTest::TearDown();
    }

    /// A white texture of the given quads, known as `resource`.
    Texture2D* addWhiteAtlas(int64_t resource, const std::vector<Rect>& quads)
    {
        textures[resource] = makeWhiteAtlas(resource, quads);
        return textures[resource].get();
    }

    void drawFrame()
    {
        clear(0, 0, 0, 0);
        // Starts from a fresh transform stack, so transforms left by earlier drawing can't shift
        // the probes.
        TransformStack::instance.reset();
        root->draw();
    }

    std::map<int64_t, TexturePtr> textures;
    BaseElement* root = nullptr;
};
