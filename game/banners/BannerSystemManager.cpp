/*
 * Keeps the banner systems supplied with the feeder's configuration and pictures. A cached
 * configuration is fed to the registered systems at once; a fresh one is saved, its missing
 * pictures are downloaded one at a time, and then the systems are fed. The response, the picture
 * queue and the list of pictures on disk are shared by both paths, while the ready and loading
 * flags track the network cycle. Load the cached configuration before requesting a new one,
 * because it supplies the store name, hash and age gate the request sends.
 */
#include "game/banners/BannerSystemManager.h"

#include "game/banners/BannerFiles.h"
#include "game/banners/BannerIds.h"
#include "game/banners/BaseBannerSystem.h"
#include "game/banners/FeederQuery.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/XmlLoader.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/bms/IConfiguration.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ApplicationInfo.h"
#include "nxkit/platform/ios/DeviceInformation.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/platform/ios/Loader.h"
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <algorithm>
#include <sstream>

namespace {

const char kConfigFile[] = "banner_config.xml";
const char kVersionKey[] = "PREFS_BANNERSYSTEM_VERSION";
const char kPendingKey[] = "PREFS_PENDING_REMOVING_IMAGES";

// The underscore keeps pairs apart: type 1 at location 12 gives "1_12" and type 11 at location 2
// gives "11_2", where bare digits would both give "112".
std::string systemKey(int32_t typeId, int32_t locationId)
{
    return std::to_string(typeId) + "_" + std::to_string(locationId);
}

XMLNode* directChild(XMLNode* root, const char* name)
{
    return root ? root->findChild(ZString::createWithStdString(name), false) : nullptr;
}

// A missing root, a missing element and an element without text all give an empty string.
std::string childText(XMLNode* root, const char* name)
{
    XMLNode* child = directChild(root, name);
    return child && child->text ? child->text->getUtf8String() : std::string();
}

/// The child's integer text (0 when it does not parse), or the default when it is absent.
int32_t childInt(XMLNode* root, const char* name, int32_t defaultValue)
{
    XMLNode* child = directChild(root, name);
    if (!child)
        return defaultValue;
    return child->text ? child->text->intValue() : 0;
}

using FeederValues = BannerSystemManager::FeederValues;

// The ranges are wide for any rhythm or threshold the feeder is meant to set, and narrow
// enough that the readers' products and differences fit 32 bits.
constexpr int32_t kMaxFrequency = 1000;
constexpr int32_t kMaxCount = 100000;
constexpr int32_t kMaxAge = 150;

// One row ties an element name to the FeederValues member it fills, so a new integer parameter
// needs a row here and no further parsing code.
struct FeederParameter {
    const char* name;
    int32_t FeederValues::*field;
    int32_t absent; ///< kept when the element is missing or out of range
    int32_t max;    ///< the smallest accepted is always -1, "not given"
};

const FeederParameter kFeederParameters[] = {
    {"age-gate", &FeederValues::ageGate, -1, kMaxAge},
    {"bms_game_parameter_ad_bottom_banners_first_level", &FeederValues::bottomBannersFirstLevel, -1, kMaxCount},
    {"bms_game_parameter_interstitial_frequency", &FeederValues::interstitialFrequency, -1, kMaxFrequency},
    {"bms_game_parameter_video_frequency", &FeederValues::videoFrequency, -1, kMaxFrequency},
    {"bms_game_parameter_ad_interstitials_first_time", &FeederValues::interstitialsFirstTime, -1, kMaxCount},
    {"bms_game_parameter_show_cross_promo_after", &FeederValues::crossPromoAfter, -1, kMaxCount},
    {"bms_game_parameter_show_cross_promo_interval", &FeederValues::crossPromoInterval, -1, kMaxFrequency},
    {"moregames_first_shown", &FeederValues::moreGamesFirstShown, 10, kMaxCount},
    {"moregames_session_frequency", &FeederValues::moreGamesSessionFrequency, 1, kMaxCount},
};

// An interstitial frequency of 1001 is logged and becomes -1, while 1000 passes. A missing element
// yields the row's default, which is itself in range and so passes without a warning; an element
// without text counts as 0.
int32_t checkedParameter(XMLNode* root, const FeederParameter& parameter)
{
    const int32_t value = childInt(root, parameter.name, parameter.absent);
    if (value >= -1 && value <= parameter.max)
        return value;
    NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Ads, "Feeder parameter \"%1\" = %2 is outside -1..%3; %4 is used",
        parameter.name, value, parameter.max, parameter.absent);
    return parameter.absent;
}

} // namespace

