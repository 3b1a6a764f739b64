/*
 * Builds the wheel's sectors from comma-separated lists in the configuration and draws from them.
 * parse resets the state, stores the gift period and its ticket, then lets readGroup add the
 * sectors of one kind at a time while totalProbability grows with them. spin uses that total to
 * choose the sectors shown and then their weights to choose the prize. Both draws subtract chances
 * from a random number until it reaches zero.
 */
#include "game/online/DailySpinConfig.h"

#include "game/online/ConfigXml.h"
#include "game/online/GiftTicket.h"
#include "game/online/OnlinePrefs.h"
#include "game/shell/GameRandom.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

#include <cmath>
#include <sstream>
#include <string>

namespace {

constexpr int kShownSectors = 4;
// a wheel prize beyond this many boosters is a typing slip on the server
constexpr int32_t kMaxSectorCount = 1000;
constexpr float kMaxSectorChance = 1000000.0f;

const char* const kSpecials[] = {"hat2",       "hat3",       "hat4",         "candyskin2",   "candyskin3",
                                 "candyskin4", "fingertrace2", "fingertrace3", "fingertrace4"};

// Empty items between commas are kept, so "1,,3" gives three items; a trailing comma adds none,
// and empty text gives an empty list.
std::vector<std::string> splitList(const std::string& text)
{
    std::vector<std::string> items;
    std::istringstream parts(text);
    std::string item;
    while (std::getline(parts, item, ','))
        items.push_back(item);
    return items;
}

// An amount of 0 counts as not owned; one such item is enough.
bool anySpecialUnowned()
{
    for (const char* name : kSpecials) {
        if (PurchaseHelper::getAmount(PurchaseHelper::makeItemId(name)) == 0)
            return true;
    }
    return false;
}

/// Uniform among the multiples of 0.001 from 0 to the total.
float drawThousandths(float total)
{
    // A total of 2.5 makes 2500 steps and a bound of 2501, so that the total itself can be drawn.
    const double steps = std::floor(static_cast<double>(total) * 1000.0);
    // a negative, huge or undefined total still gives a bound the draw takes
    const uint32_t bound = !(steps >= 0) ? 1u : steps >= double(UINT32_MAX) ? UINT32_MAX : uint32_t(steps) + 1;
    return static_cast<float>(GameRandom::below(bound)) / 1000.0f;
}

bool isChance(float value)
{
    // NaN fails both comparisons and is refused as well.
    return value >= 0 && value <= kMaxSectorChance;
}

bool isSectorInRange(const DailySpinConfig::Sector& sector)
{
    return sector.count >= 1 && sector.count <= kMaxSectorCount && isChance(sector.probability) && isChance(sector.weight);
}

} // namespace

DailySpinConfig* DailySpinConfig::instance()
{
    static DailySpinConfig config;
    return &config;
}

// True when the group is absent or was read, false when a list is missing or the lengths differ.
// parse stops at the first false.
bool DailySpinConfig::readGroup(XMLNode* section, const char* name, int32_t kind)
{
    XMLNode* group = ConfigXml::child(section, name);
    if (!group)
        return true;
    XMLNode* counts = ConfigXml::child(group, "var_elem_count");
    XMLNode* probabilities = ConfigXml::child(group, "var_probab");
    XMLNode* weights = ConfigXml::child(group, "var_weight");
    if (!ConfigXml::hasText(counts) || !ConfigXml::hasText(probabilities) || !ConfigXml::hasText(weights))
        return false;
    const std::vector<std::string> countItems = splitList(ConfigXml::text(counts));
    const std::vector<std::string> probabilityItems = splitList(ConfigXml::text(probabilities));
    const std::vector<std::string> weightItems = splitList(ConfigXml::text(weights));
    // The three lists are parallel: item i of each describes the same sector, so unequal lengths
    // cannot be matched up.
    if (countItems.size() != probabilityItems.size() || countItems.size() != weightItems.size())
        return false;
    for (size_t i = 0; i < countItems.size(); ++i) {
        Sector sector;
        sector.kind = kind;
        sector.count = ZString::toInt(ZString::createWithStdString(countItems[i]), 0);
        sector.probability = ZString::toFloat(ZString::createWithStdString(probabilityItems[i]), 0);
        sector.weight = ZString::toFloat(ZString::createWithStdString(weightItems[i]), 0);
        if (!isSectorInRange(sector)) {
            NX3::log(NX3::LogLevel::Warning, "DailySpinConfig", "Skipped a %1 sector out of range: count %2",
                     name, std::to_string(sector.count));
            // Only this sector is dropped; the rest of the group is still read.
            continue;
        }
        sectors.push_back(sector);
        // Must stay the sum over sectors, since spin draws up to it.
        totalProbability += sector.probability;
    }
    return true;
}

