/*
 * Decides whether an interstitial may be shown at a location and which banner it carries. Bus
 * events drive the state: a cache request hands the displayable banners to the cache, a
 * configuration update loads the caps, and a session start zeroes the session count. Creation then
 * checks the caps, keeps the location's banners that are already on disk, picks a weight level and
 * draws one of its banners. Nothing is counted until markShown, which raises the counters and
 * stores the weight the next choice continues from.
 */
#include "nxkit/bms/HalvoInterstitialManager.h"

#include "nxkit/bms/BmsEvents.h"
#include "nxkit/bms/GameParameter.h"
#include "nxkit/bms/ICache.h"
#include "nxkit/bms/IConfiguration.h"
#include "nxkit/bms/PlayCanvasInterstitial.h"
#include "nxkit/bms/StaticInterstitial.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/IFileSystem.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/SessionEvents.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace NX3::Bms {

namespace {

    // Part of every persisted key; changing it would leave the stored counters and weights behind
    // and start again from 0.
    const char kKeyPrefix[] = "nx3.plugins.bms.default.";
    constexpr int32_t kNoCap = std::numeric_limits<int32_t>::max();

    std::string key(const char* name)
    {
        return kKeyPrefix + std::string(name);
    }

    bool isShownAsInterstitial(const BannerData& banner)
    {
        return banner.type == BannerData::Type::PlayCanvas || banner.type == BannerData::Type::Interstitial;
    }

} // namespace

// The initializers read `this->services` because the parameter of the same name has already been
// moved from.
HalvoInterstitialManager::HalvoInterstitialManager(std::shared_ptr<Services> services, SystemClock clock, std::optional<uint32_t> seed)
    : HasServices(std::move(services))
    , m_storage(this->services->get<IKeyValueStorage>())
    , m_clock(std::move(clock))
    , m_seed(seed)
    , m_day {StorageKey(this->services, key("AdsShownThisDay")), StorageKey(this->services, key("DayStartTimestamp")), 86400}
    , m_week {StorageKey(this->services, key("AdsShownThisWeek")), StorageKey(this->services, key("WeekStartTimestamp")), 604800}
    , m_month {StorageKey(this->services, key("AdsShownThisMonth")), StorageKey(this->services, key("MonthStartTimestamp")), 2592000}
    , m_lifetime(this->services, key("AdsShownInLifetime"))
{
    // Without a bus the caps keep their initial 0, and since 0 shown already meets a cap of 0,
    // createInterstitial always returns null. The same holds until the first configuration update.
    const auto bus = this->services->get<EventBus>();
    if (!bus) {
        return;
    }
    m_sessionStarted = bus->subscribeVoid<NX3::Events::SessionStarted>([this](const NX3::Events::SessionStarted&) {
        m_shownThisSessionCount = 0;
        resetExpiredPeriods();
    });
    // Periods roll over only here and at a session start; createInterstitial does not check for
    // expiry itself.
    m_configurationUpdated = bus->subscribeVoid<Events::ConfigurationUpdated>([this](const Events::ConfigurationUpdated& event) {
        resetExpiredPeriods();
        // A parameter absent from the new configuration returns to its default here; the previous
        // cap is not kept.
        m_maxPerSession = bmsGameParameterInt(event.configuration, GameParameter::InterstitialsMaxPerSession, 2);
        m_maxPerDay = bmsGameParameterInt(event.configuration, GameParameter::InterstitialsMaxPerDay, 4);
        m_maxPerWeek = bmsGameParameterInt(event.configuration, GameParameter::InterstitialsMaxPerWeek, kNoCap);
        m_maxPerMonth = bmsGameParameterInt(event.configuration, GameParameter::InterstitialsMaxPerMonth, kNoCap);
        m_maxLifetime = bmsGameParameterInt(event.configuration, GameParameter::InterstitialsMaxLifetime, kNoCap);
    });
    m_cacheRequest = bus->subscribeVoid<Events::CacheRequest>([](const Events::CacheRequest& event) {
        for (const auto& banner : event.configuration.banners()) {
            if (isShownAsInterstitial(*banner)) {
                event.cache.cache(banner);
            }
        }
    });
}