// The prefix must stay among those emptyOutdatedCache clears, or pictures would outlive a change
// of cache version.
std::string bannerImagePath(int32_t imageId)
{
    return bannerCachesPath("bannerimage_" + std::to_string(imageId));
}

void BannerSystemManager::setFeederAddress(const std::string& address)
{
    setBannerFeederAddress(address);
}

const std::string& BannerSystemManager::feederAddress()
{
    return getBannerFeederAddress();
}

namespace {

// Fetches the manager's values on each read, so readers see the latest configuration without the
// source being installed again.
class ManagerFeederValues : public FeederValuesSource {
public:
    const FeederValues& feederValues() const override { return BannerSystemManager::instance()->getFeederValues(); }
};

} // namespace

void BannerSystemManager::installFeederValuesSource()
{
    static const ManagerFeederValues source;
    setFeederValuesSource(&source);
}

// The outer static runs the lambda once, so the values source is installed a single time, right
// after the manager is built.
BannerSystemManager* BannerSystemManager::instance()
{
    static BannerSystemManager* const manager = [] {
        static BannerSystemManager made;
        installFeederValuesSource();
        return &made;
    }();
    return manager;
}

// The cache is emptied before the loaders exist, so no configuration of another cache version can
// be read. Without an event bus the systems are not reset at session start. Both loaders run
// asynchronously and report to this object, each with its own limit on the reply size.
BannerSystemManager::BannerSystemManager()
{
    emptyOutdatedCache();
    if (const std::shared_ptr<NX3::EventBus> bus = NX3::getEventBus()) {
        sessionStartSubscription = bus->subscribeVoid<Events::SessionStart>([this](const Events::SessionStart&) {
            for (const auto& entry : systems)
                entry.second->reset();
        });
    }
    configLoader = new NX2::Bms::XmlLoader();
    configLoader->init();
    configLoader->async = true;
    configLoader->xmlDelegate = this;
    configLoader->name = "banner configuration";
    configLoader->maxBodyBytes = NX3::Host::kDocumentReplyLimit;
    imageLoader = new Loader();
    imageLoader->init();
    imageLoader->async = true;
    imageLoader->delegate = this;
    imageLoader->name = "banner picture";
    imageLoader->maxBodyBytes = NX3::Host::kFileReplyLimit;
}

BannerSystemManager::~BannerSystemManager()
{
    // a request still running reports to loaders that no longer know this client
    configLoader->xmlDelegate = nullptr;
    configLoader->cancel();
    configLoader->release();
    imageLoader->delegate = nullptr;
    imageLoader->release();
    zReleaseHeld(response);
    for (const auto& entry : systems)
        entry.second->release();
}

// Files are removed when the stored version differs from kCacheVersion in either direction, and a
// first run counts as 0. Without preferences nothing is removed, as the version can't be known.
void BannerSystemManager::emptyOutdatedCache()
{
    Preferences* preferences = Preferences::instance;
    if (!preferences || preferences->getIntForKey(ZString::createWithStdString(kVersionKey), 0) == kCacheVersion)
        return;
    preferences->setIntForKey(kCacheVersion, ZString::createWithStdString(kVersionKey), true);
    ZString* folder = ZString::createWithStdString(ZNative::getCachesDirectoryString());
    for (const char* prefix : {"banners_", "storedConfig_", "storedBanners_", "bannerimage_", "config_v3_", "banner_config"}) {
        ZArray<ZString>* names = ZNative::listDirectory(folder, ZString::createWithStdString(prefix), nullptr);
        for (int32_t i = 0; names && i < names->count(); ++i)
            ZNative::removeFile(ZString::createWithStdString(bannerCachesPath(names->objectAtIndex(i)->getUtf8String())));
    }
}

