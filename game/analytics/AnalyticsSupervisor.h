#pragma once

#include "game/analytics/AnalyticsEvent.h"
#include "game/shell/GameProgress.h"
#include "game/shell/GameReports.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/HasSubscriptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ZDictionary;
class ZString;

namespace Events {
struct SessionStart;
struct SessionFinish;
struct CoinsGained;
struct CoinsSpent;
struct CoinsLack;
} // namespace Events

namespace NX3 {
class IKeyValueStorage;
class Services;
} // namespace NX3

/// "Sponsorship": the sponsorship impressions and presses, and the consumer that takes them.
extern const NX3::AnalyticsCategory sponsorshipAnalyticsCategory;
/// "None": the category of the session-analytics consumer, which no report uses.
extern const NX3::AnalyticsCategory noneAnalyticsCategory;

/// A 32-bit count kept in the key-value storage, so it survives restarts.
struct StoredCounter {
    std::shared_ptr<NX3::IKeyValueStorage> storage;
    std::string key;

    /// 0 when missing, or without a storage.
    int32_t get() const;
    void set(int32_t value) const;
};

/// What the ad reports read of an ad's context.
struct AdFacts {
    int32_t kind = 0; ///< the ad kind code
    int32_t location = 0;
    int32_t reason = 0;
    bool rewarded = false;
    std::string bannerId;
    int32_t source = 0; ///< 0 ad network, 1 cross-promotion, 2 sponsorship, 3 other promotional banner
};

/// The product's analytics hub: turns game events into reports and sends them,
/// and every other report of the product, into the delayed-analytics manager.
/// Main thread only.
class AnalyticsSupervisor : public NX3::HasSubscriptions<AnalyticsSupervisor> {
public:
    /// The process-wide supervisor over the process-wide services, made and subscribed on first use.
    static AnalyticsSupervisor* instance();
    /// Drops the supervisor, so the next use subscribes over the services of that time.
    static void reset();

    /// Hears nothing until init.
    explicit AnalyticsSupervisor(const std::shared_ptr<NX3::Services>& services);
    /// Subscribes the handlers on the services' event bus; called once. Returns the supervisor.
    AnalyticsSupervisor* init();
    /// Takes its provider back from the analytics manager.
    ~AnalyticsSupervisor();

    /// Installs the user-properties provider on the analytics manager.
    void setup();

    /// Queues a dictionary report; `filler` runs at once and puts its values in.
    void sendAnalyticsEvent(ZString* const& name, const std::function<void(ZDictionary*)>& filler = {});
    void sendAnalyticsEventWithParams(NX3::AnalyticsEvent&& event, NX3::AnalyticsCategory category);
    /// "type", "location", "reason", then "pack" and "level" once a level was ever
    /// started, "rewarded" for a video (counting it), "banner_id" when there is one.
    NX3::AnalyticsEvent makeAdAnalyticsEvent(const std::string& name, const AdFacts& ad);

    /// The 41 user properties, each for every category.
    NX3::CategorizedParameters userProperties();

    // The reports, one per game event. Those whose events are posted are subscribed;
    // the others are called directly by their owners.
    void onAdWatched(const AdFacts& ad);
    void onAdPressed(const AdFacts& ad);
    void onSessionStart(const Events::SessionStart& session);
    void onSessionFinish(const Events::SessionFinish& session);
    /// A level starts: counts it, and its end reports no earlier win.
    void onLevelStarted();
    /// A level is won: its end reports the win's score and coins.
    void onLevelWon(const Events::Game::LevelOutcome& won);
    /// A level ends with `outcome`; reads the game state of that level and the win it had, if any.
    void onLevelCompleted(int32_t outcome, int32_t startReason, int32_t ropesCut);
    /// "MAP_GATES_OPENED": a gate's number, how it opened ("money", "medal", "timer", "ad", "progress") and
    /// whether it stands on the main line or a side branch ("main", "side"); "currency_hard_spent" carries the coins
    /// paid when `coinsSpent` is not negative.
    void onGatesOpened(int32_t gateNumber, const std::string& method, const std::string& type, int32_t coinsSpent = -1);
    /// `reason` 0 coins, 1 rewarded video, 2 time (not reported).
    void onEnergyAdded(int32_t added, int32_t poolSize, int32_t reason);
    void onFacebookConnected(const std::string& source);
    void onCoinsGained(const Events::CoinsGained& gained);
    void onCoinsSpent(const Events::CoinsSpent& spent);
    void onCoinsLack(const Events::CoinsLack& lack);
    void onBoostersGained(int32_t type, int32_t amount, int32_t reason);
    void onBoostersSpent(int32_t type, LevelRef level, int32_t gameMode);
    void onBoostersLack(int32_t type, LevelRef level, int32_t gameMode);
    /// `kind` 0 coin pack, 1 royal bundle, 2 personal offer, 3 any other.
    void onInAppPurchaseContentProvided(const std::string& productId, int32_t kind);
    /// A product a restore gave back: no purchase, so no price.
    void onInAppPurchaseRestored(const std::string& productId, int32_t kind);
    void onSponsorshipShown(int32_t place, int32_t bannerId);
    void onSponsorshipPressed(int32_t place, int32_t bannerId);
    /// A hat was shown on the character: an impression of the sponsorship's hat, when one runs.
    void onHatShown();
    void onProgressRestored();

    StoredCounter levelsStartedInSession;
    StoredCounter levelsStartedTotal;
    /// The wall clock of the user properties' calendar day; tests replace it.
    NX3::SystemClock clock = NX3::systemSeconds;

private:
    void sendSponsorshipReport(const std::string& name, const std::string& type, const std::string& bannerId,
        NX3::AnalyticsCategory category);
    void sendCoinsReport(const std::string& name, int32_t amount, const std::string& reason, int32_t coinKind);
    void sendBoostersReport(const std::string& name, int32_t type, LevelRef level, int32_t gameMode);

    std::shared_ptr<NX3::Services> services;
    bool providerInstalled = false;
    /// The current level's win; all zeros before one.
    Events::Game::LevelOutcome levelWon;
};
