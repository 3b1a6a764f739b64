/*
 * Checks which resources each generated group holds and in what order. Seventeen groups are
 * compared member by member, while the full list of groups is checked by size, with first or last
 * members sampled for some large ones. A final pass over the full list proves that no resource is
 * grouped twice and that each member has a file in the catalogue.
 */
#include "nxbuild_generated/ResourceDefinitions.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Points to the generated group but owns its own copy of the expected members. The pointer is
// followed in the test body, after static construction has finished.
struct GroupCase {
    const char* name = nullptr;
    const std::vector<int64_t>* group;
    std::vector<int64_t> members;
};

const GroupCase kGroups[] = {
    {"start-up", &GROUP_start_up,
     {SND_STARTUP_BUBBLES, IMG_STARTUP_FLASK, IMG_STARTUP_FLASK_EMPTY, IMG_STARTUP_FLASK_ASSETS, FL_STARTUP_FLASK}},
    {"localized font", &GROUP_localized_font, {FNT_BIG_FONT, FNT_SMALL_FONT}},
    {"menu music", &GROUP_menu_music, {SND_MUSIC_MENU}},
    {"loading screen", &GROUP_loading_screen, {STR_MENU, IMG_VIGNETTE, IMG_LOADING, IMG_CHARACTER_INTRO, FL_LOADING}},
    {"video player", &GROUP_video_player, {IMG_YOUTUBE_POPUP, IMG_YOUTUBE_PLAYER, IMG_MENU_FTP_PLAYER, FL_PLAYER_BGR}},
    {"menu background", &GROUP_menu_background, {IMG_MENU_GENERAL_BGR}},
    {"end-game popup", &GROUP_end_game_popup, {IMG_MENU_END_GAME_POPUP}},
    {"age gate", &GROUP_age_gate, {IMG_MENU_AGEPOPUP, IMG_MENU_AGEPOPUP_BGR}},
    {"intro scene", &GROUP_intro_scene, {IMG_GAME_INTRO_SCENE, IMG_GAME_INTRO_BGR, FL_GAME_INTRO_SPIDERS, FL_GAME_INTRO_GUBBO}},
    {"forest", &GROUP_pack_forest, {IMG_FOREST_BACK, IMG_FOREST_DECOR, IMG_FOREST_FX, IMG_FOREST_FILL}},
    {"canyon", &GROUP_pack_canyon, {IMG_CANYON_BACK, IMG_CANYON_FX, IMG_CANYON_FILL, IMG_CANYON_DECOR}},
    {"bakery", &GROUP_pack_bakery, {IMG_BAKERY_BACK, IMG_BAKERY_FX, IMG_BAKERY_FILL, IMG_BAKERY_DECOR}},
    {"game music", &GROUP_game_music, {SND_MUSIC_GAME_1, SND_MUSIC_GAME_2, SND_MUSIC_GAME_3}},
    {"movie", &GROUP_movie, {BIN_INTRO, BIN_OUTRO}},
    {"localized font variants", &GROUP_localized_font_variants,
     {FNT_BIG_FONT_EU, FNT_BIG_FONT_RU, FNT_SMALL_FONT_EU, FNT_SMALL_FONT_RU}},
    {"spin to win", &GROUP_spin_to_win,
     {IMG_SPIN2WIN, SND_SPIN2WIN_BIGWIN, SND_SPIN2WIN_SMALLWIN, SND_SPIN2WIN_SPIN, SND_SPIN2WIN_START,
      SND_SPIN2WIN_SPIN_START, SND_SPIN2WIN_SPIN_END, FL_SPIN2WIN}},
    {"achievements", &GROUP_achievements, {IMG_ACHIEVEMENTS_BG, FL_ACHIEVEMENTS_REWARD}},
};

TEST(ResourceGroups, HaveTheirMembersInOrder)
{
    for (const GroupCase& c : kGroups) {
        SCOPED_TRACE(c.name);
        // Vector equality compares position by position, so the right members in a different order
        // fail as well.
        EXPECT_EQ(*c.group, c.members);
    }
}

TEST(ResourceGroups, SizesAndEnds)
{
    // Sizes are matched by position, so this also pins the order of ALL_RESOURCE_GROUPS. They add
    // up to 377, the number of distinct members found in the next test.
    const size_t sizes[29] = {5, 2, 1, 5, 66, 4, 1, 29, 1, 2, 4, 4, 4, 4, 4, 4, 4, 4, 3, 82, 2, 4, 57, 8, 12, 17, 12, 30, 2};
    ASSERT_EQ(ALL_RESOURCE_GROUPS.size(), 29u);
    for (size_t i = 0; i < 29; ++i)
        EXPECT_EQ(ALL_RESOURCE_GROUPS[i]->size(), sizes[i]) << i;
    EXPECT_EQ(GROUP_common.front(), IMG_THANKS);
    EXPECT_EQ(GROUP_common.back(), FL_POPUP_ENERGY);
    EXPECT_EQ(GROUP_game.front(), SND_MENU_END_LEVEL_01);
    EXPECT_EQ(GROUP_game.back(), FL_BOMB);
    EXPECT_EQ(GROUP_level_element.back(), FL_THROWER);
    EXPECT_EQ(GROUP_cross_promotion.front(), IMG_CROSSPROMO);
    EXPECT_EQ(GROUP_map.back(), FL_MAP_MISSION);
}

TEST(ResourceGroups, NoResourceTwiceAndNoFilelessMember)
{
    std::set<int64_t> seen;
    for (const auto* group : ALL_RESOURCE_GROUPS)
        for (int64_t number : *group) {
            // The set spans all groups, so the insertion fails for a repeat within one group as
            // well as across two.
            EXPECT_TRUE(seen.insert(number).second) << number;
            auto it = ResourceCatalogue.find(number);
            // Ends the test on an unknown number, because the next line dereferences the iterator.
            ASSERT_NE(it, ResourceCatalogue.end()) << number;
            EXPECT_NE(it->second.first->fileName, nullptr) << number;
        }
    // Of the catalogue's 393 resources 16 are in no group: the 13 without a file and three more
    // that do have one.
    EXPECT_EQ(seen.size(), 377u);
    for (int64_t fileless : {IMG_STORE_ASSETS, FL_STORE_ANIMATIONS, IMG_DAILY_SPIN, FL_DAILY_SPIN,
                             SND_SUPERPOWERS_CANDY_RAIN_IDLE, IMG_GAME_RESULT_SCREEN})
        EXPECT_FALSE(seen.count(fileless)) << fileless;
}

}  // namespace
