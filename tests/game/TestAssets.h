#pragma once

// An application started over a bundle folder of this test process's own home, so the
// game's bundle reads (`ResourceMgr::readBundleFile`) find what the test wrote there.

#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TestAssets {
public:
    /// folder empty: a fresh folder below the test home; otherwise that folder as it is.
    explicit TestAssets(NX::Application* application, std::string assetsFolder = {})
        : app(application), folder(std::move(assetsFolder))
    {
        if (folder.empty()) {
            const char* home = std::getenv("NXKIT_HOME");
            folder = std::string(home ? home : "/tmp/nxkit-tests") + "/assets";
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
        }
        NX3::Services::instance()->releaseAll();
        NX::SessionHelper::setInstance(nullptr);
        setenv("NXKIT_ASSETS", folder.c_str(), 1);
        NX3::initFileSystem(NX3::Services::instance());
        app->init(640.0f, 960.0f);
    }

    ~TestAssets()
    {
        app->terminate();
        delete app;
        NX::SessionHelper::setInstance(nullptr);
        ZAutoreleasePool::drain();
        unsetenv("NXKIT_ASSETS");
    }

    TestAssets(const TestAssets&) = delete;
    TestAssets& operator=(const TestAssets&) = delete;

    /// Writes the file (a relative name, folders made as needed).
    void write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    void remove(const std::string& name) const { std::filesystem::remove(std::filesystem::path(folder) / name); }

    ResourceMgr* resources() const { return app->getResourceMgr(); }

    NX::Application* app;
    std::string folder;
};
