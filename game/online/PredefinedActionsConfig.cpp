#include "game/online/PredefinedActionsConfig.h"

#include "game/online/ServerConfigManager.h"

PredefinedActionsConfig* PredefinedActionsConfig::instance()
{
    static PredefinedActionsConfig* config = [] {
        auto* created = new PredefinedActionsConfig();
        created->init();
        // asked so the cached configuration is in place before the sections register
        ServerConfigManager::instance()->getConfig();
        return created;
    }();
    return config;
}
