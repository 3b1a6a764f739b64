/*
 * Reads whether the reminder is on, how long the player must be away and the coins that go with
 * it.
 */
#include "game/online/ComeBackNotificationConfig.h"

#include "game/online/ConfigXml.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

ComeBackNotificationConfig* ComeBackNotificationConfig::instance()
{
    static ComeBackNotificationConfig config;
    return &config;
}

void ComeBackNotificationConfig::parse(XMLNode* root)
{
    XMLNode* section = ConfigXml::find(root, "comeback_notifications");
    // Without the section, the values already held stay in force.
    if (!section)
        return;
    enabled = section->getBoolAttribute(ZString::createWithUtf8("enabled"), false);
    // Clamped in days, then turned into hours: 3 days give 72.
    periodHours = static_cast<int64_t>(ConfigXml::intAttribute(section, "period_in_days", 3, 1, ConfigXml::kMaxDays)) * 24;
    coins = ConfigXml::intAttribute(section, "coins", 250, 0, ConfigXml::kMaxCoins);
}
