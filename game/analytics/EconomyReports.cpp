/*
 * Turns energy, social, coin, booster and purchase happenings into analytics reports. A handler
 * picks the event name, has numeric codes translated into texts and passes the finished event to
 * sendAnalyticsEventWithParams; the energy report instead fills a ZDictionary through
 * sendAnalyticsEvent. Coin gains and spends share sendCoinsReport, and booster spends and lacks
 * share sendBoostersReport, so a change in either helper alters two reports. Events are moved away
 * on sending, so parameters have to be set before that.
 */
#include "game/analytics/AnalyticsEventNames.h"
#include "game/analytics/AnalyticsNames.h"
#include "game/analytics/AnalyticsSources.h"
#include "game/analytics/AnalyticsSupervisor.h"
#include "game/shell/CoinsEvents.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

using namespace mok2::analytics;

// The unsigned comparison lets just reasons 0 and 1 through: 2 is dropped, and so is -1, which
// becomes 4294967295.
void AnalyticsSupervisor::onEnergyAdded(int32_t added, int32_t poolSize, int32_t reason)
{
    // refills by time are not reported
    if (static_cast<uint32_t>(reason) > 1)
        return;
    // The callback captures locals by reference, so it has to run before this method returns.
    sendAnalyticsEvent(ENERGY_ENERGY_RESTORED, [&](ZDictionary* parameters) {
        parameters->setObjectForKey(ZString::createWithUtf8(reason == 0 ? "coins" : "ad"), ZString::createWithUtf8("reason"));
        // the pool always had room when energy was added, so poolSize is above 0
        const float share = static_cast<float>(added) / static_cast<float>(poolSize);
        // The amount is the share of the pool, not the number of units: 1 added to a pool of 5
        // gives 0.2. Both operands are made float first, as an integer division would give 0 here.
        parameters->setObjectForKey(ZString::createWithStdString(formatTwoDecimals(share)), ZString::createWithUtf8("amount"));
    });
}

void AnalyticsSupervisor::onFacebookConnected(const std::string& source)
{
    NX3::AnalyticsEvent event;
    event.name = SOCIAL_FACEBOOK_CONNECTED;
    event.setParameter("from", source, NX3::defaultAnalyticsCategory);
    sendAnalyticsEventWithParams(std::move(event), NX3::defaultAnalyticsCategory);
}

void AnalyticsSupervisor::onCoinsGained(const Events::CoinsGained& gained)
{
    sendCoinsReport(CURRENCY_HARD_GAINED, gained.amount, coinsGainReasonName(gained.gainReason), gained.coinKind);
}

void AnalyticsSupervisor::onCoinsSpent(const Events::CoinsSpent& spent)
{
    // The counter fills the coin-kind argument: 0 is reported as "free", any other value as
    // "paid".
    sendCoinsReport(CURRENCY_HARD_SPENT, spent.amount, coinsSpendItemName(spent.spendItem), spent.counter);
}

// Builds the common form of the gain and spend reports. The amount stays a number, while reason
// and type go out as texts.
void AnalyticsSupervisor::sendCoinsReport(const std::string& name, int32_t amount, const std::string& reason, int32_t coinKind)
{
    const NX3::AnalyticsCategory category = NX3::defaultAnalyticsCategory;
    NX3::AnalyticsEvent event;
    event.name = name;
    event.setParameter("value", static_cast<long long>(amount), category);
    event.setParameter("reason", reason, category);
    event.setParameter("type", std::string(coinKind != 0 ? "paid" : "free"), category);
    sendAnalyticsEventWithParams(std::move(event), category);
}

