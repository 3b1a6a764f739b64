#pragma once

// The map's popups over the generated sample bundle on the 64 × 64 headless area: a fresh user-defaults file,
// the missions' and timers' clocks the test moves, and the mission configuration emptied after each test.

#include "game/progression/missions/MissionClock.h"
#include "game/progression/missions/MissionConfig.h"
#include "game/progression/missions/MissionManager.h"
#include "game/shell/Mok2Preferences.h"
#include "game/widgets/TimerElement.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"
#include "tests/game/progression/missions/MissionsSection.h"

#include <memory>
#include <string>

class MapPopupsTest : public BundleWidgetsTest {
protected:
    /// 4 October 2024, 10:00 UTC: two hours before the missions' windows turn.
    static constexpr int64_t kStart = 1728000000 + 10 * 3600;

    void SetUp() override
    {
        BundleWidgetsTest::SetUp();
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(path));
        prefs = (new Mok2Preferences())->init();
        Missions::setClock([this] { return now; });
        TimerElement::clock = [this] { return now; };
    }

    void TearDown() override
    {
        root->removeAllChildren();
        ZAutoreleasePool::drain();
        configureMissions("");
        TimerElement::clock = nullptr;
        Missions::setClock(nullptr);
        prefs->release();
        NX3::PropertyStore::setStandard(nullptr);
        BundleWidgetsTest::TearDown();
    }

    /// The configuration's missions (elements "m" of id, queue, type and count), built anew by the manager.
    static void configureMissions(const std::string& missions)
    {
        readMissionsSection(missions);
        MissionManager::instance()->onMissionsConfigUpdated();
    }

    static std::string mission(int32_t id, int32_t queue, const char* type = "rope_cut", int32_t count = 2)
    {
        return "<m id=\"" + std::to_string(id) + "\" queue=\"" + std::to_string(queue) + "\" type=\"" + type
            + "\" count=\"" + std::to_string(count) + "\"/>";
    }

    std::string path = (freshTestFolder() / "userdefaults.nxps").string();
    Mok2Preferences* prefs = nullptr;
    int64_t now = kStart;
};
