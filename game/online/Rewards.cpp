/*
 * Turns weighted reward tables into rewards that can be granted and stored. A row is parsed into
 * an entry, pickRandomChestItem draws an entry by weight and rollChestItem gives it an amount; the
 * result can then be paid out by grantChestItem or carried through a text preference by saveReward
 * and loadReward. Amounts and picks draw on GameRandom, so changing the number of draws shifts a
 * seeded sequence.
 */
#include "game/online/Rewards.h"

#include "game/economy/InAppHelper.h"
#include "game/online/ConfigXml.h"
#include "game/online/OnlinePrefs.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/GameRandom.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Bounds the redraws, so a table whose entries all give nothing still comes to an end.
constexpr int kPickTries = 10;

// Indexed by Rewards::Type, so the rows must keep the enum's order. The columns are the name in
// the tables, the name in stored rewards and the store item, which is null for types not granted
// as an item amount.
const struct {
    const char* element = nullptr;
    const char* written = nullptr;
    const char* item = nullptr;
} kTypes[] = {
    {"lockpicks", "noproduct", nullptr}, {"gold", "gold", nullptr},      {"balloons", "balloons", "balloons"},
    {"teleport", "teleport", "teleports"}, {"bomb", "bomb", "bombs"},    {"hint", "hint", "hints"},
    {"inapp", "inapp", nullptr},
};

bool isKnownType(int32_t type)
{
    return type >= Rewards::Gold && type <= Rewards::InApp;
}

