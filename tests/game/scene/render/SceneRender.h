/*
 * Sets up a scene on a 640 by 960 offscreen GL context, advances it in fixed frames, draws it and
 * compares chosen pixels with expected colours. Tests load a level into the scene, call step to
 * let it move, then render, and only then probe, since the probes read whatever was drawn last.
 */
#pragma once

#include "game/scene/GameScene.h"
#include "game/shell/MasterGameDesign.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TextureRebindingTracker.h"
#include "nxkit/ui/TransformStack.h"
#include "tests/game/scene/SceneTestSupport.h"
#include "tests/ui/render/RenderTest.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

inline const std::filesystem::path kMaps = std::filesystem::path(NX_SOURCE_DIR) / "assets/maps";
inline const Pixel kNothing{0, 0, 0, 0};
inline const Pixel kCandy{237, 77, 140, 255};
/// The candy's main colour as the sample bundle's atlas draws it.
inline const Pixel kSweet{237, 76, 140, 255};

// Positions are in drawn pixels, twice the level file's units: an object at x 160 is probed around
// 320.
struct Probe {
    const char* name = nullptr;
    int32_t x = 0, y = 0;
    Pixel expected;
};

/// A scene with the sample game design drawn on the whole design screen, probed pixel by pixel.
class SceneRenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        context = newRenderContext(640, 960);
        ASSERT_NE(context, nullptr);
        NX3::Services::instance()->set<TextureRebindingTracker>(std::make_shared<TextureRebindingTracker>());
        ScreenSizeMgr::setScreenSize(640, 960);
        ScreenSizeMgr::setDrawableSize(640, 960);
        MasterGameDesign::instance()->xmlLoaded(parseLevel(readTextFile(kMaps / "!_MasterGameDesignDocument.xml")),
                                                MasterGameDesign::getDocumentName(), true);
        scene = GameScene::create();
        // Held until TearDown, because step drains the autorelease pool after every frame.
        scene->retain();
    }

    void TearDown() override
    {
        // The scene is still null when SetUp stopped at the context assertion.
        if (scene)
            scene->release();
        // Drained while the context, a member of the fixture, still exists.
        ZAutoreleasePool::drain();
        NX3::Services::instance()->set<TextureRebindingTracker>(nullptr);
    }

    void step(int32_t frames)
    {
        for (int32_t i = 0; i < frames; ++i) {
            scene->update(1.0f / 60.0f);
            ZAutoreleasePool::drain();
        }
    }

    void render()
    {
        glViewport(0, 0, 640, 960);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent black equals kNothing, so a probe can tell that nothing was drawn there.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        TransformStack::instance.reset();
        scene->draw();
    }

    void expectProbes(const std::vector<Probe>& probes)
    {
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.name);
            // A mismatch does not stop the loop, so the remaining probes still report.
            EXPECT_PIXEL(readPixel(p.x, p.y), p.expected, 3);
        }
    }

    std::unique_ptr<GLContext> context;
    GameScene* scene = nullptr;
};

