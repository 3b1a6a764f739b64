/*
 * Fixture for cloud save tests that plays several devices within one process. The devices share
 * one cloud file but differ in preferences file, device key and accessor, and useDevice moves from
 * one to the other as if the game had been closed and started elsewhere. The restore popup is
 * replaced by a counter, so tests answer by calling the accessor's button handler themselves. The
 * small dictionary helpers build and read the number tables kept in the cloud.
 */
#pragma once

#include "game/map/ProcessingQueue.h"
#include "game/online/Mok2CloudAccessor.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/CloudKeyValueStore.h"
#include "nxkit/platform/ios/CloudStorage.h"
#include "tests/game/map/MapTestSupport.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <memory>
#include <string>
#include <vector>

/// One or more simulated devices sharing a cloud file: each device has its own
/// user-defaults file, its own device key and its own accessor.
class CloudSaveTest : public ShellPreferencesTest {
protected:
    // The base class has to run first because it sets path, which becomes device A's file. The map
    // is loaded before useDevice starts the first device.
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        cloudFile = (freshTestFolder() / "cloud-kvs.nxps").string();
        devicePaths = {path, (freshTestFolder() / "device-b.nxps").string()};
        ProcessingQueue::instance()->stop();
        loadMapDocument(mapDocument(kMap));
        useDevice(0);
    }

    void TearDown() override
    {
        releaseAccessor();
        // The static hook holds a lambda that captures this fixture, so it must be emptied before
        // the fixture goes away.
        Mok2CloudAccessor::showRestorePopup = nullptr;
        CloudStorage::setStore(nullptr);
        ProcessingQueue::instance()->stop();
        loadEmptyMap();
        ShellPreferencesTest::TearDown();
    }

    /// Levels 1-1 .. 1-5, a cartoon after 1-2, a chest and a gate after 1-3.
    static constexpr char kMap[] = "<level id=\"1-1\" children=\"1-2\"/><level id=\"1-2\" children=\"cartoon_1\"/>"
                                   "<cartoon id=\"cartoon_1\" children=\"1-3\"/><level id=\"1-3\" children=\"chest_1\"/>"
                                   "<chest id=\"chest_1\" size=\"small\" children=\"gates_1\"/>"
                                   "<gates id=\"gates_1\" medals=\"1\" children=\"1-4\"/>"
                                   "<level id=\"1-4\" children=\"1-5\"/><level id=\"1-5\"/>";

    /// Switches the preferences, the cloud store's device and the accessor.
    void useDevice(int index)
    {
        // The old accessor goes first, while its own preferences and store are still in place.
        // Then path is changed, because relaunch opens whatever file it names.
        releaseAccessor();
        path = devicePaths[index];
        relaunch();
        CloudStorage::setStore(
            std::make_shared<NX3::Host::CloudKeyValueStore>(cloudFile, index == 0 ? "device-A" : "device-B"));
        prefs->setBooleanForKey(true, key("PREFS_CLOUD_STORAGE_ON"), false);
        accessor = new Mok2CloudAccessor();
        accessor->init();
        Mok2CloudAccessor::showRestorePopup = [this](PopupDelegate*) { ++restorePopups; };
    }

    // Clears the pointer as well, so calling it again is harmless; tests do so before quit and
    // useDevice then repeats it.
    void releaseAccessor()
    {
        if (accessor)
            accessor->release();
        accessor = nullptr;
    }

    // Gives -1 for a null dictionary, a missing key and a value that is not a number, so a failed
    // lookup shows up as a wrong number and not as a crash.
    static int64_t number(ZDictionary* values, const std::string& name)
    {
        const auto* found = dynamic_cast<ZNumber*>(values ? values->objectForKey(key(name)) : nullptr);
        return found ? found->longValue() : -1;
    }

    static ZDictionary* dictionary(const std::vector<std::pair<std::string, int64_t>>& entries)
    {
        ZDictionary* values = ZDictionary::create();
        for (const auto& [name, value] : entries)
            values->setObjectForKey(ZNumber::numberWithLongLong(value), key(name));
        return values;
    }

    std::string cloudFile;
    std::vector<std::string> devicePaths;
    Mok2CloudAccessor* accessor = nullptr;
    // Counts across device switches; useDevice does not reset it.
    int restorePopups = 0;
};
