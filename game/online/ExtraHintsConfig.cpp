/*
 * Reads one section of the server configuration into three fields of a process-wide object. Each
 * parse starts again from the built-in values, so nothing of an earlier configuration survives.
 */
#include "game/online/ExtraHintsConfig.h"

#include "game/online/ConfigXml.h"
#include "nxkit/core/Log.h"

namespace {

const char* const kTag = "ExtraHints";

const char* typeName(int32_t type)
{
    switch (type) {
    case ExtraHintsConfig::FreeHints:
        return "FreeHints";
    case ExtraHintsConfig::DoubleHints:
        return "DoubleHints";
    case ExtraHintsConfig::HintsForAd:
        return "HintsForAd";
    default:
        return "None";
    }
}

/// The `val` of a direct child; the current value when the child is missing.
int32_t childValue(XMLNode* section, const char* name, int32_t current)
{
    XMLNode* node = ConfigXml::child(section, name);
    return node ? ConfigXml::intAttribute(node, "val", current, 0, ConfigXml::kMaxCount) : current;
}

} // namespace

ExtraHintsConfig* ExtraHintsConfig::instance()
{
    static ExtraHintsConfig config;
    return &config;
}

void ExtraHintsConfig::parse(XMLNode* root)
{
    // The defaults come before the lookup because a missing section returns early: no offer, 5
    // attempts and 8 a day then hold.
    type = None;
    attemptCount = 5;
    maxPerDay = 8;
    XMLNode* section = ConfigXml::find(root, "extra_hint");
    if (!section)
        return;
    type = childValue(section, "type", type);
    attemptCount = childValue(section, "attempt_count", attemptCount);
    maxPerDay = childValue(section, "max_per_day", maxPerDay);
    // Only 1 to 3 name an offer, so 4 or more turns into None; the two counts read beside it stay
    // as they are.
    if (type < FreeHints || type > HintsForAd)
        type = None;
    NX3::log(NX3::LogLevel::Debug, kTag, "Got server config:");
    NX3::log(NX3::LogLevel::Debug, kTag, " * hints type:        %1", typeName(type));
    NX3::log(NX3::LogLevel::Debug, kTag, " * bad attempts:      %1", attemptCount);
    NX3::log(NX3::LogLevel::Debug, kTag, " * max hints per day: %1", maxPerDay);
}
