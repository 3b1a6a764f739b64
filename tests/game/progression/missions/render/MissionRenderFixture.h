/*
 * A whole application is drawn into an off-screen GL frame here, so that tests can check the
 * pixels. SetUp() prepares the GL context, the services and the application; start() then opens
 * the window and loads resources; frames() steps and draws; the probes read what was drawn last.
 * The GL context is shared by the tests of the process, while the application is made anew for
 * each one.
 */
#pragma once

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceHooks.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/text/FontProvider.h"
#include "nxkit/text/NX2FontTextureManager.h"
#include "nxkit/text/SkylineAtlasPacker.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/View.h"
#include "tests/game/progression/missions/MissionsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The casts make the channels print as numbers rather than characters. Alpha is left out, as
// near() does not compare it either.
inline std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ")";
}

// The tolerance applies to each channel separately and is inclusive: at 8, a red of 246 matches
// 254 but not 255.
inline bool near(const Pixel& a, const Pixel& b, int tolerance = 8)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// How many pixels of the rectangle (top-left design coordinates of the 640 × 960 frame) the test accepts.
inline int countPixels(int32_t x, int32_t y, int32_t width, int32_t height, const std::function<bool(const Pixel&)>& accept)
{
    // The y given counts down from the top, the one readPixels() takes counts up from the bottom.
    // A box at y 870 with height 38 is read from 960 - 908 = 52.
    const std::vector<uint8_t> bytes = readPixels(x, 960 - (y + height), width, height);
    int n = 0;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        n += accept(Pixel{bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]}) ? 1 : 0;
    return n;
}

// A point to check, with y counted down from the top: 952 lies just above the bottom edge.
struct Probe {
    const char* name = nullptr;
    int32_t x = 0, y = 0;
    Pixel expected;
};

/// A plain application over the generated bundle in a 640 × 960 headless context with the
/// framework's text services; its root controller shows one empty screen. `frame` runs before
/// each update, as the root controller's own work would.
class MissionRenderTest : public MissionsTest {
protected:
    // Sixty frames make one second, so frames(15) moves a test on by 0.25 s.
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        MissionsTest::SetUp();
        // Made by the first test that needs it and reused by later ones. If creation fails the
        // slot stays empty, and the next test tries again.
        if (!context()) {
            context() = createHeadlessGLContext(640, 960);
            ASSERT_NE(context(), nullptr) << "no GL context";
            GLES2State::install();
        }
        setenv("NXKIT_ASSETS", NX_BUNDLE_DIR, 1);
        auto services = NX3::Services::instance();
        // Everything registered so far is dropped, so a derived fixture must set its own services
        // after this SetUp().
        services->releaseAll();
        NX3::initFileSystem(services);
        services->set<NX3::IIncrementalAtlasPackerFactory>(std::make_shared<NX3::SkylineAtlasPackerFactory>());
        services->set<NX3::IFontProvider>(std::make_shared<NX2::FontProvider>());
        services->set<NX3::IFontTextureManager>(std::make_shared<NX2::FontTextureManager>(services));
        app = new NX::Application();
    }

    void TearDown() override
    {
        delete app;
        app = nullptr;
        MissionsTest::TearDown();
    }

    /// The window, the resources and the screen.
    void start(std::initializer_list<int64_t> resources)
    {
        app->init(640.0f, 960.0f);
        ResourceMgr* manager = app->getResourceMgr();
        manager->setResourceTable(ResourceCatalogue);
        installResourceHooks(manager);
        for (int64_t resource : resources)
            manager->loadResource(resource, true);
        // The small font and the menu strings are loaded for each test, so callers list only what
        // they need beyond them; an empty list is fine.
        manager->loadResource(FNT_SMALL_FONT, true);
        manager->loadResource(STR_MENU, true);
        screen = View::create();
        app->getRootController()->addChildView(screen);
        app->getRootController()->activateChildView(screen);
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The hooks are optional, and calling an empty std::function would throw. What
            // afterUpdate changes is still drawn in the same frame.
            if (frame)
                frame();
            app->update(kFrame);
            if (afterUpdate)
                afterUpdate();
            app->draw();
            // Autoreleased objects go at the end of each frame, so a node from document() must not
            // be used after a call to frames().
            ZAutoreleasePool::drain();
        }
    }

    static void expectProbes(const std::vector<Probe>& probes)
    {
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.name);
            const Pixel got = readPixel(p.x, p.y);
            EXPECT_TRUE(near(got, p.expected)) << "got " << got << ", want " << p.expected;
        }
    }

    /// With NX_MISSION_SCREENSHOTS set, the frame goes to that folder.
    static void shot(const char* name)
    {
        if (const char* folder = std::getenv("NX_MISSION_SCREENSHOTS"))
            writeFramebufferPng(std::string(folder) + "/" + name + ".png", 640, 960);
    }

    // Returned by reference, so that SetUp() can fill the slot through it.
    static std::unique_ptr<GLContext>& context()
    {
        static std::unique_ptr<GLContext> slot;
        return slot;
    }

    // Owned by the fixture: made in SetUp() and deleted in TearDown(), before the base fixture's
    // own teardown.
    NX::Application* app = nullptr;
    View* screen = nullptr;
    std::function<void()> frame;
    std::function<void()> afterUpdate;
};