int32_t roundToMultiple(int32_t amount, int32_t multiplicity)
{
    // The multiplicity must not be 0. An amount of 37 by 10 becomes 4 times 10, so 40; halves
    // round away from zero, so 25 becomes 30. Rounding up can pass the int32_t range, hence the
    // clamp.
    const double rounded = std::round(static_cast<double>(amount) / multiplicity) * multiplicity;
    return static_cast<int32_t>(std::clamp(rounded, double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

namespace Rewards {

uint64_t drawBelow(uint64_t bound)
{
    if (bound <= UINT32_MAX)
        return GameRandom::below(static_cast<uint32_t>(bound));
    // values at or above the limit would favour the low results
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    // The limit is a multiple of the bound, so every remainder is equally likely among the kept
    // values. On a small scale, with a maximum of 10 and a bound of 4 the limit is 8, and 0 to 7
    // hold each remainder twice.
    for (;;) {
        const uint64_t r = (uint64_t(GameRandom::next()) << 32) | GameRandom::next();
        if (r < limit)
            return r % bound;
    }
}

int32_t rollAmount(int32_t min, int32_t max)
{
    // a table with max below min would otherwise read as a huge range
    if (max <= min)
        return min;
    // Subtracted in 64 bits, since the full int32_t range would overflow 32. From -5 to 5 the span
    // is 11, and a draw of 0 to 10 is added to -5.
    const uint64_t span = static_cast<uint64_t>(int64_t(max) - min) + 1;
    return static_cast<int32_t>(min + static_cast<int64_t>(drawBelow(span)));
}

} // namespace Rewards

int32_t parseChestItemType(const std::string& name)
{
    for (int32_t type = Rewards::Gold; type <= Rewards::InApp; ++type) {
        if (name == kTypes[type].element)
            return type;
    }
    return Rewards::NoProduct;
}

ChestItemEntry parseChestItem(const XMLNode* element, int32_t type)
{
    ChestItemEntry entry;
    entry.type = type;
    entry.probab = ConfigXml::intAttribute(element, "probab", 0, 0, ConfigXml::kMaxCoins);
    // An in-app entry carries a name in place of a range; its count is set when it is rolled.
    if (type == Rewards::InApp) {
        entry.name = ConfigXml::stringAttribute(element, "name");
        return entry;
    }
    entry.min = ConfigXml::intAttribute(element, "min", 0, 0, ConfigXml::kMaxCoins);
    entry.max = ConfigXml::intAttribute(element, "max", 0, 0, ConfigXml::kMaxCoins);
    if (type == Rewards::Gold && ConfigXml::hasAttribute(element, "multiplicity"))
        entry.multiplicity = ConfigXml::intAttribute(element, "multiplicity", 0, 0, ConfigXml::kMaxCoins);
    return entry;
}

bool isUnownedCustomization(const std::string& name)
{
    ZString* product = PurchaseHelper::makeItemId(name.c_str());
    // The amount alone would not do, as a name that is no customization product can also have
    // none.
    return InAppHelper::isCustomizationProduct(product) && PurchaseHelper::getAmount(product) == 0;
}

Rewards::Result rollChestItem(const ChestItemEntry& entry)
{
    if (entry.type == Rewards::InApp) {
        if (isUnownedCustomization(entry.name))
            return {Rewards::InApp, 1, entry.name};
        // An item already owned comes back as nothing, which makes pickRandomChestItem draw again.
        return {Rewards::NoProduct, 0, entry.name};
    }
    int32_t amount = Rewards::rollAmount(entry.min, entry.max);
    // Rounding follows the roll, so the amount can leave the entry's range: 96 rolled from 90 to
    // 96 by 10 gives 100.
    if (entry.type == Rewards::Gold && entry.multiplicity != 0)
        amount = roundToMultiple(amount, entry.multiplicity);
    return {entry.type, amount, entry.name};
}

Rewards::Result pickRandomChestItem(const std::vector<ChestItemEntry>& entries)
{
    uint64_t total = 0;
    for (const ChestItemEntry& entry : entries)
        total += static_cast<uint64_t>(std::max(entry.probab, 0));
    for (int attempt = 0; attempt < kPickTries; ++attempt) {
        const uint64_t r = Rewards::drawBelow(total + 1);
        uint64_t sum = 0;
        for (const ChestItemEntry& entry : entries) {
            sum += static_cast<uint64_t>(std::max(entry.probab, 0));
            // Walks the running sum up to the drawn number. With weights 30 and 70, a draw of 64
            // passes the first sum, 30, and stops at the second, 100.
            if (sum < r)
                continue;
            const Rewards::Result result = rollChestItem(entry);
            if (result.type != Rewards::NoProduct)
                return result;
            // The chosen entry gave nothing: the next attempt draws from the whole table again,
            // with the same weights.
            break;
        }
    }
    // An empty table ends here too.
    return {Rewards::Balloons, 10, ""};
}

bool grantChestItem(const Rewards::Result& result, int32_t reason)
{
    if (result.type == Rewards::Gold) {
        addCoins(result.count, reason, kFreeCoins);
        return true;
    }
    // These are exactly the types with a store item in kTypes; a wider range would pass a null
    // name on.
    if (result.type >= Rewards::Balloons && result.type <= Rewards::Hint) {
        PurchaseHelper::addAmount(PurchaseHelper::makeItemId(kTypes[result.type].item), result.count, reason, false);
        return true;
    }
    // Ownership is checked again here, because the item may have been obtained since the reward
    // was rolled.
    if (result.type != Rewards::InApp || !isUnownedCustomization(result.name))
        return false;
    PurchaseHelper::setState(PurchaseHelper::makeItemId(result.name.c_str()), PurchaseHelper::Owned, false);
    return true;
}

const char* rewardTypeName(int32_t type)
{
    return isKnownType(type) ? kTypes[type].written : "noproduct";
}

void saveReward(const Rewards::Result& result, const std::string& key)
{
    // Three hints are stored as "hint_3_", the item hat2 as "inapp_1_hat2". The underscores stay
    // even when the name is empty.
    const std::string value = std::string(rewardTypeName(result.type)) + "_" +
                              std::to_string(static_cast<uint32_t>(result.count)) + "_" + result.name;
    OnlinePrefs::setString(key.c_str(), value, true);
}

Rewards::Result loadReward(const std::string& key)
{
    const std::string value = OnlinePrefs::getString(key.c_str());
    const size_t first = value.find('_');
    if (first == std::string::npos)
        return {};
    // Only the first two underscores separate, so the name may contain more of them.
    const size_t second = value.find('_', first + 1);
    Rewards::Result result;
    // The lookup goes by table names, which equal the written names for types 1 to 6; "noproduct"
    // matches none and so reads back as NoProduct.
    result.type = parseChestItemType(value.substr(0, first));
    // Without a second underscore the count runs to the end of the text and the name stays empty.
    const std::string count = value.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    result.count = static_cast<int32_t>(std::strtoul(count.c_str(), nullptr, 10));
    if (second != std::string::npos)
        result.name = value.substr(second + 1);
    return result;
}
