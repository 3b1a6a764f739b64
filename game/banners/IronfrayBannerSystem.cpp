/*
 * Decides whether the sibling game's promotion may be offered, by weighing limits from the
 * feeder's configuration against counters of wins and impressions. The event handlers set up in
 * `init` move the counters, `cacheWithXMLNode` replaces the link and the limits together, and
 * `isAvailableNow` compares the two sides. The session counter is a member; the won, daily and
 * lifetime counters and the start of the daily window live in preferences, so they don't depend on
 * this object.
 */
#include "game/banners/IronfrayBannerSystem.h"

#include "game/banners/BannerFiles.h"
#include "game/banners/BannerPlayerFacts.h"
#include "game/shell/GameEvents.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

#include <cmath>

namespace {

const char kWonSinceKey[] = "PREFS_LEVELS_WON_SINCE_LAST_IFRAY_CROSS_PROMO";
const char kWindowStartKey[] = "PREFS_IFRAY_CROSS_PROMO_TIMESTAMP_OF_PREVIOUS_DAY";
const char kShownTodayKey[] = "PREFS_IFRAY_CROSS_PROMO_TIMES_SHOWN_THIS_DAY";
const char kShownEverKey[] = "PREFS_IFRAY_CROSS_PROMO_TIMES_SHOWN_LIFE_TIME";
constexpr double kWindowSeconds = 86400.0;

void addToPref(const char* prefKey, int32_t amount)
{
    setBannerPrefInt(prefKey, bannerPrefInt(prefKey, 0) + amount);
}

} // namespace

IronfrayBannerSystem* IronfrayBannerSystem::instance()
{
    static IronfrayBannerSystem* system = (new IronfrayBannerSystem())->init();
    return system;
}

// Asking creates the instance when there is none yet, which also starts the event counting.
bool IronfrayBannerSystem::isCrossPromoAvailable()
{
    return instance()->isAvailableNow();
}

// The handlers that count impressions and reset the session capture `this`, so the subscriptions
// end before the object goes away.
void IronfrayBannerSystem::dealloc()
{
    levelCompleted.unsubscribe();
    sessionStart.unsubscribe();
    promoShown.unsubscribe();
    buttonShown.unsubscribe();
    setUrl(nullptr);
    BaseBannerSystem::dealloc();
}

IronfrayBannerSystem* IronfrayBannerSystem::init()
{
    return init(NX3::systemSeconds);
}

// The clock must return seconds, because the daily window is measured in them. Without an event
// bus the object is still returned and can be configured, but no event moves its counters.
IronfrayBannerSystem* IronfrayBannerSystem::init(NX3::SystemClock clock)
{
    if (!initWithId(4, 8))
        return nullptr;
    now = std::move(clock);
    const std::shared_ptr<NX3::EventBus> bus = NX3::getEventBus();
    if (!bus)
        return this;
    levelCompleted = bus->subscribeVoid<Events::Game::LevelCompleted>([](const Events::Game::LevelCompleted& level) {
        // Result 0 is the one counted as a win; other results leave the counter alone.
        if (level.result == 0)
            addToPref(kWonSinceKey, 1);
    });
    sessionStart = bus->subscribeVoid<Events::SessionStart>([this](const Events::SessionStart&) {
        impressionsThisSession = 0;
    });
    promoShown = bus->subscribeVoid<Events::IronfrayCrossPromoShown>([this](const Events::IronfrayCrossPromoShown& shown) {
        // Closing a promotion that had been seen before is no new impression. The button handler
        // below has no such test and counts each showing.
        if (shown.firstTime)
            recordImpression();
    });
    buttonShown = bus->subscribeVoid<Events::IronfrayCrossPromoButtonShown>(
        [this](const Events::IronfrayCrossPromoButtonShown&) { recordImpression(); });
    return this;
}

void IronfrayBannerSystem::setUrl(ZString* link)
{
    // The new string is retained before the old one is released, so passing the string already
    // held cannot free it in between.
    if (link)
        link->retain();
    if (url)
        url->release();
    url = link;
}

void IronfrayBannerSystem::recordImpression()
{
    addToPref(kShownTodayKey, 1);
    addToPref(kShownEverKey, 1);
    // Wins are counted from the latest impression, so each impression starts the wait for
    // `levelsBetweenImpressions` afresh.
    setBannerPrefInt(kWonSinceKey, 0);
    ++impressionsThisSession;
}

