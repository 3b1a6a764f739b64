/*
 * Keeps the event's settings as one block of values that is replaced as a whole whenever the
 * server configuration is parsed. A parse starts from the build's defaults, overlays the
 * attributes it finds in two nodes, applies the build's own switch last and then swaps the block
 * in. The object joins the configuration manager's delegates when it is built and leaves them when
 * it is destroyed. The getters read the current block, which exists from construction on.
 */
#include "game/features/coinfruits/Configuration.h"

#include "game/online/ConfigXml.h"
#include "game/online/ServerConfigManager.h"
#include "game/shell/BuildSwitches.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"

#include <cstdlib>

namespace mok2::coinfruits {

namespace {

/// The build's starting values: the variant build pays fixed rewards from the start.
ConfigurationValues defaults()
{
    ConfigurationValues values;
    values.fixedRewardEnabled = isVariantBuild();
    return values;
}

// The current value is the fallback, so a missing attribute leaves the setting as it was.
bool boolAttribute(const XMLNode* node, const char* name, bool current)
{
    return node->getBoolAttribute(ZString::createWithUtf8(name), current);
}

void readFixedRewards(const XMLNode* node, ConfigurationValues& values)
{
    values.fixedRewardEnabled = boolAttribute(node, "enabled", values.fixedRewardEnabled);
    if (!node->getChildren())
        return;
    for (int32_t i = 0; i < node->getChildren()->count(); ++i) {
        const XMLNode* child = node->getChildren()->objectAtIndex(i);
        if (!child->name || child->name->getUtf8String() != "fixed_reward")
            continue;
        // a negative count or a medal outside 1 to 3 leaves the entry out, below
        const int32_t coins = ConfigXml::intAttribute(child, "coins", -1, INT32_MIN, ConfigXml::kMaxCoins);
        const int32_t medal = ConfigXml::intAttribute(child, "medal", 0, INT32_MIN, INT32_MAX);
        // Medals count from 1, the array from 0: medal 3 fills index 2. Of two entries for the
        // same medal the later one wins, and a medal without an entry keeps its default of 10.
        if (coins >= 0 && medal >= 1 && medal <= 3)
            values.fixedRewards[static_cast<size_t>(medal - 1)] = coins;
    }
}

} // namespace

Configuration::Configuration()
    : values(std::make_unique<ConfigurationValues>(defaults()))
{
    // The values are already built by the initialiser list, so a parse or a getter that follows
    // registration finds them.
    ServerConfigManager::instance()->addDelegate(this);
}

Configuration::~Configuration()
{
    // The manager was given a plain this, so the object must take itself off the list before it
    // goes.
    ServerConfigManager::instance()->removeDelegate(this);
}

void Configuration::parse(XMLNode* root)
{
    // Starting from the defaults and not from the current values means that a node missing from
    // this reply resets its settings.
    auto parsed = std::make_unique<ConfigurationValues>(defaults());
    if (const XMLNode* node = ConfigXml::find(root, "coin_fruits")) {
        parsed->enabled = boolAttribute(node, "enabled", parsed->enabled);
        parsed->coinMultiplier =
            ConfigXml::intAttribute(node, "coin_multiplier", parsed->coinMultiplier, 0, ConfigXml::kMaxCount);
        parsed->levelInterval =
            ConfigXml::intAttribute(node, "level_interval", parsed->levelInterval, -ConfigXml::kMaxCount, ConfigXml::kMaxCount);
    }
    if (const XMLNode* node = ConfigXml::find(root, "fixed_coin_level_reward"))
        readFixedRewards(node, *parsed);
    // This must follow the reading of the attributes, or the server's "enabled" would override the
    // build.
    if (!areCoinFruitsEnabled())
        parsed->enabled = false;
    values = std::move(parsed);
}

int32_t Configuration::getFixedReward(int32_t medalIndex) const
{
    if (medalIndex < 0 || medalIndex >= static_cast<int32_t>(values->fixedRewards.size()))
        return 0;
    return values->fixedRewards[static_cast<size_t>(medalIndex)];
}

bool Configuration::isCoinLevel(int32_t number, int32_t first) const
{
    if (number < first)
        return false;
    // in 64 bits: the distance and the interval's absolute value both fit
    const int64_t distance = int64_t{number} - first;
    const int64_t interval = std::llabs(int64_t{values->levelInterval});
    // Zero is tested first, as a remainder by zero is undefined. With first 5 and interval 3 or
    // -3, levels 5, 8 and 11 match; level 9 has distance 4, remainder 1, and does not.
    return interval == 0 ? distance == 0 : distance % interval == 0;
}

} // namespace mok2::coinfruits
