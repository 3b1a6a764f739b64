/*
 * Fills the debug menu's "Cross-promo Limits" page with live readings of interstitial counts,
 * their limits and the afterload gate, plus a button that resets the limits. The page must already
 * exist under "Ads"; otherwise nothing is added. Labels and button hold callbacks, not values, so
 * each reading asks the services again. Those callbacks keep only a weak reference to the services
 * and fall back to defaults once these are gone.
 */
#include "game/ads/CrossPromoLimitsPage.h"

#include "game/ads/InterstitialAdLogic.h"
#include "game/devtools/Menu.h"
#include "nxkit/bms/GameParameter.h"
#include "nxkit/bms/IConfiguration.h"
#include "nxkit/bms/IInterstitialManager.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/StringFormatter.h"

#include <climits>
#include <string>

namespace mok2 {

namespace {

using NX3::Bms::GameParameter;
using NX3::Bms::IInterstitialManager;

/// One "shown / limit" line: the manager's count and the feeder's limit.
struct LimitRow {
    const char* format = nullptr;
    // A pointer to the counting method, so one callback body serves every period.
    int32_t (IInterstitialManager::*shown)();
    GameParameter limit;
    // Shown when there is no configuration, and passed to the parameter lookup as its default.
    int32_t defaultLimit = 0;
};

// INT_MAX stands for no practical limit and is printed as the number. Without services the first
// row reads "per session: 0/2" and the weekly one "per week: 0/2147483647".
const LimitRow kLimitRows[] = {
    {"per session: %1/%2", &IInterstitialManager::shownThisSession, GameParameter::InterstitialsMaxPerSession, 2},
    {"per day: %1/%2", &IInterstitialManager::shownThisDay, GameParameter::InterstitialsMaxPerDay, 4},
    {"per week: %1/%2", &IInterstitialManager::shownThisWeek, GameParameter::InterstitialsMaxPerWeek, INT_MAX},
    {"per month: %1/%2", &IInterstitialManager::shownThisMonth, GameParameter::InterstitialsMaxPerMonth, INT_MAX},
    {"in a lifetime: %1/%2", &IInterstitialManager::shownInLifetime, GameParameter::InterstitialsMaxLifetime,
        INT_MAX},
};

} // namespace

// The gate is copied into two labels and called at each reading, so it must not be empty, and the
// object it returns must live as long as the page can be read.
void addCrossPromoLimitsPage(const std::shared_ptr<NX3::Services>& services,
    std::function<InterstitialAdLogic&()> gate)
{
    // Each lookup passes a null on to the next, so one check covers a missing menu, section or
    // page.
    const auto menu = services->get<mok::debugmenu::Menu>();
    const auto ads = menu ? menu->getRoot()->findSection("Ads") : nullptr;
    const auto page = ads ? ads->findSection("Cross-promo Limits") : nullptr;
    if (!page)
        return;
    // the services are looked up at each reading: the page outlives none of them
    const std::weak_ptr<NX3::Services> weak = services;
    for (const LimitRow& row : kLimitRows) {
        // The row is copied into the callback; the locked owner keeps the services alive only for
        // the length of one reading.
        page->addStatusLabel({[weak, row] {
            const auto owner = weak.lock();
            const auto manager = owner ? owner->get<IInterstitialManager>() : nullptr;
            const auto configuration = owner ? owner->get<NX3::Bms::IConfiguration>() : nullptr;
            const int32_t shown = manager ? ((*manager).*row.shown)() : 0;
            const int32_t limit =
                configuration ? NX3::Bms::bmsGameParameterInt(*configuration, row.limit, row.defaultLimit)
                              : row.defaultLimit;
            return NX3::formatString(row.format, shown, limit);
        }});
    }
    page->addStatusLabel(
        {[gate] { return NX3::formatString("afterload sessions left: %1", gate().sessionsLeft()); }});
    page->addStatusLabel(
        {[gate] { return NX3::formatString("afterload seconds left: %1", gate().secondsLeft()); }});
    page->addStatusLabel({[weak] {
        const auto owner = weak.lock();
        const auto configuration = owner ? owner->get<NX3::Bms::IConfiguration>() : nullptr;
        // With no configuration the label says "true", the same default the parameter lookup is
        // given.
        const bool allowed = !configuration
            || NX3::Bms::bmsGameParameterBool(*configuration, GameParameter::ShowOfflineCrossPromo, true);
        return NX3::formatString("allow offline: %1", allowed ? "true" : "false");
    }});
    // Does nothing once the services or the manager are gone. The labels need no refresh from
    // here, since they query the manager at their next reading.
    page->addButton({"Reset Limits", [weak] {
        const auto owner = weak.lock();
        if (const auto manager = owner ? owner->get<IInterstitialManager>() : nullptr)
            manager->resetLimits();
    }});
}

} // namespace mok2
