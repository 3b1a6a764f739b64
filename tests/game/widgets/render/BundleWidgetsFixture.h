#pragma once

// Widgets built from the generated sample bundle: its button and popup animations, atlases and strings loaded
// through a resource manager, drawn into the 64 × 64 test area.

#include "nxkit/core/ZAutoreleasePool.h"
#include "tests/app/SampleBundleResources.h"
#include "tests/ui/render/RenderTest.h"

class BundleWidgetsTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        manager = openSampleBundle(NX_BUNDLE_DIR);
        // the pictures first: the animations' layers find their textures when they are read
        for (int64_t resource : {IMG_POPUP, IMG_MENU_BUTTON_SHORT, IMG_MENU_BUTTON_LONG, IMG_MENU_BUTTON_ROUND,
                                 IMG_MENU_AGEPOPUP, STR_MENU, FL_MENU_BUTTON_SHORT, FL_MENU_BUTTON_LONG,
                                 FL_MENU_BUTTON_ROUND, FL_POPUP})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        root = BaseElement::create();
        root->retain();
        root->setSize(kRenderSize, kRenderSize);
        root->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    }

    void TearDown() override
    {
        root->release();
        closeSampleBundle(manager);
        ZAutoreleasePool::drain();
        RenderTest::TearDown();
    }

    void drawFrame()
    {
        clear(0, 0, 0, 0);
        TransformStack::instance.reset();
        root->draw();
    }

    ResourceMgr* manager = nullptr;
    BaseElement* root = nullptr;
};