void DailySpinConfig::parse(XMLNode* root)
{
    if (!root)
        return;
    // A document that is not null replaces the previous state completely, even if it has no wheel
    // section.
    due = false;
    sectors.clear();
    totalProbability = 0;
    XMLNode* minVersion = ConfigXml::child(root, "min_supported_version");
    if (ConfigXml::hasText(minVersion))
        OnlinePrefs::setString("PREFS_MIN_GAME_VERSION", ConfigXml::text(minVersion), true);
    if (XMLNode* period = ConfigXml::child(root, "gift_period")) {
        const bool passed = period->getBoolAttribute(ZString::createWithUtf8("passed"), false);
        // The ticket and period are taken when the period has passed or no ticket is stored yet.
        // In the second case alone they are only recorded, and due stays false.
        if (passed || OnlinePrefs::getString(kGiftTicketKey).empty()) {
            if (ConfigXml::hasAttribute(period, "time_ticket"))
                OnlinePrefs::setString(kGiftTicketKey, ConfigXml::stringAttribute(period, "time_ticket"), false);
            OnlinePrefs::setInt("DAILY_SPIN_PERIOD", ConfigXml::intAttribute(period, "period_size", 0, 0, ConfigXml::kMaxCount), true);
            due = passed;
        }
    }
    XMLNode* section = ConfigXml::find(root, "daily_spin");
    // The order matters: a malformed group stops those after it, while sectors already added
    // remain. Special items come last and only while one of them is still unowned.
    if (section && readGroup(section, "candy_rain", CandyRain) && readGroup(section, "balloons", Balloons) &&
        readGroup(section, "hints", Hints) && anySpecialUnowned())
        readGroup(section, "special_item", SpecialItem);
    // A passed period is not enough; without sectors there is nothing to spin.
    due = due && !sectors.empty();
}

ZArray<ZString>* DailySpinConfig::getRequestParameters()
{
    return giftTicketParameters();
}

std::deque<DailySpinConfig::Sector> DailySpinConfig::spin() const
{
    std::deque<Sector> picks;
    if (sectors.empty())
        return picks;
    for (int i = 0; i < kShownSectors; ++i) {
        // Each draw uses the full list, so the same sector can be shown more than once.
        float r = drawThousandths(totalProbability);
        // Stays the choice if rounding leaves r above zero after the last sector.
        const Sector* picked = &sectors.front();
        for (const Sector& sector : sectors) {
            // With probabilities 50, 30 and 20 and r at 60, the first leaves 10 and the second
            // -20, so the second is picked.
            r -= sector.probability;
            if (r <= 0) {
                picked = &sector;
                break;
            }
        }
        picks.push_back(*picked);
    }
    float weightTotal = 0;
    for (const Sector& pick : picks)
        weightTotal = std::trunc(weightTotal + pick.weight);
    float s = drawThousandths(weightTotal);
    size_t prize = 0;
    for (size_t i = 0; i < picks.size(); ++i) {
        // The same walk over the shown sectors, by weight this time; the first is the prize if
        // none brings s to zero.
        s -= picks[i].weight;
        if (s <= 0) {
            prize = i;
            break;
        }
    }
    // Copied before the erase, which removes the original from the deque.
    const Sector chosen = picks[prize];
    picks.erase(picks.begin() + static_cast<std::ptrdiff_t>(prize));
    picks.push_front(chosen);
    return picks;
}