// The new system is retained before the slot's old one is released, so registering the same object
// twice can't free it in between. A system that arrives after the configuration is fed right away
// instead of waiting for the next cycle.
void BannerSystemManager::registerBannerSystem(BaseBannerSystem* system)
{
    if (!system)
        return;
    system->retain();
    BaseBannerSystem*& slot = systems[systemKey(system->typeId, system->locationId)];
    zReleaseAndSet(slot, system);
    if (response)
        system->cacheWithXMLNode(response);
}

// The identity check protects a successor: a system that was already replaced under its key must
// not remove the one now there. The map entry goes first, so the release can't leave a dangling
// pointer in it.
void BannerSystemManager::unregisterBannerSystem(BaseBannerSystem* system)
{
    if (!system)
        return;
    const auto found = systems.find(systemKey(system->typeId, system->locationId));
    if (found == systems.end() || found->second != system)
        return;
    systems.erase(found);
    system->release();
}

// The caller gets a borrowed pointer; the reference stays with the map.
BaseBannerSystem* BannerSystemManager::getBannerSystem(int32_t typeId, int32_t locationId) const
{
    const auto found = systems.find(systemKey(typeId, locationId));
    return found == systems.end() ? nullptr : found->second;
}

// The store name is kept for the next request's query; null clears it. The result arrives in
// xmlLoaded, which recognises this load by its path.
void BannerSystemManager::loadCachedConfiguration(ZString* storeName)
{
    store = storeName ? storeName->getUtf8String() : std::string();
    configLoader->loadFile(ZString::createWithStdString(bannerCachesPath(kConfigFile)));
}

// Without an address or a connection the manager counts as ready with what it has, and the
// delegate is not called. Otherwise one cycle runs at a time: further calls return until the
// configuration and its pictures are done.
void BannerSystemManager::requestConfiguration(ZString* appName)
{
    if (feederAddress().empty() || !ZNative::isInternetReachable()) {
        ready = true;
        return;
    }
    if (loading)
        return;
    loading = true;
    const ResourceMgr* resources = NX::Application::instance() ? NX::Application::instance()->getResourceMgr() : nullptr;
    FeederQuery query;
    query.baseAddress = feederAddress();
    query.app = appName ? appName->getUtf8String() : std::string();
    query.platform = ZNative::getPlatformName()->getUtf8String();
    query.placements = feederPlacementSizes(resources ? resources->currentClass : 1, ScreenSizeMgr::drawableWidth,
        ScreenSizeMgr::drawableHeight);
    query.locale = ZNative::getPreferredLanguage()->getUtf8String();
    if (Preferences* preferences = Preferences::instance) {
        ZString* lang = preferences->getStringForKey(ZString::createWithStdString("PREFS_LOCALE"), nullptr);
        query.lang = lang ? lang->getUtf8String() : std::string();
    }
    query.store = store;
    query.osVersion = ZNative::getOSVersion()->getUtf8String();
    query.version = ZNative::getAppVersion()->getUtf8String();
    query.timeZone = ZNative::getTimeZoneOffset()->getUtf8String();
    query.network = ZNative::getNetworkStatus();
    query.model = ZNative::getDeviceModel()->getUtf8String();
    query.carrier = ZNative::getCarrierCode()->getUtf8String();
    query.hash = hash;
    query.userAge = userAge;
    // The age gate, like the hash above, comes from the configuration already taken over, or is
    // the initial value if there was none.
    query.ageGate = values.ageGate;
    query.sisterApps = ZNative::installedApps(appList, ZNative::SiblingSettings());
    configLoader->loadUrl(ZString::createWithStdString(feederConfigurationUrl(query)));
}

// The two kinds of value treat absence differently: a missing app_list keeps the earlier list,
// while a missing parameter goes back to its default even if the last configuration had set it.
void BannerSystemManager::readValues(XMLNode* root)
{
    if (XMLNode* apps = directChild(root, "app_list")) {
        appList.clear();
        for (int32_t i = 0; apps->children && i < apps->children->count(); ++i) {
            XMLNode* app = apps->children->objectAtIndex(i);
            appList.push_back(app->text ? app->text->getUtf8String() : std::string());
        }
    }
    for (const FeederParameter& parameter : kFeederParameters)
        values.*parameter.field = checkedParameter(root, parameter);
}

