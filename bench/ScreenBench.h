#pragma once

// A 640x960 headless GL screen with a home folder and preferences of its own, for the benchmarks that draw one
// screen's elements without the whole game.

#include "ScreenGroups.h"

#include "game/shell/Mok2Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/app/SampleBundleResources.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

/// Seconds each screen frame benchmark runs for at least: a few hundred frames, so one slow frame does not decide it.
inline constexpr double kScreenBenchMinSeconds = 2.0;

class ScreenBench {
public:
    /// name: the home folder's; the benchmark library takes its arguments first. Check `ready()` before drawing:
    /// an unknown argument or no GL context leaves it false.
    ScreenBench(const std::string& name, int* argc, char** argv)
        : home(std::filesystem::temp_directory_path() / ("nxkit-" + name + "-" + std::to_string(getpid())))
    {
        benchmark::Initialize(argc, argv);
        if (benchmark::ReportUnrecognizedArguments(*argc, argv))
            return;
        std::filesystem::create_directories(home);
        setenv("NXKIT_HOME", home.c_str(), 1);
        context = createHeadlessGLContext(640, 960);
        if (!context) {
            std::fprintf(stderr, "no GL context\n");
            return;
        }
        GLES2State::install();
        ScreenSizeMgr::setScreenSize(640, 960);
        ScreenSizeMgr::setDrawableSize(640, 960);
        glViewport(0, 0, 640, 960);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>((home / "userdefaults.nxps").string()));
        prefs = (new Mok2Preferences())->init();
    }

    /// Runs after the benchmark has released its elements and closed its bundle.
    ~ScreenBench()
    {
        if (prefs)
            prefs->release();
        NX3::PropertyStore::setStandard(nullptr);
        std::filesystem::remove_all(home);
    }

    ScreenBench(const ScreenBench&) = delete;
    ScreenBench& operator=(const ScreenBench&) = delete;

    bool ready() const { return context != nullptr; }

    /// Ends untimed warm-up frames: the GPU work they queued would otherwise land on the first timed frame.
    static void finishWarmUp()
    {
        glFinish();
        ZAutoreleasePool::drain();
    }

    /// The sample bundle with the resources loaded, textures uploaded.
    static ResourceMgr* openBundleWith(std::initializer_list<int64_t> resources)
    {
        ResourceMgr* manager = openSampleBundle(NX_BUNDLE_DIR);
        for (int64_t resource : resources)
            manager->loadResource(resource, true);
        return manager;
    }

    /// The sample bundle with a screen's groups loaded, and the menu text and fonts the start-up loads in the
    /// language's variant, textures uploaded.
    static ResourceMgr* openScreenBundle(const ResourceGroups& groups)
    {
        ResourceMgr* manager = openBundleWith({STR_MENU, FNT_BIG_FONT, FNT_SMALL_FONT});
        for (const std::vector<int64_t>* group : groups)
            for (int64_t resource : *group)
                manager->loadResource(resource, true);
        return manager;
    }

    const std::filesystem::path home;

private:
    std::unique_ptr<GLContext> context;
    Mok2Preferences* prefs = nullptr;
};
