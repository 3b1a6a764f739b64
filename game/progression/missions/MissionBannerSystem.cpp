/*
 * Picks the mission sponsor from a banner reply and keeps its pack on disk. cacheWithXMLNode
 * chooses the sponsor and compares its pack id with the one in the preferences; a different id has
 * the old file deleted and the new pack requested. The download finishes later in a callback that
 * writes the file, stores the id and lets the sponsor check the pack. All packs share one path, so
 * the stored id is what tells them apart.
 */
#include "game/progression/missions/MissionBannerSystem.h"

#include "game/banners/BannerSystemManager.h"
#include "game/online/ConfigXml.h"
#include "game/shell/BuildSwitches.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/LoaderEx.h"
#include "nxkit/platform/ios/ZNative.h"

#include <sstream>
#include <string>

namespace {

const char kTag[] = "MissionSponsor";
constexpr float kPackTimeout = 60.0f;

ZString* packKey()
{
    return ZString::createWithUtf8(MissionBannerSystem::kPackKey);
}

int32_t storedPack()
{
    return Preferences::instance ? Preferences::instance->getIntForKey(packKey(), 0) : 0;
}

void storePack(int32_t pack)
{
    if (Preferences::instance)
        Preferences::instance->setIntForKey(pack, packKey(), false);
}

/// Whether one of the comma-separated places is exactly "mission".
bool placedOnMissions(const std::string& location)
{
    std::istringstream places(location);
    for (std::string place; std::getline(places, place, ',');) {
        // The comparison is exact and spaces are kept: "map,mission" matches, "map, mission" does
        // not.
        if (place == "mission")
            return true;
    }
    return false;
}

} // namespace

MissionBannerSystem* MissionBannerSystem::find()
{
    // Null when no system is registered under this type and placement, or when it is of another
    // class.
    return dynamic_cast<MissionBannerSystem*>(BannerSystemManager::instance()->getBannerSystem(kTypeId, kPlacement));
}

void MissionBannerSystem::dealloc()
{
    sponsor.reset();
    BaseBannerSystem::dealloc();
}

// The first child that is a banner of type "mission" placed on missions becomes the sponsor, and
// later ones are ignored. If none matches, a sponsor from an earlier reply stays and its pack is
// checked again.
void MissionBannerSystem::cacheWithXMLNode(XMLNode* root)
{
    if (!areAdsEnabled() || !root || !root->children)
        return;
    for (int32_t i = 0; i < root->children->count(); ++i) {
        const XMLNode* child = root->children->objectAtIndex(i);
        if (!child->name || child->name->getUtf8String() != "banner" || !ConfigXml::hasAttribute(child, "location")
            || ConfigXml::stringAttribute(child, "type") != "mission"
            || !placedOnMissions(ConfigXml::stringAttribute(child, "location")))
            continue;
        sponsor = MissionSponsor::createFromNode(child);
        break;
    }
    if (!sponsor)
        return;
    // With 12 stored and a sponsor of pack 15, the file goes, -1 is stored and pack 15 is
    // requested. The deletion has to come first, because loadNewPack requests nothing while a file
    // exists at the path.
    if (storedPack() != sponsor->packId) {
        deleteOldPack();
        loadNewPack();
    } else if (!ZNative::fileExists(ZString::createWithStdString(MissionSponsor::packPath()))) {
        // caches may be emptied at any time: the same pack is fetched again
        NX3::log(NX3::LogLevel::Info, kTag, "Cached pack %1 is gone; fetching it again", sponsor->packId);
        loadNewPack();
    }
    // Covers a pack that is on disk already; one still downloading is checked again by the
    // callback.
    sponsor->checkPack();
}

void MissionBannerSystem::deleteOldPack()
{
    if (!sponsor)
        return;
    ZString* path = ZString::createWithStdString(MissionSponsor::packPath());
    if (ZNative::fileExists(path))
        ZNative::removeFile(path);
    // Until a download succeeds the stored id stays -1, so the next reply for a real pack id sees
    // a difference and tries again.
    storePack(-1);
}

void MissionBannerSystem::loadNewPack()
{
    if (!sponsor)
        return;
    // A file that is already there is only checked, not fetched again.
    if (ZNative::fileExists(ZString::createWithStdString(MissionSponsor::packPath()))) {
        sponsor->checkPack();
        return;
    }
    const std::string& feeder = BannerSystemManager::feederAddress();
    if (feeder.empty()) {
        NX3::log(NX3::LogLevel::Info, kTag, "No banner feeder address set; pack %1 is not requested", sponsor->packId);
        return;
    }
    const std::string address = feeder + "/feeder/packs?id=" + std::to_string(sponsor->packId);
    // kept alive by the callback: a later reply may replace the sponsor while the pack downloads
    utility::shared<MissionBannerSystem> self(this);
    LoaderEx* loader = LoaderEx::create(
        [self](ZData* data, ZString*, bool success) {
            MissionSponsor* current = self->sponsor.get();
            // A failed download, or a sponsor gone by now, leaves both the disk and the stored id
            // as they are.
            if (!success || !data || !current)
                return;
            ZNative::writeFile(data, ZString::createWithStdString(MissionSponsor::packPath()), false);
            storePack(current->packId);
            current->checkPack();
        },
        true);
    loader->timeout = kPackTimeout;
    loader->load(ZString::createWithStdString(address));
}