// Both the cached file and the network answer end here. A "change" document replaces the response;
// another successful answer keeps the current one and retries its missing pictures; a failure
// closes the cycle and still tells the delegate. The configuration service gets the raw text in
// each case, or an empty string on failure.
void BannerSystemManager::xmlLoaded(XMLNode* root, ZString* source, bool success)
{
    const bool fromCache = source && source->getUtf8String() == bannerCachesPath(kConfigFile);
    if (const auto configuration = NX3::Services::instance()->get<NX3::Bms::IConfiguration>())
        configuration->update(success ? configLoader->rawText() : std::string());
    if (success && childText(root, "response") == "change") {
        // Retaining first keeps the document alive even if it is the one already held.
        root->retain();
        zReleaseAndSet(response, root);
        readValues(root);
        // Cached data is fed without waiting for pictures. Its hash is taken only after feeding,
        // and finishCycle keeps the same order for network data.
        if (fromCache) {
            feedSystems();
            hash = childText(root, "hash");
        }
        ZString* imageIdName = ZString::createWithStdString("image_id");
        for (int32_t i = 0; i < root->children->count(); ++i) {
            XMLNode* banner = root->children->objectAtIndex(i);
            if (!banner->name->isEqualToString(ZString::createWithStdString("banner")) || !banner->hasAttribute(imageIdName))
                continue;
            const int32_t imageId = banner->getIntAttribute(imageIdName, 0);
            if (fromCache) {
                if (bannerFileExists(bannerImagePath(imageId)))
                    imagesOnDisk.push_back(imageId);
            } else {
                queueImage(banner);
            }
        }
        // Old pictures are deleted here, on a cached load, and a cached load ends without touching
        // the ready or loading flags.
        if (fromCache) {
            deletePendingImages();
            return;
        }
        ready = true;
        const std::string raw = configLoader->rawText();
        ZNative::writeFile(ZData::createWithBytes(raw.data(), static_cast<int32_t>(raw.size())),
            ZString::createWithStdString(bannerCachesPath(kConfigFile)), false);
        // Must run between filling the queue and the first download, since it strikes out the
        // pictures that are already on disk.
        reconcileImages();
        takeNextImage();
        return;
    }
    if (fromCache) {
        loading = false;
        return;
    }
    ready = true;
    if (success && response) {
        queueMissingImages();
        takeNextImage();
        return;
    }
    loading = false;
    if (delegate)
        delegate->onBannerSystemsUpdated();
}

// Only pictures for a type with a registered system are fetched, so systems should be registered
// before the answer arrives. A banner without a type counts as an interstitial.
void BannerSystemManager::queueImage(XMLNode* banner)
{
    ZString* type = banner->getAttribute(ZString::createWithStdString("type"), nullptr);
    const int32_t typeId = bannerTypeIdOfName(type ? type->getUtf8String() : std::string());
    const bool wanted = std::any_of(systems.begin(), systems.end(),
        [typeId](const auto& entry) { return entry.second->typeId == typeId; });
    if (wanted)
        imageQueue.push_back(banner->getIntAttribute(ZString::createWithStdString("image_id"), 0));
}

// Needs a response, which xmlLoaded checks first. It picks up pictures whose download failed in an
// earlier cycle.
void BannerSystemManager::queueMissingImages()
{
    ZString* imageIdName = ZString::createWithStdString("image_id");
    for (int32_t i = 0; i < response->children->count(); ++i) {
        XMLNode* banner = response->children->objectAtIndex(i);
        if (banner->name->isEqualToString(ZString::createWithStdString("banner")) && banner->hasAttribute(imageIdName)
            && !bannerFileExists(bannerImagePath(banner->getIntAttribute(imageIdName, 0))))
            queueImage(banner);
    }
}

std::string BannerSystemManager::pendingRemovals() const
{
    Preferences* preferences = Preferences::instance;
    ZString* list = preferences ? preferences->getStringForKey(ZString::createWithStdString(kPendingKey), nullptr) : nullptr;
    return list ? list->getUtf8String() : std::string();
}

