#pragma once

#include "nxkit/bms/IInterstitialManager.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/HasServices.h"
#include "nxkit/core/StorageKey.h"
#include "nxkit/core/Subscription.h"

#include <optional>
#include <random>
#include <vector>

namespace NX3::Bms {

/// Picks the interstitial for a location: the eligible banners rotate through
/// their weight levels, highest first, and one of the banners of the chosen
/// weight is drawn at random. Counts showings per session, day, week, month and
/// lifetime in the key-value storage and answers the cache's requests.
class HalvoInterstitialManager : public IInterstitialManager, public HasServices {
public:
    /// The clock gives the period timestamps and, without a seed, seeds the random pick.
    explicit HalvoInterstitialManager(std::shared_ptr<Services> services, SystemClock clock = systemSeconds,
        std::optional<uint32_t> seed = std::nullopt);

    std::shared_ptr<IInterstitial> createInterstitial(InterstitialLocation location) override;
    void setUiDelegateFactory(const std::shared_ptr<IStaticInterstitialUiDelegateFactory>& factory) override;
    void markShown(IInterstitial& interstitial) override;
    void resetLimits() override;
    int32_t shownThisSession() override;
    int32_t shownThisDay() override;
    int32_t shownThisWeek() override;
    int32_t shownThisMonth() override;
    int32_t shownInLifetime() override;

private:
    /// A counter restarted at most once per period, measured from its restart.
    struct Period {
        StorageKey counter;
        StorageKey start;
        int64_t seconds = 0;
    };

    void resetExpiredPeriods();
    bool isCapReached();
    bool isEligible(const BannerData& banner);
    int32_t chooseWeight(const std::vector<std::shared_ptr<BannerData>>& banners, InterstitialLocation location);
    const std::shared_ptr<BannerData>& pickRandom(const std::vector<std::shared_ptr<BannerData>>& banners);
    std::shared_ptr<IInterstitial> makeInterstitial(const std::shared_ptr<BannerData>& banner, InterstitialLocation location);
    std::string lastWeightKey(InterstitialLocation location) const;
    int32_t read(const StorageKey& key);

    /// Also holds the last shown weight of each location.
    std::shared_ptr<IKeyValueStorage> m_storage;
    SystemClock m_clock;
    std::optional<uint32_t> m_seed;
    std::optional<std::mt19937> m_random;
    std::weak_ptr<IStaticInterstitialUiDelegateFactory> m_uiDelegateFactory;
    int32_t m_shownThisSessionCount = 0;
    Period m_day;
    Period m_week;
    Period m_month;
    StorageKey m_lifetime;
    int32_t m_maxPerSession = 0;
    int32_t m_maxPerDay = 0;
    int32_t m_maxPerWeek = 0;
    int32_t m_maxPerMonth = 0;
    int32_t m_maxLifetime = 0;
    Subscription m_sessionStarted;
    Subscription m_configurationUpdated;
    Subscription m_cacheRequest;
};

} // namespace NX3::Bms
