/*
 * Chooses the heaviest daily banner of each configuration, fetches its pack file and clears out
 * packs no longer wanted. Removal takes two steps: cacheWithXMLNode collects pack ids in a
 * preference, and init deletes those files the next time the system is made. Activation is kept by
 * banner id in another preference, which helps decide whether a pack is fetched again and is what
 * init reports to the feeder.
 */
#include "game/banners/DailyBannerSystem.h"

#include "game/banners/BannerFiles.h"
#include "game/banners/BannerSystemManager.h"
#include "game/banners/FeederDownload.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"

#include <set>
#include <vector>

namespace {

const char kDailyBannerSystemPendingKey[] = "PREFS_PENDING_REMOVING_PACKS";
const char kActivePackKey[] = "PREFS_ACTIVE_DAILY_BANNER_PACK";
const char kActivatedKey[] = "PREFS_LAST_DAILY_BANNER_ACTIVATED";
const char kSentKey[] = "PREFS_LAST_DAILY_BANNER_SENDED";

std::vector<int32_t> packIdsOf(ZArray<BaseBanner>* banners)
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; banners && i < banners->count(); ++i)
        ids.push_back(banners->objectAtIndex(i)->packId);
    return ids;
}

} // namespace

DailyBannerSystem* DailyBannerSystem::instance()
{
    // Registering feeds a held configuration at once, so cacheWithXMLNode can run inside this
    // initialiser; nothing it reaches may call instance().
    static DailyBannerSystem* system = [] {
        auto* made = (new DailyBannerSystem())->init();
        BannerSystemManager::instance()->registerBannerSystem(made);
        return made;
    }();
    return system;
}

void DailyBannerSystem::dealloc()
{
    if (currentBanner)
        currentBanner->release();
    currentBanner = nullptr;
    BaseBannerSystem::dealloc();
}

std::string DailyBannerSystem::packPath(int32_t packId)
{
    return bannerCachesPath("bannerpack_" + std::to_string(packId));
}

DailyBannerSystem* DailyBannerSystem::init()
{
    if (!initWithId(3, 0))
        return nullptr;
    const std::vector<int32_t> pending = parseIdList(bannerPrefString(kDailyBannerSystemPendingKey));
    for (int32_t packId : std::set<int32_t>(pending.begin(), pending.end())) {
        if (bannerFileExists(packPath(packId)))
            removeBannerFile(packPath(packId));
    }
    // Cleared before instance() registers the system, so ids queued by the first configuration are
    // not lost.
    setBannerPrefString(kDailyBannerSystemPendingKey, "");
    sendBannerShown();
    return this;
}

void DailyBannerSystem::sendBannerShown()
{
    const std::string& feeder = BannerSystemManager::feederAddress();
    if (feeder.empty())
        return;
    const int32_t activated = bannerPrefInt(kActivatedKey, 0);
    // The id is captured by value, so the one stored as sent is the one in the request, even if
    // another banner is activated before the reply.
    FeederDownload::get(feeder + "/feeder/events?banner=" + std::to_string(activated), [activated](bool success, ZData*) {
        if (success)
            setBannerPrefInt(kSentKey, activated);
    });
}

void DailyBannerSystem::cacheWithXMLNode(XMLNode* root)
{
    // The base class releases the old array, but queuePackRemovals still needs its pack ids
    // afterwards.
    ZArray<BaseBanner>* previous = banners;
    if (previous)
        previous->retain();
    BaseBannerSystem::cacheWithXMLNode(root);

    BaseBanner* chosen = nullptr;
    for (int32_t i = 0; i < banners->count(); ++i) {
        BaseBanner* banner = banners->objectAtIndex(i);
        // Strictly greater, so the first wins a tie: weights 2, 5, 5 choose the second banner.
        if (!chosen || banner->weight > chosen->weight)
            chosen = banner;
    }
    if (chosen)
        chosen->retain();
    if (currentBanner)
        currentBanner->release();
    currentBanner = chosen;
    // Skipped only when this banner was activated and its file is still there; one not yet
    // activated is fetched again with each configuration.
    if (currentBanner
        && !(bannerPrefInt(kActivatedKey, 0) == currentBanner->id && bannerFileExists(packPath(currentBanner->packId))))
        loadDailyBannerData(currentBanner->packId);

    queuePackRemovals(previous);
    if (previous)
        previous->release();
}

void DailyBannerSystem::loadDailyBannerData(int32_t packId)
{
    // Captures only the pack id, so the reply does not depend on which banner is current by then.
    FeederDownload::get(FeederDownload::packUrl(packId), [packId](bool success, ZData* bytes) {
        if (success && bytes)
            writeBannerFile(packPath(packId), bytes);
    });
}

void DailyBannerSystem::queuePackRemovals(ZArray<BaseBanner>* previous)
{
    const std::vector<int32_t> pending = parseIdList(bannerPrefString(kDailyBannerSystemPendingKey));
    std::set<int32_t> removals(pending.begin(), pending.end());
    for (int32_t packId : packIdsOf(previous))
        removals.insert(packId);
    // Erasing follows both inserts, so a pack wanted again is spared: pending 3, previous 4 and 5,
    // new 5 and 6, active 4 leaves only 3.
    for (int32_t packId : packIdsOf(banners))
        removals.erase(packId);
    removals.erase(bannerPrefInt(kActivePackKey, 0));
    setBannerPrefString(kDailyBannerSystemPendingKey, joinIdList(std::vector<int32_t>(removals.begin(), removals.end())));
}

void DailyBannerSystem::markCurrentActivated()
{
    // This check also guarantees that currentBanner is not null.
    if (isPackDownloaded())
        setBannerPrefInt(kActivatedKey, currentBanner->id);
}

bool DailyBannerSystem::isPackDownloaded() const
{
    return currentBanner && bannerFileExists(packPath(currentBanner->packId));
}
