#pragma once

#include "game/progression/missions/MissionConfig.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"

#include <string>

/// The server's missions section holding `missions` (elements "m" of id, queue, type and count) and no rewards,
/// read by the configuration as its section parser gets it.
inline void readMissionsSection(const std::string& missions)
{
    auto* parsed = new XMLDocument();
    parsed->init();
    const std::string text = "<c><rewards/><missions>" + missions + "</missions></c>";
    parsed->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
    MissionConfig::instance().parseSection(parsed->root);
    parsed->release();
}
