#pragma once

#include "nxkit/app/ResourceMgr.h"

#include <cstdint>
#include <string>
#include <vector>

/// The product's resource manager: picks the asset set by the usable screen area, installs
/// the resource catalogue, and hands out the two text fonts as composites of the current
/// language's bitmap font and a system font for every character the bitmap lacks. The
/// composites are cached per font and rebuilt when the language's variant changes. Main
/// thread only.
class Mok2ResourceMgr : public ResourceMgr {
public:
    /// Scale table, catalogue and resolution classes, after the base init.
    Mok2ResourceMgr* init() override;
    /// Also drops the cached composite fonts.
    void dealloc() override;
    const char* className() const override { return "Mok2ResourceMgr"; }

    /// `FNT_BIG_FONT` and `FNT_SMALL_FONT` give the cached composite of the current
    /// language's variant (null while that variant is not loaded), the language read at each call so that a change
    /// is seen by the next; any other id is the base's, without reading the language.
    ZObject* getResource(int64_t resource) override;
};

/// The language variant of a font id ("en", "ko", "zh", "ja" keep it, "ru" has its own,
/// every other code the European one); any other id unchanged.
int64_t getLocalizedResourceId(int64_t resource, const std::string& language);
/// The same for the language stored under "PREFS_LOCALE" (none when unset).
int64_t getLocalizedResourceIdForCurrentLocale(int64_t resource);
/// Queues the localized variant of each id that is not loaded.
void queueLocalizedResources(ResourceMgr* manager, const std::vector<int64_t>& resources);
/// Unloads the localized variant when it is loaded, after bringing the font cache up to date.
void unloadLocalizedResource(ResourceMgr* manager, int64_t resource);
void unloadLocalizedResources(ResourceMgr* manager, const std::vector<int64_t>& resources);
/// The game music track stored under "PREFS_GAME_MUSIC"; an index other than 0, 1 or 2 plays
/// the first track and is logged.
int64_t getGameMusicId();
/// Queues the members of the list that are the selected game music and not loaded.
void queueGameMusic(ResourceMgr* manager, const std::vector<int64_t>& resources);
/// One of the two menu tap sounds, at random.
int64_t getRandomOf2();
