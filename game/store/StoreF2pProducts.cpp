#include "game/store/StoreF2pProducts.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <cmath>
#include <limits>

double hintUnitPrice = 0.0;

std::string localizedStoreText(const StoreTexts& texts)
{
    std::string locale;
    if (Preferences* preferences = Preferences::instance) {
        if (ZString* stored = preferences->getStringForKey(ZString::createWithUtf8("PREFS_LOCALE"), nullptr))
            locale = stored->getUtf8String();
    }
    for (const std::string& language : {locale, std::string("en")}) {
        const auto found = texts.find(language);
        if (found != texts.end())
            return found->second;
    }
    return {};
}

int32_t storeBonusOf(double bonus)
{
    return static_cast<int32_t>(std::min(bonus, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

void StoreF2pPowerupProduct::setCost(int32_t newCost)
{
    if (newCost != -1)
        cost = newCost;
}

int32_t StoreF2pPowerupProduct::getBonusCount() const
{
    if (action.find("hint") == std::string::npos)
        return bonusCount;
    const double bonus = getActualCount() - getActualCost() / hintUnitPrice;
    // a zero unit price gives infinities and NaN: no bonus then
    if (!(bonus >= 1.0) || !std::isfinite(bonus))
        return 0;
    return storeBonusOf(bonus);
}
