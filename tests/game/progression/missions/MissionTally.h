#pragma once

#include "game/progression/missions/MissionClock.h"
#include "game/progression/missions/MissionConfig.h"
#include "game/progression/missions/MissionGameReports.h"
#include "game/progression/missions/MissionManager.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

/// What the process's missions counted, read back from missions of the test's own: up to three
/// types (one in each rotation queue, so each runs now) with a goal no test reaches. A type may
/// carry its argument after a colon ("cut_with_trace:2") and "+unique" to count each id once
/// ("beat_friend+unique"). The configuration is emptied again at the end.
class MissionTally {
public:
    explicit MissionTally(const std::vector<std::string>& types)
    {
        // an earlier test may have released the process's bus, and the reports with it
        MissionGameReports::install();
        std::string list;
        for (size_t i = 0; i < types.size() && i < 3; ++i) {
            const size_t plus = types[i].find('+');
            const std::string unique = plus == std::string::npos ? "false" : "true";
            const std::string name = types[i].substr(0, plus);
            const size_t colon = name.find(':');
            const std::string argument = colon == std::string::npos ? "0" : name.substr(colon + 1);
            list += "<m id=\"" + std::to_string(kFirstId + i) + "\" queue=\"" + std::to_string(i + 1) + "\" type=\""
                + name.substr(0, colon) + "\" argument=\"" + argument + "\" unique=\"" + unique
                + "\" count=\"1000000000\"/>";
        }
        configure("<c><missions>" + list + "</missions></c>");
        clear();
    }

    ~MissionTally() { configure("<c><rewards/><missions/></c>"); }

    MissionTally(const MissionTally&) = delete;
    MissionTally& operator=(const MissionTally&) = delete;

    /// Every mission starts again from nothing, now.
    void clear()
    {
        for (const auto& mission : MissionManager::instance()->getMissions()) {
            mission->resetForNewPeriod();
            mission->setStart(Missions::now());
        }
    }

    /// The amount counted by the mission at that place in the list given; -1 when it is not running.
    int64_t count(size_t place) const
    {
        for (const auto& mission : MissionManager::instance()->getMissions()) {
            if (mission->getData().id != kFirstId + static_cast<int32_t>(place))
                continue;
            if (!mission->isActive())
                return -1;
            return mission->serialize()["value"]["value"].asInt64();
        }
        return -1;
    }

private:
    static constexpr int32_t kFirstId = 9001;

    static void configure(const std::string& text)
    {
        auto* parsed = new XMLDocument();
        parsed->init();
        parsed->autorelease();
        parsed->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
        MissionConfig::instance().parseSection(parsed->root);
        MissionManager::instance()->rebuildMissions();
    }
};
