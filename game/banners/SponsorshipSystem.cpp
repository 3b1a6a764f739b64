/*
 * Picks the sponsorship campaign out of the feeder's XML, keeps its record and sees that its pack
 * is on disk. cacheWithXMLNode() drives it: it sets the record, deletes a pack marked for removal
 * and then fetches the new one, telling the delegate about both. The pack ids to remove live in
 * preferences, so a removal can be finished in a later run.
 */
#include "game/banners/SponsorshipSystem.h"

#include "game/banners/BannerFiles.h"
#include "game/banners/BannerSystemManager.h"
#include "game/banners/FeederDownload.h"
#include "game/banners/Sponsorship.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

namespace {

const char kSystemActivePackKey[] = "PREFS_ACTIVE_SPONSORSHIP_PACK";
const char kSystemPendingPackKey[] = "PREFS_PENDING_REMOVING_SPONSORSHIP_PACK";

std::string attribute(XMLNode* node, const char* name)
{
    ZString* value = node->getAttribute(ZString::createWithCString(name), nullptr);
    return value ? value->getUtf8String() : std::string();
}

bool isSponsorshipElement(XMLNode* node)
{
    // The name is tested for null first, and the location must be present as well as list
    // "sponsorship".
    return node->name && node->name->getUtf8String() == "banner"
        && node->hasAttribute(ZString::createWithCString("location")) && attribute(node, "type") == "sponsorship"
        && bannerListsLocation(attribute(node, "location"), "sponsorship");
}

} // namespace

SponsorshipSystem* SponsorshipSystem::instance()
{
    // The cast gives null when another kind of system, or none, is registered there.
    return dynamic_cast<SponsorshipSystem*>(BannerSystemManager::instance()->getBannerSystem(4, 5));
}

std::string SponsorshipSystem::packPath(int32_t packId)
{
    return bannerCachesPath("sponsorship_data_" + std::to_string(packId));
}

void SponsorshipSystem::dealloc()
{
    setCurrent(nullptr);
    BaseBannerSystem::dealloc();
}

SponsorshipSystem* SponsorshipSystem::initWithLocation(int32_t location)
{
    return initWithId(4, location) ? this : nullptr;
}

void SponsorshipSystem::setCurrent(Sponsorship* record)
{
    // Retained before the old one is released, so setting the same record again cannot free it in
    // between.
    if (record)
        record->retain();
    if (current)
        current->release();
    current = record;
}

void SponsorshipSystem::cacheWithXMLNode(XMLNode* root)
{
    if (frozen)
        return;
    // A null root or a zero type or location leaves no children to search, which ends in the same
    // cleanup as a configuration without a campaign.
    ZArray<XMLNode>* children = root && typeId != 0 && locationId != 0 ? root->getChildren() : nullptr;
    for (int32_t i = 0; children && i < children->count(); ++i) {
        XMLNode* node = children->objectAtIndex(i);
        if (!isSponsorshipElement(node))
            continue;
        if (Sponsorship* record = Sponsorship::initWithXMLNode(node)) {
            setCurrent(record);
            // Removal comes before loading: if pack 7 is both pending and current, it is deleted
            // and then fetched again. The other order would find the old file, report it ready and
            // then delete it.
            removePendingPack();
            loadNewPack();
            return;
        }
        // Only the first sponsorship element counts; if it gives no record, later ones are not
        // tried.
        break;
    }
    // The active id is copied to the pending key before being zeroed, or the pack to delete would
    // be forgotten.
    setBannerPrefInt(kSystemPendingPackKey, bannerPrefInt(kSystemActivePackKey, 0));
    setBannerPrefInt(kSystemActivePackKey, 0);
    setCurrent(nullptr);
    removePendingPack();
    loadNewPack();
}

void SponsorshipSystem::removePendingPack()
{
    const int32_t pending = bannerPrefInt(kSystemPendingPackKey, 0);
    if (pending == 0)
        return;
    if (bannerFileExists(packPath(pending))) {
        removeBannerFile(packPath(pending));
        if (delegate)
            delegate->onSponsorshipPackRemoved();
    }
    // Cleared even when the file was already gone; the delegate hears only of a real removal.
    setBannerPrefInt(kSystemPendingPackKey, 0);
}

void SponsorshipSystem::loadNewPack()
{
    if (!current)
        return;
    const int32_t packId = current->packId;
    if (bannerFileExists(packPath(packId))) {
        if (delegate)
            delegate->onSponsorshipPackReady();
        return;
    }
    // Keeps the system alive until the download answers; the callback releases it as its last
    // step. The pack id is captured because the current record may change meanwhile.
    retain();
    FeederDownload::get(FeederDownload::packUrl(packId), [this, packId](bool success, ZData* bytes) {
        // A failed download writes no file, so the next loadNewPack() for this pack tries again.
        if (success && bytes)
            writeBannerFile(packPath(packId), bytes);
        if (delegate)
            delegate->onSponsorshipPackReady();
        release();
    });
}

bool SponsorshipSystem::isActive() const
{
    return BannerSystemManager::instance()->isReady() && current != nullptr;
}
