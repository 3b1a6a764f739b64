/*
 * Keeps the more-games banners sorted by weight and, for the type with packs, brings their packs
 * to disk. A new configuration is cached by the base class, sorted, and compared with the unpacked
 * files to fill `pendingPacks`. `loadBannerData` then works through that queue, each answer
 * starting the next request, and `unpack` writes the pictures and icons beside the pack.
 */
#include "game/banners/MoreGamesBannerSystem.h"

#include "game/banners/BannerFiles.h"
#include "game/banners/FeederDownload.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNative.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int32_t kTypeWithPacks = 8;
const char* const kFolders[] = {"image", "icon"};
const char* const kExtensions[] = {".png", ".jpg", ".jpeg"};

// One extension is enough, since a pack may carry its picture as any of the three.
bool hasAnyExtracted(int32_t packId, const std::string& folder)
{
    for (const char* extension : kExtensions) {
        if (bannerFileExists(MoreGamesBannerSystem::extractedPath(packId, folder, extension)))
            return true;
    }
    return false;
}

} // namespace

std::string MoreGamesBannerSystem::packPath(int32_t packId)
{
    return bannerCachesPath("bannerimage_" + std::to_string(packId));
}

std::string MoreGamesBannerSystem::extractedPath(int32_t packId, const std::string& folder,
    const std::string& extension)
{
    // Nothing separates the parts: pack 12 with "icon" and ".png" gives the pack's path followed
    // by "icon.png", as in "bannerimage_12icon.png".
    return packPath(packId) + folder + extension;
}

void MoreGamesBannerSystem::cacheWithXMLNode(XMLNode* root)
{
    BaseBannerSystem::cacheWithXMLNode(root);
    // a stable insertion sort by weight
    for (int32_t i = 1; i < banners->count(); ++i) {
        // The strict comparison keeps banners of equal weight in the feeder's order: weights 5, 2,
        // 5 become 2, 5, 5 with the two fives still in sequence.
        for (int32_t j = i; j > 0 && banners->objectAtIndex(j)->weight < banners->objectAtIndex(j - 1)->weight; --j)
            std::swap(banners->items[j], banners->items[j - 1]);
    }
    if (typeId != kTypeWithPacks)
        return;
    pendingPacks.clear();
    for (int32_t i = 0; i < banners->count(); ++i) {
        const int32_t packId = banners->objectAtIndex(i)->packId;
        // A pack is fetched again when either its picture or its icon is missing, even if the pack
        // file itself is there.
        if (!hasAnyExtracted(packId, kFolders[0]) || !hasAnyExtracted(packId, kFolders[1]))
            pendingPacks.push_back(packId);
    }
    loadBannerData();
}

bool MoreGamesBannerSystem::hasBanners() const
{
    for (int32_t i = 0; banners && i < banners->count(); ++i) {
        if (bannerFileExists(packPath(banners->objectAtIndex(i)->packId)))
            return true;
    }
    return false;
}

BaseBanner* MoreGamesBannerSystem::bannerWithId(int32_t id) const
{
    for (int32_t i = 0; banners && i < banners->count(); ++i) {
        if (banners->objectAtIndex(i)->id == id)
            return banners->objectAtIndex(i);
    }
    return nullptr;
}

void MoreGamesBannerSystem::loadBannerData()
{
    if (pendingPacks.empty())
        return;
    const int32_t packId = pendingPacks.front();
    // The callback uses this object after the call has returned, so the request holds a reference.
    // It is released as the callback's last step, once nothing touches the members any more.
    retain();
    FeederDownload::get(FeederDownload::packUrl(packId), [this, packId](bool success, ZData* bytes) {
        if (success && bytes) {
            removeBannerFile(packPath(packId));
            writeBannerFile(packPath(packId), bytes);
            unpack(packId);
        }
        // The id leaves the queue after a failure too, so one bad pack can't hold up the rest; it
        // is queued again by a later configuration if its files are still missing. Removing by
        // value also drops duplicates, so two banners sharing a pack cause one download.
        pendingPacks.erase(std::remove(pendingPacks.begin(), pendingPacks.end(), packId), pendingPacks.end());
        loadBannerData();
        release();
    });
}

// Tries each of the six names, from "image.png" to "icon.jpeg", and replaces the file that an
// earlier pack left under the same name.
void MoreGamesBannerSystem::unpack(int32_t packId)
{
    ZString* archive = ZString::createWithStdString(packPath(packId));
    for (const char* folder : kFolders) {
        for (const char* extension : kExtensions) {
            ZData* entry = ZData::create();
            ZNative::readFileFromZip(entry, archive, ZString::createWithStdString(std::string(folder) + extension));
            const std::string path = extractedPath(packId, folder, extension);
            removeBannerFile(path);
            writeBannerFile(path, entry);
        }
    }
}
