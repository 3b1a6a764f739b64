#pragma once

// The bar's pieces on the 64 × 64 headless area over the generated sample bundle: a fresh user-defaults file per
// test, the big font and the digit animation loaded, and the bar's atlas replaced by a white one whose gauge quads
// are 40 × 40, so tinted pictures can be told apart by colour.

#include "game/shell/Mok2Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/ImageResources.h"
#include "tests/app/SampleBundleResources.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/ui/render/RenderTest.h"
#include "tests/ui/render/WidgetRenderSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class StatusBarTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(path));
        prefs = (new Mok2Preferences())->init();
        manager = openSampleBundle(NX_BUNDLE_DIR);
        for (int64_t resource : {IMG_STORE_F2P_RIBBONS, IMG_NUMBERS, FNT_BIG_FONT, FL_NUMBERS_F2P})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        std::vector<Rect> quads(14, Rect{0, 0, 12, 12});
        for (int32_t gaugeQuad : {11, 12, 13})
            quads[gaugeQuad] = Rect{0, 0, 40, 40};
        atlas = makeWhiteAtlas(IMG_MAP_COMMON, quads);
        atlas->quadOffsets.assign(14, Vector{});
        bundleTexture = ImageResources::texture;
        bundleLoaded = ImageResources::loadedTexture;
        ImageResources::texture = [this](int64_t resource) {
            return resource == IMG_MAP_COMMON ? atlas.get() : bundleTexture(resource);
        };
        ImageResources::loadedTexture = [this](int64_t resource) {
            return resource == IMG_MAP_COMMON ? atlas.get() : bundleLoaded(resource);
        };
        root = BaseElement::create();
        root->retain();
        root->setSize(kRenderSize, kRenderSize);
        root->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    }

    void TearDown() override
    {
        root->release();
        ZAutoreleasePool::drain();
        ImageResources::texture = bundleTexture;
        ImageResources::loadedTexture = bundleLoaded;
        closeSampleBundle(manager);
        prefs->release();
        NX3::PropertyStore::setStandard(nullptr);
        ZAutoreleasePool::drain();
        RenderTest::TearDown();
    }

    void drawFrame()
    {
        clear(0, 0, 0, 0);
        TransformStack::instance.reset();
        root->draw();
    }

    std::string path = (freshTestFolder() / "userdefaults.nxps").string();
    Mok2Preferences* prefs = nullptr;
    ResourceMgr* manager = nullptr;
    TexturePtr atlas;
    std::function<Texture2D*(int64_t)> bundleTexture;
    std::function<Texture2D*(int64_t)> bundleLoaded;
    BaseElement* root = nullptr;
};
