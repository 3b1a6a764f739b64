#pragma once

#include "game/online/ServerConfigManager.h"
#include "game/shell/Mok2Preferences.h"
#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "tests/core/StoreTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

/// The process-wide server config as a first launch finds it: no cached copy, the defaults.
inline void forgetServerConfig()
{
    std::filesystem::remove_all(NX3::applicationCacheFolder());
    ServerConfigManager::instance()->reset();
}

// Each test owns a user-defaults file; `relaunch` drops the preferences and reads the file again.
class ShellPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { launch(); }

    void TearDown() override
    {
        quit();
        NX3::PropertyStore::setStandard(nullptr);
        ZAutoreleasePool::drain();
    }

    void launch()
    {
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(path));
        prefs = (new Mok2Preferences())->init();
    }

    void quit()
    {
        if (prefs) {
            prefs->savePreferences();
            prefs->release();
        }
        prefs = nullptr;
    }

    void relaunch()
    {
        quit();
        launch();
    }

    // Writes straight to the user defaults, as an older or newer build would have left them.
    void storeRaw(const std::string& key, NX3::PropertyValue value)
    {
        auto store = NX3::PropertyStore::standard();
        store->set(key, std::move(value));
        store->synchronize();
    }

    static ZString* key(const std::string& text) { return ZString::createWithStdString(text); }

    std::string path = (freshTestFolder() / "userdefaults.nxps").string();
    Mok2Preferences* prefs = nullptr;
};
