#pragma once

// The text services as the framework registers them (atlas packer, font provider, font texture
// manager), in the process-wide locator the text elements read, over the render tests' GL context.

#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/text/FontProvider.h"
#include "nxkit/text/NX2FontTextureManager.h"
#include "nxkit/text/SkylineAtlasPacker.h"
#include "tests/ui/render/RenderTest.h"

#include <memory>

class TextRenderFixture : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        auto services = NX3::Services::instance();
        services->set<NX3::IIncrementalAtlasPackerFactory>(std::make_shared<NX3::SkylineAtlasPackerFactory>());
        services->set<NX3::IFontProvider>(std::make_shared<NX2::FontProvider>());
        manager = std::make_shared<NX2::FontTextureManager>(services);
        services->set<NX3::IFontTextureManager>(manager);
    }
    void TearDown() override
    {
        ZAutoreleasePool::drain();
        auto services = NX3::Services::instance();
        services->set<NX3::IFontTextureManager>(nullptr);
        services->set<NX3::IFontProvider>(nullptr);
        services->set<NX3::IIncrementalAtlasPackerFactory>(nullptr);
        RenderTest::TearDown();
    }

    std::shared_ptr<NX2::FontTextureManager> manager;
};