// Without storage the count reads as 0, so the stored counters hold nothing back unless their cap
// is 0; the session count still works.
int32_t HalvoInterstitialManager::read(const StorageKey& key)
{
    return key.storage ? key.storage->getInt(key.key, 0) : 0;
}

void HalvoInterstitialManager::resetExpiredPeriods()
{
    const auto now = static_cast<int64_t>(std::floor(m_clock()));
    for (Period* period : {&m_day, &m_week, &m_month}) {
        if (!period->counter.storage) {
            continue;
        }
        // periods run from their own restart, not from calendar boundaries. A stored start more
        // than a period ahead is damaged and restarts the period too; it is compared, never added
        // to, so one near the 64-bit limit cannot overflow
        const int64_t start = period->start.storage->getInt64(period->start.key, 0);
        // For the day period at now = 1000000, a start below 913600 or above 1086400 restarts it,
        // while one exactly 86400 seconds old is kept. A start never written reads as 0, so with a
        // present-day Unix clock the first call begins the period.
        if (start < now - period->seconds || start > now + period->seconds) {
            period->counter.storage->setInt(period->counter.key, 0);
            period->start.storage->setInt64(period->start.key, now);
        }
    }
}

// Reaching any one cap is enough. With the defaults of 2 per session and 4 per day, the third
// showing in a session is refused, as is the fifth in a day.
bool HalvoInterstitialManager::isCapReached()
{
    return m_shownThisSessionCount >= m_maxPerSession || read(m_day.counter) >= m_maxPerDay
        || read(m_week.counter) >= m_maxPerWeek || read(m_month.counter) >= m_maxPerMonth || read(m_lifetime) >= m_maxLifetime;
}

bool HalvoInterstitialManager::isEligible(const BannerData& banner)
{
    const auto cache = services->get<ICache>();
    const auto fileSystem = services->get<IFileSystem>();
    if (!cache || !fileSystem) {
        return false;
    }
    switch (banner.type) {
    case BannerData::Type::Interstitial:
        return cache->isImageCached(banner);
    case BannerData::Type::PlayCanvas:
        // The archive proves that extraction succeeded, not that the pack contains its start page,
        // so that file is checked separately.
        return cache->isPackCached(banner)
            && fileSystem->fileExists(cache->location(), FileSystemHelpers::appendPath(cache->packDirectoryPath(banner), "index.html"));
    case BannerData::Type::Unknown:
        break;
    }
    return false;
}

