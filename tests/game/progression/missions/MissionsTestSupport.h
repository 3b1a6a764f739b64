#pragma once

#include "game/progression/missions/MissionClock.h"
#include "game/progression/missions/MissionConfig.h"
#include "game/progression/missions/MissionEntry.h"
#include "game/progression/missions/MissionTypes.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <cstdint>
#include <string>

/// 4 October 2024, 00:00 UTC.
constexpr int64_t kDay0 = 1728000000;
constexpr int64_t kHour = 3600;
constexpr int64_t kDaySeconds = 86400;

/// Preferences of the test's own and a clock the test moves.
class MissionsTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        Missions::setClock([this] { return now; });
    }

    void TearDown() override
    {
        Missions::setClock(nullptr);
        MissionConfig::instance().parseSection(document("<c><rewards/><missions/></c>"));
        ShellPreferencesTest::TearDown();
    }

    /// The root of a document kept until the next drain.
    static XMLNode* document(const std::string& text)
    {
        auto* parsed = new XMLDocument();
        parsed->init();
        parsed->autorelease();
        parsed->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
        return parsed->root;
    }

    /// An entry as the configuration reads it from one mission element.
    static MissionEntry entry(const std::string& attributes)
    {
        return MissionConfig::parseMission(document("<mission " + attributes + "/>"));
    }

    int64_t now = kDay0 + 10 * kHour;
};
