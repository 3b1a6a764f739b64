/*
 * Supplies the rewards of the wheel and keeps the changing special one in the preferences as text.
 * Reading it back goes through the parser even straight after a roll, so writer and parser must
 * agree on the order of the parts. A stored item the player has come to own is replaced on the
 * next read.
 */
#include "game/features/dailyspin/SpinToWinRewards.h"

#include "game/online/OnlinePrefs.h"
#include "game/online/Rewards.h"
#include "game/shell/GameRandom.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/ZString.h"

#include <sstream>

namespace {

const char kSpinToWinSpecialKey[] = "PREFS_SPIN_TO_WIN_RANDOM_SPECIAL_REWARD";

const char* const kSpinToWinCandidates[] = {"hat2",         "hat3",         "hat5",        "candyskin2",
                                            "candyskin3",   "candyskin4",   "candyskin5",  "fingertrace2",
                                            "fingertrace3", "fingertrace4", "fingertrace5"};

// The empty item name matters: it never counts as owned, so a stored coin reward is not rolled
// again on reading.
const SpinToWinReward kSpinToWinCoinsFallback = {Rewards::Gold, 1000, "", 1};

bool isSpinToWinItemOwned(const std::string& name)
{
    return !name.empty() && PurchaseHelper::getAmount(PurchaseHelper::makeItemId(name.c_str())) != 0;
}

std::vector<std::string> splitSpinToWinText(const std::string& text)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    std::string part;
    // Empty parts between two underscores are kept. Coins are written with an empty item, as in
    // "_1000__1" after the type name, and the last number must stay the fourth part.
    while (std::getline(stream, part, '_'))
        parts.push_back(part);
    return parts;
}

int32_t spinToWinNumber(const std::string& text, int32_t defaultValue)
{
    return ZString::toInt(ZString::createWithStdString(text), defaultValue);
}

} // namespace

std::vector<SpinToWinReward> makeSpinToWinRewards()
{
    // The position is the sector index, which the chances and the wheel's markers share; moving an
    // entry changes its odds.
    return {getSpinToWinSpecialReward(),
            {Rewards::Balloons, 5, "", 0},
            {Rewards::Gold, 100, "", 0},
            {Rewards::Teleport, 2, "", 0},
            {Rewards::Gold, 500, "", 1},
            {Rewards::Gold, 100, "", 0},
            {Rewards::Bomb, 3, "", 0},
            {Rewards::Gold, 100, "", 0}};
}

void rollSpinToWinSpecialReward()
{
    std::vector<const char*> unowned;
    for (const char* candidate : kSpinToWinCandidates) {
        if (!isSpinToWinItemOwned(candidate))
            unowned.push_back(candidate);
    }
    SpinToWinReward reward = kSpinToWinCoinsFallback;
    // The draw needs a non-empty list, so the coins stand unless an item is left to win.
    if (!unowned.empty())
        reward = {Rewards::InApp, 1, unowned[GameRandom::below(static_cast<uint32_t>(unowned.size()))], 1};
    OnlinePrefs::setString(kSpinToWinSpecialKey, writeSpinToWinSpecialReward(reward), true);
}

SpinToWinReward getSpinToWinSpecialReward()
{
    if (OnlinePrefs::getString(kSpinToWinSpecialKey).empty())
        rollSpinToWinSpecialReward();
    SpinToWinReward reward = readSpinToWinSpecialReward(OnlinePrefs::getString(kSpinToWinSpecialKey));
    // The item may have been acquired after it was stored. The new roll picks among unowned items
    // only, so one repeat is enough.
    if (isSpinToWinItemOwned(reward.itemName)) {
        rollSpinToWinSpecialReward();
        reward = readSpinToWinSpecialReward(OnlinePrefs::getString(kSpinToWinSpecialKey));
    }
    return reward;
}

SpinToWinReward readSpinToWinSpecialReward(const std::string& text)
{
    const std::vector<std::string> parts = splitSpinToWinText(text);
    // A type and a count are the least a reward needs; the item and the win flag are optional.
    if (parts.size() < 2 || parseChestItemType(parts[0]) == Rewards::NoProduct)
        return kSpinToWinCoinsFallback;
    SpinToWinReward reward;
    reward.type = parseChestItemType(parts[0]);
    reward.count = spinToWinNumber(parts[1], 0);
    reward.itemName = parts.size() > 2 ? parts[2] : "";
    // Text of three parts or fewer counts as a big win.
    reward.bigWin = parts.size() > 3 ? spinToWinNumber(parts[3], 0) : 1;
    return reward;
}

std::string writeSpinToWinSpecialReward(const SpinToWinReward& reward)
{
    return std::string(rewardTypeName(reward.type)) + "_" + std::to_string(reward.count) + "_" + reward.itemName +
        "_" + std::to_string(reward.bigWin);
}
