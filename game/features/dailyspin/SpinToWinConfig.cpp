/*
 * Reads the wheel's lock time and chances from the server configuration and draws the winning
 * sector. The lock is itself a weighted draw between two configured intervals, made while the
 * configuration is built, so one run keeps one lock length.
 */
#include "game/features/dailyspin/SpinToWinConfig.h"

#include "game/online/ConfigXml.h"
#include "game/online/Rewards.h"
#include "game/online/ServerConfigManager.h"
#include "game/shell/GameRandom.h"
#include "nxkit/core/XMLNode.h"

#include <string>

namespace {

// Running sums, not single chances: sector 1 has 16 - 3 = 13 percent, sector 2 has 32 - 16 = 16.
const int64_t kSpinToWinDefaultChances[SpinToWinConfig::kSectors] = {3, 16, 32, 45, 55, 71, 84, 100};

struct SpinToWinInterval {
    int32_t seconds = 0;
    /// A negative weight counts as 0.
    uint64_t weight = 0;
};

SpinToWinInterval readSpinToWinInterval(const XMLNode* section, const char* name)
{
    SpinToWinInterval interval;
    XMLNode* element = ConfigXml::find(section, name);
    if (!element)
        return interval;
    interval.seconds = ConfigXml::intText(element, 0, 0, ConfigXml::kMaxSeconds);
    interval.weight = static_cast<uint64_t>(ConfigXml::intAttribute(element, "probab", 0, 0, ConfigXml::kMaxCoins));
    return interval;
}

// Weighted choice of the two intervals without building a list of copies: a huge weight costs nothing.
int32_t drawSpinToWinInterval(const XMLNode* section)
{
    const SpinToWinInterval a = readSpinToWinInterval(section, "interval_a");
    const SpinToWinInterval b = readSpinToWinInterval(section, "interval_b");
    const uint64_t total = a.weight + b.weight;
    if (total == 0)
        return SpinToWinConfig::kDefaultInterval;
    // With weights 1 and 3 the total is 4: a draw of 0 takes the first interval, 1 to 3 the
    // second.
    return Rewards::drawBelow(total) < a.weight ? a.seconds : b.seconds;
}

} // namespace

SpinToWinConfig& SpinToWinConfig::instance()
{
    static SpinToWinConfig config = build(ServerConfigManager::instance()->getConfig());
    return config;
}

SpinToWinConfig SpinToWinConfig::build(const XMLNode* root)
{
    SpinToWinConfig config;
    XMLNode* section = ConfigXml::find(root, "spin_to_win");
    config.intervalSeconds = drawSpinToWinInterval(section);
    XMLNode* chances = ConfigXml::find(section, "chances");
    int64_t sum = 0;
    for (int32_t i = 0; i < kSectors; ++i) {
        if (chances) {
            // a missing sector child counts as a chance of 0
            XMLNode* sector = ConfigXml::child(chances, ("sector" + std::to_string(i + 1)).c_str());
            sum += ConfigXml::intText(sector, 0, 0, 100);
        } else {
            // Assigned, not added, because the defaults are already summed.
            sum = kSpinToWinDefaultChances[i];
        }
        config.cumulativeChances[i] = sum;
    }
    return config;
}

int32_t SpinToWinConfig::pickSector() const
{
    const int64_t r = GameRandom::below(100);
    // The map runs in sector order, so the first sum that reaches the draw wins. With the default
    // chances a draw of 2 gives sector 0 and 3 gives sector 1. A later sector with a chance of 0
    // repeats the sum before it and is never picked.
    for (const auto& [sector, cumulative] : cumulativeChances) {
        if (cumulative >= r + 1)
            return sector;
    }
    return 0;
}
