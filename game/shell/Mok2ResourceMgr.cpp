/*
 * Chooses the asset class from the usable screen area and serves the two text fonts as composites
 * of a bitmap and a system font. getResource turns a font id into the current language's variant,
 * asks the base for it, and keeps the composite built on it in a file-wide slot until the variant
 * changes or the manager is torn down. The queue and unload helpers translate ids in the same way,
 * so callers name fonts by their plain ids and may mix them with other resources. The music
 * helpers pick one track by a stored index.
 */
#include "game/shell/Mok2ResourceMgr.h"

#include "game/shell/BuildSwitches.h"
#include "game/shell/GameRandom.h"
#include "game/shell/LabelDefaults.h"
#include "game/shell/MatchedFallbackFont.h"
#include "game/shell/PreferenceKeys.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/NX2FontResourceWrapper.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/CompositeFont.h"
#include "nxkit/text/FontWithShadow.h"
#include "nxkit/text/IFontResource.h"
#include "nxkit/text/IFontTextureManager.h"
#include "nxkit/ui/ScreenSizeMgr.h"

namespace {

/// The composite handed out for one of the two text fonts, and the variant it was built on.
struct FontSlot {
    NX2FontResourceWrapper* wrapper = nullptr;
    int64_t variant = -1;
};

FontSlot bigFontSlot;
FontSlot smallFontSlot;

// Null marks an id that is not one of the two text fonts, which getResource then passes to the
// base.
FontSlot* slotFor(int64_t resource)
{
    return resource == FNT_BIG_FONT ? &bigFontSlot : resource == FNT_SMALL_FONT ? &smallFontSlot : nullptr;
}

// Gives up the slot's reference and resets both fields, so no released pointer can match a later
// look-up. It is also called on slots that were never filled, where the wrapper is null.
void emptySlot(FontSlot& slot)
{
    zReleaseHeld(slot.wrapper);
    slot = FontSlot{};
}

/// The bitmap font first, then a system font matched to it for whatever it lacks; the big font's fallback casts a
/// shadow.
NX2FontResourceWrapper* newComposite(const NX2FontResourceWrapper* bitmap, bool big)
{
    const auto textures = NX3::Services::instance()->get<NX3::IFontTextureManager>();
    const std::shared_ptr<NX3::IFont> font = bitmap->getFontResource()->getFont();
    // The size given here, 24 or 16, counts only when the bitmap font has no line to match;
    // otherwise the bitmap's line sets the size.
    std::shared_ptr<NX3::IFont> fallback =
        MatchedFallbackFont::create(textures, "STHeitiSC-Medium", big ? 24.0f : 16.0f, font.get());
    // The shadow is wrapped around the font after matching, so size and baseline are already
    // settled when it is added.
    if (big)
        fallback = std::make_shared<NX3::FontWithShadow>(fallback, glm::vec2(2.0f, 2.0f), textures, 1.0f);
    auto composite = std::make_shared<NX3::CompositeFont>();
    composite->addFont(font);
    composite->addFont(fallback);
    // The reference made by new passes to the slot through the return value, and emptySlot
    // releases it.
    auto* wrapper = new NX2FontResourceWrapper();
    wrapper->init();
    return wrapper->setFont(composite);
}

} // namespace

Mok2ResourceMgr* Mok2ResourceMgr::init()
{
    if (!ResourceMgr::init())
        return this;
    scaleTable[2] = 1.0f;
    scaleTable[4] = 1.56f;
    scaleTable[5] = 2.0f;
    scaleTable[6] = 1.11f;
    // the no-ads edition's own art has files only in its table; the other edition draws without it
    setResourceTable(isAdsFreeBuild() ? NoAdsResourceCatalogue : ResourceCatalogue);
    // the product's fonts are the labels' defaults
    installLabelDefaults();
    // The insets come off both sides, so the class follows the area that can be used and not the
    // whole drawable.
    const float width = ScreenSizeMgr::drawableWidth - ScreenSizeMgr::insetLeft - ScreenSizeMgr::insetRight;
    const float height = ScreenSizeMgr::drawableHeight - ScreenSizeMgr::insetTop - ScreenSizeMgr::insetBottom;
    const auto area = static_cast<int64_t>(width * height);
    // The limits are exclusive. A usable 1136 by 640 gives 727040 and class 2, 1334 by 750 gives
    // 1000500 and class 3, and 2048 by 1536 gives exactly 3145728 and so class 5. Each class also
    // names its fallbacks: 2 has 5, 3 has 2, and 5 has 3 and 2.
    if (area < 786432) {
        currentClass = 2;
        const int32_t fallbacks[] = {5};
        setFallbackClasses(fallbacks, 1);
    } else if (area < 3145728) {
        currentClass = 3;
        const int32_t fallbacks[] = {2};
        setFallbackClasses(fallbacks, 1);
    } else {
        currentClass = 5;
        const int32_t fallbacks[] = {3, 2};
        setFallbackClasses(fallbacks, 2);
    }
    return this;
}

