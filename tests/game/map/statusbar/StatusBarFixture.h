#pragma once

// The bar's pieces on the 64 × 64 headless area over the generated sample bundle: a fresh user-defaults file per
// test, the big font and the digit animation loaded, and the bar's atlas replaced by a white one whose gauge quads
// are 40 × 40, so tinted pictures can be told apart by colour.

#include "game/shell/Mok2Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/ui/ImageResources.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"
#include "tests/ui/render/WidgetRenderSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class StatusBarTest : public BundleWidgetsTest {
protected:
    void SetUp() override
    {
        BundleWidgetsTest::SetUp();
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(path));
        prefs = (new Mok2Preferences())->init();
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
    }

    void TearDown() override
    {
        root->removeAllChildren();
        ZAutoreleasePool::drain();
        ImageResources::texture = bundleTexture;
        ImageResources::loadedTexture = bundleLoaded;
        prefs->release();
        NX3::PropertyStore::setStandard(nullptr);
        BundleWidgetsTest::TearDown();
    }

    std::string path = (freshTestFolder() / "userdefaults.nxps").string();
    Mok2Preferences* prefs = nullptr;
    TexturePtr atlas;
    std::function<Texture2D*(int64_t)> bundleTexture;
    std::function<Texture2D*(int64_t)> bundleLoaded;
};
