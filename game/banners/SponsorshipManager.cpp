/*
 * Answers what the screens ask about the running sponsorship: its record, link, pack archive and
 * the images that archive holds. An override set for the store decides the active state, the
 * definition and the store flag, while the link and the pack path come from the system's record,
 * which is hidden when ads are removed. Image flags turn true only in updateImageExistence(),
 * which does nothing unless needsUpdate was set first. Textures are made on demand from the zipped
 * pack and are dropped together with the flags by reset().
 */
#include "game/banners/SponsorshipManager.h"

#include "game/banners/BannerPlayerFacts.h"
#include "game/banners/Sponsorship.h"
#include "game/banners/SponsorshipSystem.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceInfo.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/TexturePixelFormat.h"
#include "nxkit/ui/ZippedTexture2D.h"

#include <functional>
#include <vector>

namespace {

const char kTag[] = "SponsorshipManager";
const char* const kGroups[] = {"map", "store", "videoPlayer", "hat"};

void debug(const std::string& message)
{
    NX3::log(NX3::LogLevel::Debug, kTag, message);
}

std::string utf8(const ZString* text)
{
    return text ? text->getUtf8String() : std::string();
}

/// The campaign the screens may see: none without a system or with ads removed.
Sponsorship* visibleRecord()
{
    SponsorshipSystem* system = SponsorshipSystem::instance();
    return system && !BannerPlayerFacts::adsDisabled() ? system->current : nullptr;
}

} // namespace

SponsorshipManager* SponsorshipManager::instance()
{
    static SponsorshipManager* manager = new SponsorshipManager();
    return manager;
}

SponsorshipManager::SponsorshipManager()
{
    imageFlags.max_load_factor(1.0f);
    reset();
}

SponsorshipManager::~SponsorshipManager()
{
    reset();
}

// Releases the manager's reference to each cached texture, so a pointer from textureForImage()
// must not be used after a refresh unless the caller retained it. It also clears needsUpdate,
// which is why updateImageExistence() tests that flag before calling this.
void SponsorshipManager::reset()
{
    for (const char* group : kGroups)
        imageFlags[group] = false;
    needsUpdate = false;
    for (auto& entry : textures)
        entry.second->release();
    textures.clear();
}

void SponsorshipManager::initialize()
{
    SponsorshipSystem* system = SponsorshipSystem::instance();
    // The frozen flag doubles as the mark that this has already run. A missing system leaves
    // nothing marked, so a later call can still do the work.
    if (!system || system->frozen)
        return;
    // From here on cacheWithXMLNode() returns at once, so the images tested below belong to the
    // campaign that stays.
    system->frozen = true;
    if (isSponsorshipActive())
        updateImageExistence();
    debug("Initialized");
}

bool SponsorshipManager::isSponsorshipActive() const
{
    // An override counts as active even without a system or with ads removed.
    if (override)
        return true;
    SponsorshipSystem* system = SponsorshipSystem::instance();
    return system && !BannerPlayerFacts::adsDisabled() && system->isActive();
}

Sponsorship* SponsorshipManager::currentRecord() const
{
    return visibleRecord();
}

std::optional<SponsorshipDef> SponsorshipManager::currentSponsorship() const
{
    if (override)
        return override;
    const Sponsorship* record = visibleRecord();
    if (!record)
        return std::nullopt;
    SponsorshipDef def;
    def.id = record->id;
    // A record without texts gives an empty map, and a null key or value becomes an empty string.
    for (const ZDictionaryEntry* entry = record->texts ? record->texts->head() : nullptr; entry; entry = entry->next)
        def.texts[utf8(static_cast<const ZString*>(entry->key))] = utf8(static_cast<const ZString*>(entry->value));
    // Left unset when the record has no such text, so callers can tell absent from empty.
    if (record->additionalInfo)
        def.additionalInfo = utf8(record->additionalInfo);
    def.storeImagesExist = storeImagesExist();
    return def;
}

std::optional<std::string> SponsorshipManager::additionalInfo() const
{
    const std::optional<SponsorshipDef> current = currentSponsorship();
    return current ? current->additionalInfo : std::nullopt;
}