void Mok2ResourceMgr::dealloc()
{
    // The slots outlive the manager. Without this a later manager asking for the same variant
    // would be handed a composite built from this one's fonts.
    emptySlot(bigFontSlot);
    emptySlot(smallFontSlot);
    ResourceMgr::dealloc();
}

ZObject* Mok2ResourceMgr::getResource(int64_t resource)
{
    FontSlot* slot = slotFor(resource);
    // only the two text fonts have language variants: every other look-up leaves the stored language unread
    if (!slot)
        return ResourceMgr::getResource(resource);
    const int64_t variant = getLocalizedResourceIdForCurrentLocale(resource);
    // The base is asked before the cache is checked, so it sees every request for the variant,
    // even when the composite is reused.
    ZObject* loadedVariant = ResourceMgr::getResource(variant);
    // kept while the language stays, even after the variant is unloaded: the composite holds its fonts
    if (slot->wrapper && slot->variant == variant)
        return slot->wrapper;
    // Reached on first use or after a language change. Going from "en" to "ru" turns FNT_BIG_FONT
    // into FNT_BIG_FONT_RU, which no longer matches the slot, so the old composite is dropped. If
    // the new variant is not loaded, the slot stays empty, the call gives null and the next call
    // tries again.
    emptySlot(*slot);
    auto* bitmap = dynamic_cast<NX2FontResourceWrapper*>(loadedVariant);
    if (!bitmap)
        return nullptr;
    slot->wrapper = newComposite(bitmap, resource == FNT_BIG_FONT);
    slot->variant = variant;
    return slot->wrapper;
}

int64_t getLocalizedResourceId(int64_t resource, const std::string& language)
{
    if (resource != FNT_BIG_FONT && resource != FNT_SMALL_FONT)
        return resource;
    const bool big = resource == FNT_BIG_FONT;
    if (language == "en" || language == "ko" || language == "zh" || language == "ja")
        return resource;
    if (language == "ru")
        return big ? FNT_BIG_FONT_RU : FNT_SMALL_FONT_RU;
    // Takes every remaining code, including the empty one passed when no language is stored.
    return big ? FNT_BIG_FONT_EU : FNT_SMALL_FONT_EU;
}

int64_t getLocalizedResourceIdForCurrentLocale(int64_t resource)
{
    // a null default: an unset language is not stored by asking
    ZString* language = Preferences::instance ? Preferences::instance->getStringForKey(Preferences::localeKey(), nullptr)
                                              : nullptr;
    return getLocalizedResourceId(resource, language ? language->getUtf8String() : std::string());
}

void queueLocalizedResources(ResourceMgr* manager, const std::vector<int64_t>& resources)
{
    for (int64_t resource : resources) {
        // Ids other than the two text fonts come back unchanged, so a list may hold any resources.
        const int64_t variant = getLocalizedResourceIdForCurrentLocale(resource);
        if (!manager->isResourceLoaded(variant))
            manager->addToQueue(variant);
    }
}

void unloadLocalizedResource(ResourceMgr* manager, int64_t resource)
{
    const int64_t variant = getLocalizedResourceIdForCurrentLocale(resource);
    if (!manager->isResourceLoaded(variant))
        return;
    // Called for its effect on the slot, and it must come before the unload: while the bitmap is
    // still loaded, the composite is built or refreshed and takes hold of the font. Later look-ups
    // in the same language then still get the composite after the variant is gone.
    manager->getResource(resource);
    manager->unloadResource(variant);
}

void unloadLocalizedResources(ResourceMgr* manager, const std::vector<int64_t>& resources)
{
    for (int64_t resource : resources)
        unloadLocalizedResource(manager, resource);
}

int64_t getGameMusicId()
{
    static const int64_t tracks[] = {SND_MUSIC_GAME_1, SND_MUSIC_GAME_2, SND_MUSIC_GAME_3};
    const int32_t index = Preferences::instance ? Preferences::instance->getIntForKey(PREFS_GAME_MUSIC, 0) : 0;
    // Checked before indexing, since a stored -1 or 3 would read outside the three tracks.
    if (index < 0 || index > 2) {
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Sound, "Game music index %1 is not a track; the first track plays",
                 index);
        return tracks[0];
    }
    return tracks[index];
}

void queueGameMusic(ResourceMgr* manager, const std::vector<int64_t>& resources)
{
    const int64_t selected = getGameMusicId();
    // A list may name all the tracks: with a stored index of 1, only SND_MUSIC_GAME_2 is queued
    // from it, and nothing when it is already loaded.
    for (int64_t resource : resources)
        if (resource == selected && !manager->isResourceLoaded(resource))
            manager->addToQueue(resource);
}

int64_t getRandomOf2()
{
    return GameRandom::below(2) == 1 ? SND_MENU_TAP_01 : SND_MENU_TAP_02;
}
