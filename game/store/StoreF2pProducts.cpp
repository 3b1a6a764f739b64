/*
 * Works out texts, counts and bonuses for the catalogue's products and reads the reward of the
 * running sponsorship. Hint bonuses depend on hintUnitPrice, which a data provider sets while it
 * is built, so they stay at 0 until then. Sponsorship products keep no state of their own: reward
 * and id are asked of SponsorshipManager on each call, and the bought flag lives in the
 * preferences.
 */
#include "game/store/StoreF2pProducts.h"

#include "game/banners/SponsorshipManager.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

double hintUnitPrice = 0.0;

std::string localizedStoreText(const StoreTexts& texts)
{
    std::string locale;
    if (Preferences* preferences = Preferences::instance) {
        if (ZString* stored = preferences->getStringForKey(ZString::createWithUtf8("PREFS_LOCALE"), nullptr))
            locale = stored->getUtf8String();
    }
    // With "fr" stored and only "de" and "en" texts present, the "en" text is returned.
    for (const std::string& language : {locale, std::string("en")}) {
        const auto found = texts.find(language);
        if (found != texts.end())
            return found->second;
    }
    return {};
}

// Converting a double beyond the integer range is undefined behaviour, so the value is capped
// before the cast.
int32_t storeBonusOf(double bonus)
{
    return static_cast<int32_t>(std::min(bonus, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

void StoreF2pPowerupProduct::setCost(int32_t newCost)
{
    if (newCost != -1)
        fields.cost = newCost;
}

int32_t StoreF2pPowerupProduct::getBonusCount() const
{
    if (fields.action.find("hint") == std::string::npos)
        return bonusCount;
    // Worked out on each call, so a sale changes the bonus as it starts or ends: at a unit price
    // of 10, 50 hints for 400 coins give 10, and for 300 during a sale give 20.
    const double bonus = getActualCount() - getActualCost() / hintUnitPrice;
    // a zero unit price gives infinities and NaN: no bonus then
    if (!(bonus >= 1.0) || !std::isfinite(bonus))
        return 0;
    return storeBonusOf(bonus);
}

namespace {

ZString* sponsorshipBoughtKey(int32_t id)
{
    return ZString::format("SALE_UNIQUE_ID_%1_BOUGHT", id);
}

} // namespace

SponsorshipReward parseSponsorshipReward(const std::string& text)
{
    struct Keyword {
        const char* word = nullptr;
        int32_t kind = 0;
    };
    const Keyword keywords[] = {{"balloons", 2}, {"bombs", 5}, {"teleports", 3}, {"hints", 4}};
    SponsorshipReward reward;
    size_t earliest = std::string::npos;
    for (const Keyword& keyword : keywords) {
        const size_t at = text.find(keyword.word);
        // A word that is not found yields npos, the largest size_t, and so never wins; "bombs:2
        // hints:3" picks bombs although hints is also present.
        if (at < earliest) {
            earliest = at;
            reward.kind = keyword.kind;
            reward.itemName = keyword.word;
        }
    }
    if (earliest == std::string::npos)
        return reward;
    // the character right after the word is a separator and always skipped
    const size_t digits = earliest + reward.itemName.size() + 1;
    if (digits >= text.size())
        return reward;
    errno = 0;
    const long count = std::strtol(text.c_str() + digits, nullptr, 10);
    // long can be wider than 32 bits, so the range is checked before the cast. For "hints:3" the
    // digits start at 6 and the count is 3.
    const bool inRange = errno == 0 && count >= std::numeric_limits<int32_t>::min() && count <= std::numeric_limits<int32_t>::max();
    reward.count = inRange ? static_cast<int32_t>(count) : 0;
    return reward;
}

SponsorshipReward StoreF2pSponsorshipProduct::getReward() const
{
    const std::optional<std::string> info = SponsorshipManager::instance()->additionalInfo();
    return info ? parseSponsorshipReward(*info) : SponsorshipReward{};
}

int32_t StoreF2pSponsorshipProduct::getId() const
{
    const auto& sponsorship = SponsorshipManager::instance()->currentSponsorship();
    return sponsorship ? sponsorship->id : 0;
}

void StoreF2pSponsorshipProduct::markBought()
{
    if (Preferences* preferences = Preferences::instance)
        preferences->setBooleanForKey(true, sponsorshipBoughtKey(getId()), false);
}

// Without preferences the offer counts as not bought. The count check also turns away a zero or
// negative number in the text.
bool StoreF2pSponsorshipProduct::isAvailable() const
{
    const SponsorshipReward reward = getReward();
    Preferences* preferences = Preferences::instance;
    const bool bought = preferences && preferences->getBooleanForKey(sponsorshipBoughtKey(getId()), false);
    return reward.kind != 0 && reward.count >= 1 && !bought;
}
