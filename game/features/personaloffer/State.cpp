/*
 * Decides when the running offer's popup is due and keeps the per-offer counts and timestamp
 * behind that decision in the preferences. Events feed it: an interstitial on one of the ad buses
 * sets interstitialShown, and a level restart or a recorded popup clears it. Offer showings and
 * purchases go out as analytics reports that carry the saved showing count. Popup showings and
 * offer showings are counted apart, and only the popup count limits further popups. The flag
 * itself is not saved, so a new State starts without an interstitial.
 */
#include "game/features/personaloffer/State.h"

#include "game/ads/SharedAds.h"
#include "game/features/common/Seconds.h"
#include "game/analytics/AnalyticsSupervisor.h"
#include "game/online/Config.h"
#include "game/online/PersonalOfferEvents.h"
#include "game/online/Product.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameProgress.h"
#include "nxad/InterstitialEvents.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"

#include <cmath>

namespace mok2::personaloffer {

namespace {

// For example, SHOWN_COUNT of "easter" is stored as
// PREFS_MOK2_EXTENSIONS_PERSONAL_OFFER_easter_SHOWN_COUNT. Changing the format would restart the
// saved counts and delays.
std::string key(const char* value, const std::string& offerId)
{
    return "PREFS_MOK2_EXTENSIONS_PERSONAL_OFFER_" + offerId + "_" + value;
}

int64_t readLong(const std::string& name)
{
    return Preferences::instance ? Preferences::instance->getLongLongForKey(ZString::createWithStdString(name), 0) : 0;
}

void writeLong(const std::string& name, int64_t value)
{
    if (Preferences::instance)
        Preferences::instance->setLongLongForKey(value, ZString::createWithStdString(name), false);
}

int32_t readCount(const std::string& name)
{
    return Preferences::instance ? Preferences::instance->getIntForKey(ZString::createWithStdString(name), 0) : 0;
}

// Returns the new count. Without preferences nothing is kept, so each call returns 1.
int32_t incrementCount(const std::string& name)
{
    const int32_t count = readCount(name) + 1;
    if (Preferences::instance)
        Preferences::instance->setIntForKey(count, ZString::createWithStdString(name), false);
    return count;
}

const char* reasonOf(int32_t placement)
{
    if (placement == PlacementShop)
        return "shop";
    // Every placement other than the shop and the map entry is reported as "ads".
    return placement == PlacementMapEntry ? "map_enter" : "ads";
}

void put(ZDictionary* parameters, const char* name, const std::string& value)
{
    parameters->setObjectForKey(ZString::createWithStdString(value), ZString::createWithUtf8(name));
}

void putOffer(ZDictionary* parameters, const std::string& title, int32_t timesShown)
{
    put(parameters, "offer_id", title);
    parameters->setObjectForKey(ZNumber::numberWithInt(timesShown), ZString::createWithUtf8("times_shown"));
    put(parameters, "type", "seasonal");
}

State::Analytics supervisorAnalytics()
{
    return [](ZString* name, const std::function<void(ZDictionary*)>& filler) {
        AnalyticsSupervisor::instance()->sendAnalyticsEvent(name, filler);
    };
}

} // namespace

// Inside the parentheses of the initializers, now and analytics mean the parameters, not the
// members of the same names.
State::State(NX3::SystemClock now, Analytics analytics)
    : now(std::move(now))
    , analytics(analytics ? std::move(analytics) : supervisorAnalytics())
{
    // An interstitial can be announced on more than one bus, so the flag is set from each of them.
    for (NX3::EventBus* bus : SharedAds::interstitialEventBuses()) {
        subscriptions.push_back(bus->subscribeVoid<nxad::events::WillBeShown>(
            [this](const nxad::events::WillBeShown&) { interstitialShown = true; }));
    }
    const auto bus = NX3::getEventBus();
    subscriptions.push_back(bus->subscribeVoid<Events::Game::LevelRestarted>(
        [this](const Events::Game::LevelRestarted&) { interstitialShown = false; }));
    subscriptions.push_back(bus->subscribeVoid<events::PersonalOfferPopupShown>(
        [this](const events::PersonalOfferPopupShown& e) { recordPopupShown(e.offerId); }));
    subscriptions.push_back(bus->subscribeVoid<events::PersonalOfferShown>([this](const events::PersonalOfferShown& e) {
        onOfferShown(e.offer.offerId, e.offer.title, e.placement);
    }));
    subscriptions.push_back(
        bus->subscribeVoid<events::PersonalOfferPurchased>([this](const events::PersonalOfferPurchased& e) {
            // Only read here: a purchase reports how often the offer had been shown and does not
            // count as a showing.
            const int32_t shown = readCount(key("SHOWN_COUNT", e.offer.offerId));
            // The this-> is needed because the constructor's parameter hides the member. The
            // filler refers to locals of this handler, so an Analytics function has to run it
            // before it returns.
            this->analytics(ZString::createWithUtf8("CUSTOM_OFFER_ACCEPTED"),
                            [&](ZDictionary* parameters) { putOffer(parameters, e.offer.title, shown); });
        }));
}

State::~State()
{
    // The handlers hold a bare pointer to this State, so they have to be detached before its
    // members go.
    for (NX3::Subscription& subscription : subscriptions)
        subscription.unsubscribe();
}

int64_t State::seconds() const
{
    // Whole seconds, rounded down: 12.9 gives 12. Stamps and later comparisons both use this
    // value, so they share one unit.
    return static_cast<int64_t>(std::floor(now()));
}

bool State::shouldShowPopup() const
{
    const auto product = currentProduct();
    // The null check comes first because the other two dereference the product.
    if (!product || !isOfferActive(*product) || isOfferPurchased(*product))
        return false;
    const auto config = NX3::Services::instance()->get<Config>();
    const OfferConfig offer = config ? config->getOffer(product->getId()) : OfferConfig();
    // The level minimum applies to the first popup and to later ones alike.
    if (getCompletedLevelsCount() < offer.minWonLevels)
        return false;
    const int32_t popups = readCount(key("POPUP_SHOWN_COUNT", product->getId()));
    // The first popup returns here, so it waits for no interstitial or delay and is not checked
    // against maxPopups.
    if (popups <= 0)
        return true;
    if (!interstitialShown)
        return false;
    // a clock set back before the last popup gives a negative time, which never passes
    const int64_t elapsed = secondsSince(readLong(key("LAST_POPUP_SHOW_TIMESTAMP", product->getId())), seconds());
    // With a delay of 24 hours, a maximum of 3 and the last popup stamped at 1000, the next is due
    // from 87400 on if one or two were shown; after three, none is.
    return elapsed >= hoursToSeconds(offer.delayInHours) && popups < offer.maxPopups;
}

void State::recordPopupShown(const std::string& offerId)
{
    // Uses up the interstitial, so the next popup needs another one as well as the delay.
    interstitialShown = false;
    writeLong(key("LAST_POPUP_SHOW_TIMESTAMP", offerId), seconds());
    incrementCount(key("POPUP_SHOWN_COUNT", offerId));
}

void State::onOfferShown(const std::string& offerId, const std::string& title, int32_t placement)
{
    // Counted before the report, so the first showing is sent with times_shown 1.
    const int32_t shown = incrementCount(key("SHOWN_COUNT", offerId));
    analytics(ZString::createWithUtf8("CUSTOM_OFFER_SHOWN"), [&](ZDictionary* parameters) {
        putOffer(parameters, title, shown);
        put(parameters, "reason", reasonOf(placement));
    });
}

} // namespace mok2::personaloffer
