/*
 * Offers extra hints after a run of lost attempts, within a daily limit. The rule is copied at
 * construction, while the counters are read from the preferences at each question. Popup events
 * arrive over the event bus: each is sent on to analytics, and the shown one also raises the day's
 * count.
 */
#include "game/economy/ExtraHintsLogic.h"

#include "game/shell/EconomyEvents.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/SaturatingAdd.h"
#include "nxkit/core/ZString.h"

#include <ctime>
#include <utility>

namespace {

ZString* key(const char* name)
{
    return ZString::createWithUtf8(name);
}

} // namespace

ExtraHintsLogic::ExtraHintsLogic(const ExtraHintsRule& newRule, AnalyticsSender sender)
    : rule(newRule)
    , sendAnalytics(std::move(sender))
{
    const std::shared_ptr<NX3::EventBus> bus = NX3::getEventBus();
    shown = bus->subscribeVoid<Events::Game::ExtraHintsPopupShown>(
        [this](const Events::Game::ExtraHintsPopupShown&) { onPopupShown(); });
    pressed = bus->subscribeVoid<Events::Game::ExtraHintsPopupPressed>(
        [this](const Events::Game::ExtraHintsPopupPressed&) { send("FREEHINT_POPUP_PRESSED"); });
    gained = bus->subscribeVoid<Events::Game::ExtraHintsHintGained>(
        [this](const Events::Game::ExtraHintsHintGained&) { send("FREEHINT_HINT_GET"); });
}

void ExtraHintsLogic::send(const char* name) const
{
    if (sendAnalytics)
        sendAnalytics(key(name), rule.type);
}

int32_t ExtraHintsLogic::getAvailableHint() const
{
    // A rule of type 0 asks for no offer, so the counters are not read.
    if (rule.type <= 0)
        return 0;
    if (readPrefsInt(key("PREFS_LOSE_SEQUENCE_COUNTER")) < rule.attemptCount)
        return 0;
    return getShownToday() < rule.maxPerDay ? rule.type : 0;
}

int32_t ExtraHintsLogic::getShownToday() const
{
    // a count kept for another day is stale: the day's count starts at local midnight
    if (readPrefsInt(key("PREFS_EXTRA_HINTS_DAY")) != localDay())
        return 0;
    return readPrefsInt(key("PREFS_EXTRA_HINTS_SHOWN"));
}

int32_t ExtraHintsLogic::localDay()
{
    const double seconds = clock ? clock() : NX3::systemSeconds();
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    // Packs the day into one comparable number: tm_year 130, tm_mon 2 and tm_mday 5 give 20300305.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

void ExtraHintsLogic::onPopupShown()
{
    // Take the count before the new day is stored. Otherwise yesterday's 5 would pass for today's
    // and become 6, where the first offer of the day must give 1.
    const int32_t count = saturatingAdd(getShownToday(), 1);
    writePrefsInt(key("PREFS_EXTRA_HINTS_DAY"), localDay());
    writePrefsInt(key("PREFS_EXTRA_HINTS_SHOWN"), count, true);
    send("FREEHINT_POPUP_SHOWN");
}
