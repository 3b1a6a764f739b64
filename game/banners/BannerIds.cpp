/*
 * Maps banner type and location ids to names through two arrays in which the position is the id,
 * so reordering or inserting an entry changes the ids after it.
 */
#include "game/banners/BannerIds.h"

#include <iterator>

namespace {

const char* const kTypeNames[] = {"curtain", "interstitial", "more_games", "daily_gift", "sponsorship", "mission",
    "magic_gift", "magic_offer", "more_games_with_pack"};

const char* const kLocationNames[] = {"main_menu", "pause_menu", "after_load", "between_levels", "map_more_games",
    "sponsorship", "mission", "map_pop_up", "any_location"};

// N comes from the array itself, so the bound follows the table. The sign is tested before the
// cast, which would turn -1 into a huge index.
template <size_t N>
std::string nameIn(const char* const (&names)[N], int32_t id)
{
    return id >= 0 && static_cast<size_t>(id) < N ? names[id] : "";
}

} // namespace

std::string bannerTypeName(int32_t typeId)
{
    return nameIn(kTypeNames, typeId);
}

int32_t bannerTypeIdOfName(const std::string& name)
{
    for (int32_t id = 0; id < static_cast<int32_t>(std::size(kTypeNames)); ++id) {
        if (name == kTypeNames[id])
            return id;
    }
    return 1;
}

std::string bannerLocationName(int32_t locationId)
{
    return nameIn(kLocationNames, locationId);
}