void BannerSystemManager::storePendingRemovals(const std::string& ids)
{
    if (Preferences* preferences = Preferences::instance)
        preferences->setStringForKey(ZString::createWithStdString(ids), ZString::createWithStdString(kPendingKey), true);
}

// The list lives in the preferences, so removals noted in one run can be carried out in a later
// one. It is cleared afterwards so the same files aren't removed again.
void BannerSystemManager::deletePendingImages()
{
    const std::string pending = pendingRemovals();
    if (pending.empty())
        return;
    for (int32_t id : parseIdList(pending))
        ZNative::removeFile(ZString::createWithStdString(bannerImagePath(id)));
    storePendingRemovals("");
}

// Compares the pictures on disk with the new queue. With 3 and 17 on disk and 17 and 42 queued, 3
// is noted for removal, 17 is kept and leaves the queue, and 42 remains to be downloaded. A
// picture wanted again is also struck from the pending removals, or the next cached load would
// delete it.
void BannerSystemManager::reconcileImages()
{
    if (imagesOnDisk.empty())
        return;
    std::vector<int32_t> pending = parseIdList(pendingRemovals());
    std::vector<int32_t> kept;
    for (int32_t id : imagesOnDisk) {
        const auto queued = std::find(imageQueue.begin(), imageQueue.end(), id);
        if (queued == imageQueue.end()) {
            if (std::find(pending.begin(), pending.end(), id) == pending.end())
                pending.push_back(id);
            continue;
        }
        pending.erase(std::remove(pending.begin(), pending.end(), id), pending.end());
        kept.push_back(id);
        // The file is looked up again because deletePendingImages may have removed it after its id
        // was recorded; in that case it stays queued.
        if (bannerFileExists(bannerImagePath(id)))
            imageQueue.erase(queued);
    }
    storePendingRemovals(joinIdList(pending));
    imagesOnDisk = kept;
}

// When an answer comes inside load(), the nested call just sets imageDone and the outer loop takes
// the next picture. When it comes later, the loop has already ended and loaderFinished starts a
// new one. An empty queue ends the cycle.
void BannerSystemManager::takeNextImage()
{
    // a load that fails at once reports inside load(): the loop, not recursion, goes on
    if (takingImages) {
        imageDone = true;
        return;
    }
    takingImages = true;
    do {
        imageDone = false;
        if (imageQueue.empty()) {
            // Cleared before finishCycle, so a cycle the delegate starts from its callback is not
            // mistaken for a nested call.
            takingImages = false;
            finishCycle();
            return;
        }
        imageLoader->load(ZString::createWithStdString(NX::formatString("%1id=%2", feederAddress() + "/feeder/images?", imageQueue.front())));
    } while (imageDone);
    takingImages = false;
}

// The front of the queue is the picture in flight, so it stays there until its answer arrives. A
// failed one is dropped as well, which lets the rest of the queue go on.
void BannerSystemManager::loaderFinished(ZData* bytes, ZString*, bool success)
{
    if (imageQueue.empty())
        return;
    const int32_t imageId = imageQueue.front();
    // an empty answer is no image; it stays missing and is asked again next cycle
    if (success && bytes && bytes->length > 0) {
        ZNative::writeFile(bytes, ZString::createWithStdString(bannerImagePath(imageId)), false);
        imagesOnDisk.push_back(imageId);
    }
    imageQueue.pop_front();
    takeNextImage();
}

// A system replaced during the pass is still fed from the copy; its successor gets the response
// from registerBannerSystem.
void BannerSystemManager::feedSystems()
{
    // a retained copy: a system may register another, replacing itself, while it is fed
    const std::map<std::string, BaseBannerSystem*> fed = systems;
    for (const auto& entry : fed)
        entry.second->retain();
    for (const auto& entry : fed) {
        entry.second->cacheWithXMLNode(response);
        entry.second->release();
    }
}

// Loading is cleared before the delegate is told, so the delegate may request the next
// configuration from inside the callback.
void BannerSystemManager::finishCycle()
{
    if (response) {
        feedSystems();
        hash = childText(response, "hash");
    }
    loading = false;
    if (ready && delegate)
        delegate->onBannerSystemsUpdated();
}