// Goes back to the built-in limits and to "not available". The impression counters stay, so a new
// configuration doesn't give the player a fresh allowance.
void IronfrayBannerSystem::resetConfiguration()
{
    setUrl(nullptr);
    available = false;
    bannerId = 0;
    requiredLevels = 3;
    levelsBetweenImpressions = 5;
    maxImpressionsPerSession = 1;
    maxImpressionsPerDay = 2;
    maxImpressionsPerLifetime = 1000;
}

void IronfrayBannerSystem::cacheWithXMLNode(XMLNode* root)
{
    // A null root keeps the previous configuration, whereas a root without a matching banner
    // leaves the promotion unavailable.
    if (!root)
        return;
    resetConfiguration();
    const struct {
        const char* name = nullptr;
        int32_t* field = nullptr;
    } parameters[] = {
        {"bms_game_parameter_ironfray_required_levels", &requiredLevels},
        {"bms_game_parameter_ironfray_levels_between_impressions", &levelsBetweenImpressions},
        {"bms_game_parameter_ironfray_max_impressions_per_session", &maxImpressionsPerSession},
        {"bms_game_parameter_ironfray_max_impressions_per_day", &maxImpressionsPerDay},
        {"bms_game_parameter_ironfray_max_impressions_per_lifetime", &maxImpressionsPerLifetime},
    };
    for (const auto& parameter : parameters) {
        XMLNode* element = root->findChild(ZString::createWithCString(parameter.name), true);
        // A missing or empty element keeps the default that `resetConfiguration` has just set.
        if (element && element->text && !element->text->isEmpty())
            *parameter.field = element->text->intValue();
    }
    ZArray<XMLNode>* children = root->getChildren();
    for (int32_t i = 0; children && i < children->count(); ++i) {
        XMLNode* node = children->objectAtIndex(i);
        ZString* type = node->getAttribute(ZString::createWithCString("type"), nullptr);
        ZString* code = node->getAttribute(ZString::createWithCString("code"), nullptr);
        XMLNode* link = node->findChild(ZString::createWithCString("url"), false);
        // A banner counts when it is a "no_media" one with the code "ironfray" and a link that
        // isn't empty. The first match ends the search, and later ones are ignored.
        if (!node->name || node->name->getUtf8String() != "banner" || !type || type->getUtf8String() != "no_media"
            || !code || code->getUtf8String() != "ironfray" || !link || !link->text || link->text->isEmpty())
            continue;
        setUrl(ZString::createCopy(link->text));
        bannerId = node->getIntAttribute(ZString::createWithCString("id"), 0);
        available = true;
        return;
    }
}

bool IronfrayBannerSystem::isAvailableNow()
{
    if (!available)
        return false;
    const double current = now();
    // The window opens when availability is asked for, not when an impression happens. Started at
    // 1000000, it still holds at 1086400 and is replaced at 1086401. The absolute difference also
    // opens a new window when the clock was set back by more than a day; otherwise the old start
    // would lie in the future and block the reset.
    if (std::fabs(current - bannerPrefDouble(kWindowStartKey, 0.0)) > kWindowSeconds) {
        setBannerPrefDouble(kWindowStartKey, current);
        setBannerPrefInt(kShownTodayKey, 0);
    }
    const int32_t wonSince = bannerPrefInt(kWonSinceKey, 0);
    const int32_t today = bannerPrefInt(kShownTodayKey, 0);
    const int32_t lifetime = bannerPrefInt(kShownEverKey, 0);
    if (BannerPlayerFacts::completedLevels() < requiredLevels)
        return false;
    // The very first impression needs no wins since the last one. After it, with the default of 5,
    // four wins refuse and the fifth allows.
    if (lifetime != 0 && wonSince < levelsBetweenImpressions)
        return false;
    // The limits are exclusive: with the default 2 a day, a count of 1 still allows an impression
    // and a count of 2 refuses it. A limit of 0 turns the promotion off.
    return impressionsThisSession < maxImpressionsPerSession && today < maxImpressionsPerDay
        && lifetime < maxImpressionsPerLifetime;
}