std::shared_ptr<IInterstitial> HalvoInterstitialManager::createInterstitial(InterstitialLocation location)
{
    if (isCapReached()) {
        return nullptr;
    }
    const auto configuration = services->get<IConfiguration>();
    if (!configuration) {
        return nullptr;
    }
    const std::string name = interstitialLocationName(location);
    std::vector<std::shared_ptr<BannerData>> candidates;
    for (const auto& banner : configuration->banners()) {
        // Filtering comes before the weight choice, so a level whose banners are not on disk
        // cannot be chosen and leave nothing to show.
        if (isShownAsInterstitial(*banner) && isEligible(*banner)
            && std::find(banner->locations.begin(), banner->locations.end(), name) != banner->locations.end()) {
            candidates.push_back(banner);
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    // The weight is taken from the candidates themselves, so at least one survives the erase and
    // pickRandom gets a non-empty list.
    const int32_t weight = chooseWeight(candidates, location);
    std::erase_if(candidates, [weight](const auto& banner) { return banner->weight != weight; });
    return makeInterstitial(pickRandom(candidates), location);
}

// Needs a non-empty list. With weights 30, 20, 20 and 10, a last weight of 20 gives 10, and 10
// gives 30 because nothing is lower. A last weight no longer offered also works: 25 gives 20. With
// nothing stored, last is 0 and non-negative weights start at the highest.
int32_t HalvoInterstitialManager::chooseWeight(const std::vector<std::shared_ptr<BannerData>>& banners, InterstitialLocation location)
{
    std::vector<int32_t> weights;
    for (const auto& banner : banners) {
        weights.push_back(banner->weight);
    }
    std::sort(weights.begin(), weights.end(), std::greater<>());
    const int32_t last = m_storage ? m_storage->getInt(lastWeightKey(location), 0) : 0;
    // rotate downwards through the weight levels, then start again at the top
    for (const int32_t weight : weights) {
        if (weight < last) {
            return weight;
        }
    }
    return weights.front();
}

// Returns a reference into the passed vector, so it is valid only as long as that vector is alive
// and unchanged.
const std::shared_ptr<BannerData>& HalvoInterstitialManager::pickRandom(const std::vector<std::shared_ptr<BannerData>>& banners)
{
    if (!m_random) {
        // Seeded once, on the first draw, and then kept, so a fixed seed gives a repeatable
        // sequence of draws.
        m_random.emplace(m_seed ? *m_seed : static_cast<uint32_t>(static_cast<int64_t>(m_clock())));
    }
    // Both bounds are inclusive; for an empty list the upper one would wrap to the largest size_t.
    std::uniform_int_distribution<size_t> index(0, banners.size() - 1);
    return banners[index(*m_random)];
}

std::shared_ptr<IInterstitial> HalvoInterstitialManager::makeInterstitial(const std::shared_ptr<BannerData>& banner,
    InterstitialLocation location)
{
    if (banner->type == BannerData::Type::PlayCanvas) {
        return std::make_shared<PlayCanvasInterstitial>(services, banner, location);
    }
    // The factory is held weakly, so its owner must keep it alive. If it is gone the result is
    // null, and no other candidate is tried.
    const auto factory = m_uiDelegateFactory.lock();
    if (!factory) {
        return nullptr;
    }
    return std::make_shared<StaticInterstitial>(services, banner, location, factory->createDelegate(banner));
}

void HalvoInterstitialManager::setUiDelegateFactory(const std::shared_ptr<IStaticInterstitialUiDelegateFactory>& factory)
{
    m_uiDelegateFactory = factory;
}

// The counters are shared by all locations, while the last weight is stored per location. An
// interstitial that was created but never marked uses up no cap and does not advance the rotation.
void HalvoInterstitialManager::markShown(IInterstitial& interstitial)
{
    ++m_shownThisSessionCount;
    for (const StorageKey* counter : {&m_day.counter, &m_week.counter, &m_month.counter, &m_lifetime}) {
        if (counter->storage) {
            counter->storage->setInt(counter->key, counter->storage->getInt(counter->key, 0) + 1);
        }
    }
    const std::shared_ptr<BannerData> banner = interstitial.bannerData();
    if (m_storage) {
        m_storage->setInt(lastWeightKey(interstitial.location()), banner->weight);
    }
    log(LogLevel::Info, LogTags::Ads, "BMS interstitial ad (ID=%1) has been marked as shown (weight=%2) (location='%3').", banner->id,
        banner->weight, interstitial.location());
}

// Period starts and last weights stay as they are, so a running day still ends when it would have
// and the rotation goes on.
void HalvoInterstitialManager::resetLimits()
{
    m_shownThisSessionCount = 0;
    for (const StorageKey* counter : {&m_day.counter, &m_week.counter, &m_month.counter, &m_lifetime}) {
        if (counter->storage) {
            counter->storage->setInt(counter->key, 0);
        }
    }
}

// chooseWeight reads and markShown writes under this key, so both must build it here for the
// rotation to advance.
std::string HalvoInterstitialManager::lastWeightKey(InterstitialLocation location) const
{
    return kKeyPrefix + interstitialLocationName(location) + ".LastBannerWeight";
}

int32_t HalvoInterstitialManager::shownThisSession()
{
    return m_shownThisSessionCount;
}

// Gives the stored count as it is; after a day has run out, the old number remains until the next
// session start or configuration update.
int32_t HalvoInterstitialManager::shownThisDay()
{
    return read(m_day.counter);
}

int32_t HalvoInterstitialManager::shownThisWeek()
{
    return read(m_week.counter);
}

int32_t HalvoInterstitialManager::shownThisMonth()
{
    return read(m_month.counter);
}

// No period restarts this counter; within this class only resetLimits sets it back to 0.
int32_t HalvoInterstitialManager::shownInLifetime()
{
    return read(m_lifetime);
}

} // namespace NX3::Bms