// A lack has no coin kind, so this report carries no "type" and does not go through
// sendCoinsReport.
void AnalyticsSupervisor::onCoinsLack(const Events::CoinsLack& lack)
{
    const NX3::AnalyticsCategory category = NX3::defaultAnalyticsCategory;
    NX3::AnalyticsEvent event;
    event.name = CURRENCY_HARD_LACK;
    // the full price asked for, not the shortfall
    event.setParameter("value", static_cast<long long>(lack.amount), category);
    event.setParameter("reason", coinsSpendItemName(lack.spendItem), category);
    sendAnalyticsEventWithParams(std::move(event), category);
}

void AnalyticsSupervisor::onBoostersGained(int32_t type, int32_t amount, int32_t reason)
{
    const NX3::AnalyticsCategory category = NX3::defaultAnalyticsCategory;
    NX3::AnalyticsEvent event;
    event.name = BOOSTERS_HARD_GAINED;
    event.setParameter("type", boosterTypeName(type), category);
    event.setParameter("value", static_cast<long long>(amount), category);
    // Booster gains use the same reason names as coin gains, so a new reason code in that table
    // serves both reports.
    event.setParameter("reason", coinsGainReasonName(reason), category);
    sendAnalyticsEventWithParams(std::move(event), category);
}

void AnalyticsSupervisor::onBoostersSpent(int32_t type, LevelRef level, int32_t gameMode)
{
    sendBoostersReport(BOOSTERS_HARD_SPENT, type, level, gameMode);
}

void AnalyticsSupervisor::onBoostersLack(int32_t type, LevelRef level, int32_t gameMode)
{
    sendBoostersReport(BOOSTERS_HARD_LACK, type, level, gameMode);
}

// The spend and lack reports differ in their event name alone. The level is sent as text although
// it is a number, unlike "value".
void AnalyticsSupervisor::sendBoostersReport(const std::string& name, int32_t type, LevelRef level, int32_t gameMode)
{
    const NX3::AnalyticsCategory category = NX3::defaultAnalyticsCategory;
    NX3::AnalyticsEvent event;
    event.name = name;
    event.setParameter("type", boosterTypeName(type), category);
    // one event per spending call, which carries no amount
    event.setParameter("value", 1LL, category);
    event.setParameter("level", std::to_string(getLevelNumber(level)), category);
    event.setParameter("mode", gameModeText(gameMode), category);
    sendAnalyticsEventWithParams(std::move(event), category);
}

void AnalyticsSupervisor::onInAppPurchaseContentProvided(const std::string& productId, int32_t kind)
{
    // The sources are optional hooks, so each is tested before it is called; calling an empty one
    // would throw.
    const AnalyticsSources& sources = analyticsSources();
    // always the catalogue's default price, never the store's local one
    const std::string priceText = sources.defaultPriceText ? sources.defaultPriceText(productId) : std::string();
    // Just state 1 counts as featured. Any other state, or no hook for it, reports false.
    const bool featured = sources.storePromotionState && sources.storePromotionState(productId) == 1;
    const NX3::AnalyticsCategory category = NX3::defaultAnalyticsCategory;
    NX3::AnalyticsEvent event;
    event.name = SHOP_PURCHASE_ADDED;
    // The catalogue's text is turned into a number and formatted again, so the reported price has
    // one form whatever the text looked like.
    event.setParameter("price", formatTwoDecimals(priceValue(priceText)), category);
    event.setParameter("pack_id", productId, category);
    event.setParameter("type", productKindName(kind), category);
    event.setParameter("featured_iap", featured, category);
    sendAnalyticsEventWithParams(std::move(event), category);
}

// A restore reports the product and its kind only; no price or promotion state is looked up.
void AnalyticsSupervisor::onInAppPurchaseRestored(const std::string& productId, int32_t kind)
{
    const NX3::AnalyticsCategory category = NX3::defaultAnalyticsCategory;
    NX3::AnalyticsEvent event;
    event.name = SHOP_PURCHASE_RESTORED;
    event.setParameter("pack_id", productId, category);
    event.setParameter("type", productKindName(kind), category);
    sendAnalyticsEventWithParams(std::move(event), category);
}
