#pragma once

#include "game/online/ServerConfigManager.h"
#include "nxkit/core/ZData.h"

#include <string>

/// Hands the parameter nodes to the server configuration as a fresh response.
inline void configureCoinFruits(const std::string& nodes)
{
    const std::string text = "<response><parameters>" + nodes + "</parameters></response>";
    ServerConfigManager::instance()->applyConfig(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())),
                                                 false);
}
