#pragma once

// The whole game over the sample bundle, in a home folder of its own, run through the start-up path until the level
// screen shows; the benchmarks of a level frame share it.

#include "game/app/ProgramWiring.h"
#include "game/shell/EarlyServices.h"
#include "game/shell/PlayerSettings.h"
#include "game/app/Mok2Application.h"
#include "game/app/Mok2RootController.h"
#include "game/shell/ScreenIndex.h"
#include "nxkit/core/RunMode.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"

#include <GLES2/gl2.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

class ShellLevelBench {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// name: the home folder's; `app` stays null when there is no GL context.
    explicit ShellLevelBench(const std::string& name)
        : home(std::filesystem::temp_directory_path() / ("nxkit-" + name + "-" + std::to_string(getpid())))
    {
        setenv("NXKIT_HOME", home.c_str(), 1);
        setenv("NXKIT_ASSETS", NX_BUNDLE_DIR, 0);
        context = createHeadlessGLContext(640, 960);
        if (!context) {
            std::fprintf(stderr, "no GL context\n");
            return;
        }
        GLES2State::install();
        // the hooks the program fills before it starts: sound, the system fonts' files and the rest
        wireTheProgram();
        // paced by its frames, as a headless run of the program
        NX3::Services::instance()->set<NX3::RunMode>(std::make_shared<NX3::RunMode>(NX3::RunMode{true}));
        NX2::initEarlyServices(NX3::Services::instance());
        app = new Mok2Application();
        app->init(640.0f, 960.0f);
        app->resizeScreen(640.0f, 960.0f);
        setUserAge(30);
        Mok2RootController* root = getRoot();
        for (int i = 0; i < 1200 && (root->getActiveChildIndex() != ScreenIndex::Level || root->isTransitionActive());
             ++i)
            frame();
    }

    ~ShellLevelBench()
    {
        if (app) {
            app->terminate();
            delete app;
        }
        NX3::Services::instance()->releaseAll();
        ZAutoreleasePool::drain();
        std::filesystem::remove_all(home);
    }

    ShellLevelBench(const ShellLevelBench&) = delete;
    ShellLevelBench& operator=(const ShellLevelBench&) = delete;

    /// One frame of the whole game, finished on the GPU.
    void frame()
    {
        app->update(kFrame);
        app->draw();
        glFinish();
    }

    Mok2RootController* getRoot() const { return dynamic_cast<Mok2RootController*>(app->getRootController()); }

    Mok2Application* app = nullptr;

private:
    std::filesystem::path home;
    std::unique_ptr<GLContext> context;
};
