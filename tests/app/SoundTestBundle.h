#pragma once

// A small sound bundle for the sound tests: ".caf" files written into a test
// assets folder, a resource table naming them, and an application whose init
// creates the resource, movie and sound managers over it.

#include "nxkit/app/Application.h"
#include "nxkit/app/OALSound.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "tests/app/CafTestFiles.h"

#include <cstdlib>
#include <deque>
#include <string>

class SoundTestBundle {
public:
    static constexpr int64_t kEffect = 1;
    /// The second effect kind, played like the first.
    static constexpr int64_t kEffectAlt = 2;
    static constexpr int64_t kMusic = 3;
    static constexpr int64_t kOtherMusic = 4;
    static constexpr int64_t kData = 5;
    /// A sound whose file is not a CAF file.
    static constexpr int64_t kBroken = 6;
    /// Not in the table.
    static constexpr int64_t kUnknown = 99;
    /// kManyEffects .. kManyEffects + 35: 36 different effects.
    static constexpr int64_t kManyEffects = 100;
    static constexpr int32_t kManyEffectCount = 36;

    /// `loadedByRoot`: a sound the root controller loads as it is made, as a product's root loads its first sounds.
    explicit SoundTestBundle(int64_t loadedByRoot = -1)
    {
        NX3::Services::instance()->releaseAll();
        NX::SessionHelper::setInstance(nullptr);
        const char* home = std::getenv("NXKIT_HOME");
        folder = std::string(home ? home : "/tmp/nxkit-tests") + "/sound-bundle";
        NX3::FileSystemHelpers::createParentDirectories(folder + "/x");
        writeFiles();
        setenv("NXKIT_ASSETS", folder.c_str(), 1);
        NX3::initFileSystem(NX3::Services::instance());
        add(kEffect, "hit.caf", ResourceKind::Sound);
        add(kEffectAlt, "beep.caf", ResourceKind::SoundAlt);
        add(kMusic, "theme.caf", ResourceKind::Music);
        add(kOtherMusic, "theme2.caf", ResourceKind::Music);
        add(kData, "notes.txt", ResourceKind::DataFile);
        add(kBroken, "broken.caf", ResourceKind::Sound);
        for (int32_t i = 0; i < kManyEffectCount; ++i)
            add(kManyEffects + i, "hit.caf", ResourceKind::Sound);
        app = new BundleApplication(table, loadedByRoot);
        app->init(640.0f, 960.0f);
    }

    ~SoundTestBundle()
    {
        app->terminate();
        delete app;
        NX::SessionHelper::setInstance(nullptr);
        ZAutoreleasePool::drain();
        unsetenv("NXKIT_ASSETS");
        for (ZString* name : names)
            name->release();
    }

    SoundTestBundle(const SoundTestBundle&) = delete;
    SoundTestBundle& operator=(const SoundTestBundle&) = delete;

    ResourceMgr* resources() const { return app->getResourceMgr(); }
    /// Stores the state as the preference and lets the sound manager read it.
    static void setAudioState(int32_t state)
    {
        ZString* key = ZString::createWithUtf8("AUDIO_STATE");
        Preferences::instance->setIntForKey(state, key, true);
        SoundMgr::instance()->loadState();
    }
    OALSound* load(int64_t number) const { return dynamic_cast<OALSound*>(resources()->loadResource(number, true)); }

    NX::Application* app = nullptr;
    std::string folder;

private:
    class BundleApplication : public NX::Application {
    public:
        BundleApplication(const ResourceTable& table, int64_t loadedByRoot) : table(table), loadedByRoot(loadedByRoot) { }
        ResourceMgr* createResourceMgr() override
        {
            ResourceMgr* manager = NX::Application::createResourceMgr();
            manager->setResourceTable(table);
            return manager;
        }
        View* createRootController() override
        {
            if (loadedByRoot >= 0)
                getResourceMgr()->loadResource(loadedByRoot, true);
            return NX::Application::createRootController();
        }

    private:
        const ResourceTable& table;
        int64_t loadedByRoot = -1;
    };

    void writeFiles() const
    {
        using namespace CafTestFiles;
        // a second of a loud square wave: long enough to be still playing while a test looks
        writeFile(folder + "/hit.caf", lpcm16(squareWave(22050), 1, true));
        writeFile(folder + "/beep.caf", lpcm16(squareWave(22050, 20), 1, false));
        writeFile(folder + "/theme.caf", lpcm16(squareWave(44100, 100), 2, true));
        writeFile(folder + "/theme2.caf", lpcm16(squareWave(22050, 80), 1, true));
        writeFile(folder + "/notes.txt", {'h', 'i'});
        writeFile(folder + "/broken.caf", {'n', 'o', 'p', 'e'});
    }

    void add(int64_t number, const char* fileName, ResourceKind kind)
    {
        ZString* name = ZString::createWithUtf8(fileName);
        name->retain();
        names.push_back(name);
        records.push_back(ResourceInfo{name, kind, 0, nullptr});
        table[number] = ResourceRecords{&records.back(), 1};
    }

    /// A deque: records keep their addresses while more are added.
    std::deque<ResourceInfo> records;
    std::deque<ZString*> names;
    ResourceTable table;
};
