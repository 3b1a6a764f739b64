/*
 * Reads the rate-me settings from the rate_me_feature node of the server configuration. Each parse
 * starts again from the defaults and replaces only what the node supplies, so nothing carries over
 * from an earlier configuration. The object is a delegate of the ServerConfigManager for its whole
 * lifetime.
 */
#include "game/features/rateme/Config.h"

#include "game/features/rateme/LevelList.h"
#include "game/online/ConfigXml.h"
#include "game/online/ServerConfigManager.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

namespace mok2::rateme {

Config::Config()
{
    ServerConfigManager::instance()->addDelegate(this);
}

Config::~Config()
{
    // The manager was given a bare pointer, so it has to be withdrawn before this object is gone.
    ServerConfigManager::instance()->removeDelegate(this);
}

void Config::parse(XMLNode* root)
{
    // Done before the node is looked up, so a configuration without the node brings back the
    // defaults.
    values = Values();
    XMLNode* node = ConfigXml::find(root, "rate_me_feature");
    if (!node)
        return;
    // The current value serves as the fallback, and after the reset above that is the default.
    values.enabled = node->getBoolAttribute(ZString::createWithUtf8("enabled"), values.enabled);
    values.winStreak = ConfigXml::intAttribute(node, "win_streak", values.winStreak, 0, ConfigXml::kMaxCount);
    values.maxPopups = ConfigXml::intAttribute(node, "max_popups", values.maxPopups, 0, ConfigXml::kMaxCount);
    // 0 or below keeps the default
    const int32_t delay = ConfigXml::intAttribute(node, "delay_in_hours", -1, INT32_MIN, ConfigXml::kMaxDays * 24);
    // An absent attribute reads as -1 and is therefore treated like 0 or a negative delay, while
    // 48 replaces the default.
    if (delay > 0)
        values.delayInHours = delay;
    // A present attribute replaces the default levels entirely, so an empty list leaves no levels;
    // an absent one keeps the defaults.
    if (ConfigXml::hasAttribute(node, "levels")) {
        values.levels.clear();
        // Level numbers start at 1: of 0, 5 and 9 only 5 and 9 are kept, in the order given.
        for (const int32_t level : readLevelList(ConfigXml::stringAttribute(node, "levels"))) {
            if (level > 0)
                values.levels.push_back(level);
        }
    }
    // Logs the values as kept, after limits and defaults, which can differ from the text the
    // server sent.
    const char* tag = "RateMe";
    NX3::log(NX3::LogLevel::Debug, tag, "Got server config:");
    NX3::log(NX3::LogLevel::Debug, tag, " * enabled:    %1", values.enabled ? "true" : "false");
    NX3::log(NX3::LogLevel::Debug, tag, " * win steak:  %1", values.winStreak);
    NX3::log(NX3::LogLevel::Debug, tag, " * max popups: %1", values.maxPopups);
    NX3::log(NX3::LogLevel::Debug, tag, " * delay [h]:  %1", values.delayInHours);
    NX3::log(NX3::LogLevel::Debug, tag, " * levels:     %1", joinLevelList(values.levels, ", "));
}

} // namespace mok2::rateme
