#pragma once

#include "game/shell/FeederValues.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/platform/ios/LoaderDelegate.h"
#include "nxkit/platform/ios/XMLDomLoaderDelegate.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

class BaseBannerSystem;
class Loader;
class XMLNode;
class ZString;

namespace NX2::Bms {
class XmlLoader;
}

/// The banner-feeder client: asks the feeder for this application's banner
/// configuration at start-up and on each return to the foreground, keeps the
/// last changed one in "banner_config.xml", downloads the images the
/// registered banner systems need ("bannerimage_<id>"), keeps the feeder's
/// game parameters and hands each configuration to every registered system
/// and each reply's text to the banner-management configuration. Main thread.
class BannerSystemManager : public XMLDomLoaderDelegate, public LoaderDelegate {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        /// A request cycle ended: reply processed and images fetched.
        virtual void onBannerSystemsUpdated() = 0;
    };

    using FeederValues = ::FeederValues;

    /// The cache layout; another stored version empties the banner files.
    static constexpr int32_t kCacheVersion = 4;

    /// Created on first use; from then on the player settings read the feeder's values from it.
    static BannerSystemManager* instance();
    /// Makes the player settings read the feeder's values from `instance()`, made at their
    /// first read. Start-up installs it before anything reads the settings.
    static void installFeederValuesSource();

    /// Empties outdated banner files, subscribes to session starts and makes the loaders.
    BannerSystemManager();
    ~BannerSystemManager() override;
    BannerSystemManager(const BannerSystemManager&) = delete;
    BannerSystemManager& operator=(const BannerSystemManager&) = delete;

    /// Retained under "type_location", replacing an earlier one; fed the held configuration at once.
    void registerBannerSystem(BaseBannerSystem* system);
    /// Lets go of the system when it is the one registered under its "type_location".
    void unregisterBannerSystem(BaseBannerSystem* system);
    /// Borrowed, or null.
    BaseBannerSystem* getBannerSystem(int32_t typeId, int32_t locationId) const;
    /// Applies "banner_config.xml" before it returns and deletes the images left for removal.
    void loadCachedConfiguration(ZString* storeName);
    /// Starts a request cycle unless one runs; without a network or a feeder address it only marks ready.
    void requestConfiguration(ZString* appName);
    /// The last cycle ended (reply processed, or no network).
    bool isReady() const { return ready; }

    int32_t getBottomBannersFirstLevel() const { return values.bottomBannersFirstLevel; }
    int32_t getInterstitialFrequency() const { return values.interstitialFrequency; }
    int32_t getVideoFrequency() const { return values.videoFrequency; }
    int32_t getInterstitialsFirstTime() const { return values.interstitialsFirstTime; }
    int32_t getShowCrossPromoAfter() const { return values.crossPromoAfter; }
    int32_t getShowCrossPromoInterval() const { return values.crossPromoInterval; }
    int32_t getMoreGamesFirstShown() const { return values.moreGamesFirstShown; }
    int32_t getMoreGamesSessionFrequency() const { return values.moreGamesSessionFrequency; }
    /// The age-gate limit; -1 when the configuration has none.
    int32_t getAgeGate() const { return values.ageGate; }
    const FeederValues& getFeederValues() const { return values; }

    void xmlLoaded(XMLNode* root, ZString* source, bool success) override;
    void loaderFinished(ZData* data, ZString* url, bool success) override;

    /// Tests only: the values a feeder configuration would give.
    void setFeederValuesForTesting(const FeederValues& newValues) { values = newValues; }

    /// "https://" and the feeder's host, from the build settings; empty means no
    /// feeder, which requests treat as no network.
    static void setFeederAddress(const std::string& address);
    static const std::string& feederAddress();

    /// Not owned.
    Delegate* delegate = nullptr;
    /// The player's age sent with each request; -1 sends none.
    int32_t userAge = -1;

private:
    void emptyOutdatedCache();
    void readValues(XMLNode* root);
    void queueImage(XMLNode* banner);
    void queueMissingImages();
    void reconcileImages();
    void deletePendingImages();
    void takeNextImage();
    void finishCycle();
    void feedSystems();
    std::string pendingRemovals() const;
    void storePendingRemovals(const std::string& ids);

    std::map<std::string, BaseBannerSystem*> systems;
    bool loading = false;
    NX2::Bms::XmlLoader* configLoader = nullptr;
    Loader* imageLoader = nullptr;
    /// Retained; the root of the last configuration that carried the change mark.
    XMLNode* response = nullptr;
    std::string hash;
    std::string store;
    /// The feeder's "app_list": the sibling applications to look for.
    std::vector<std::string> appList;
    NX3::Subscription sessionStartSubscription;
    std::deque<int32_t> imageQueue;
    std::vector<int32_t> imagesOnDisk;
    bool ready = false;
    FeederValues values;
    /// Inside takeNextImage's load: a failure reported at once continues the loop there.
    bool takingImages = false;
    bool imageDone = false;
};

/// Caches-folder path of a banner image file, "bannerimage_<id>".
std::string bannerImagePath(int32_t imageId);