std::optional<std::string> SponsorshipManager::sponsorUrl() const
{
    const Sponsorship* record = visibleRecord();
    if (!record || !record->url)
        return std::nullopt;
    return utf8(record->url);
}

std::optional<std::string> SponsorshipManager::packPath() const
{
    const Sponsorship* record = visibleRecord();
    if (!record)
        return std::nullopt;
    return SponsorshipSystem::packPath(record->packId);
}

bool SponsorshipManager::groupFlag(const char* group) const
{
    const auto found = imageFlags.find(group);
    // Activity is tested on each read, so flags measured earlier stop counting once ads are
    // removed, with no reset needed. An unknown group name reads as false and adds no entry.
    return isSponsorshipActive() && found != imageFlags.end() && found->second;
}

bool SponsorshipManager::storeImagesExist() const
{
    // The override brings its own store flag; the map and hat flags still come from the pack.
    return override ? override->storeImagesExist : groupFlag("store");
}

bool SponsorshipManager::mapImagesExist() const
{
    return groupFlag("map");
}

bool SponsorshipManager::hatImagesExist() const
{
    return groupFlag("hat");
}

void SponsorshipManager::updateImageExistence()
{
    debug("Updating image existance");
    if (!needsUpdate) {
        debug("Do not need to update image existance");
        return;
    }
    // This also clears needsUpdate, so if no pack path is found below, the flags stay false until
    // the next pack event asks again.
    reset();
    const std::optional<std::string> pack = packPath();
    if (!pack) {
        debug("File path is null");
        return;
    }
    ZString* archive = ZString::createWithStdString(*pack);
    const auto has = [archive](const char* entry) {
        return ZNative::zipContainsFile(archive, ZString::createWithCString(entry));
    };
    const struct {
        const char* group = nullptr;
        const char* line = nullptr;
        std::function<bool()> test;
    } groups[] = {
        {"map", "map images exist: %1", [&] { return has("map_hero.png"); }},
        {"store", "Store images exist: %1",
            [&] {
                // All four files are required: a pack with three of them counts as having no store
                // images.
                return has("store_banner.png") && has("store_shop_icon.png") && has("store_special_icon.png")
                    && has("store_bgr.jpg");
            }},
        {"videoPlayer", "Video player images exist: %1", [&] { return has("player_background.jpg"); }},
        {"hat", "Required hat images exist: %1",
            [&] {
                // Each of the two front images may come whole or as its "_top" variant, but the
                // icon is a must. For example hat_front_top.png, hat_interactive_front.png and
                // hat_store_icon.png are enough together.
                return (has("hat_front.png") || has("hat_front_top.png"))
                    && (has("hat_interactive_front.png") || has("hat_interactive_front_top.png"))
                    && has("hat_store_icon.png");
            }},
    };
    for (const auto& group : groups) {
        const bool present = group.test();
        imageFlags[group.group] = present;
        NX3::log(NX3::LogLevel::Debug, kTag, group.line, std::string(present ? "true" : "false"));
    }
}

Texture2D* SponsorshipManager::textureForImage(const std::string& name)
{
    // The pack is looked up before the cache, so with ads removed even an image loaded earlier
    // gives null.
    const std::optional<std::string> pack = packPath();
    if (!pack)
        return nullptr;
    const auto cached = textures.find(name);
    if (cached != textures.end())
        return cached->second;
    auto* texture = new ZippedTexture2D();
    if (!texture->initWithZipEntry(ZString::createWithStdString(*pack), ZString::createWithStdString(name), true,
            PIXEL_FORMAT_RGBA8888)) {
        // a failed init has freed the texture itself: releasing it again would free it twice
        NX3::log(NX3::LogLevel::Warning, kTag, "Texture %1 is null", name);
        return nullptr;
    }
    NX::Application* application = NX::Application::instance();
    if (ResourceMgr* resources = application ? application->getResourceMgr() : nullptr) {
        const ResourceInfo current;
        // Scaled once, before it enters the cache; later calls return the same texture as it is.
        texture->setScale(resources->getScaleX(current), resources->getScaleY(current));
    }
    // The map takes over the reference from new, and reset() gives it up.
    textures[name] = texture;
    return texture;
}
