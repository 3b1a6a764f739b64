/*
 * Holds the tables that turn a mission type's name into the event codes it counts and the index of
 * its description, and builds the text shown to the player. missionDescriptionText takes the
 * description, puts the count in by the plural rules of the stored language and adds the time
 * limit if there is one. The names tie the tables together and are compared exactly, case
 * included.
 */
#include "game/progression/missions/MissionTypes.h"

#include "game/progression/missions/MissionConfig.h"
#include "nxkit/core/PlaceholderFormat.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/CountText.h"

#include <unordered_map>
#include <utility>

namespace {

// A name may have several rows and a code several names: collect_star counts both 1 and 4, and the
// five eat_ types all count 18. The numbers are the values of Missions::GameEvent written out, so
// a change there has to be made here too.
const std::pair<const char*, int32_t> kTypeCodes[] = {
    {"rope_cut", 0}, {"cut_with_trace", 0}, {"collect_star", 1}, {"collect_star", 4}, {"star_collected_gubbo", 2},
    {"water_gubbo", 7}, {"gubbo_swim", 8}, {"gubbo_flewaway", 10}, {"level_no_star", 11}, {"level_3_star_in_a_row", 14},
    {"complete_pack_no_stars", 11}, {"reach_bottom", 9}, {"feed_in_air", 17}, {"eat_candy", 18},
    {"eat_marmelade_candy", 18}, {"eat_christmas_candy", 18}, {"eat_hypno_candy", 18}, {"eat_chocolate_candy", 18},
    {"pop_balloon", 19}, {"add_balloon", 20}, {"cut_3_ropes", 22}, {"push_2_pumps", 23}, {"push_pump", 24},
    {"complete_in_5_seconds", 25}, {"teleport_chewing", 26}, {"level_no_ropes", 15}, {"consume_money", 31},
    {"collect_money", 32}, {"attach_5_balloons_to_candy", 21}, {"level_in_three_hats", 16}, {"acquire_medal", 27},
    {"acquire_medal3", 30}, {"level_on_pack", 6}, {"fruit_collected", 33}, {"fruit_collected_gubbo", 34},
    {"fruit_collected_fallen", 35}, {"fruits_mission_in_a_row", 29}, {"add_score", 39}, {"activate_trigger", 40},
    {"beat_friend", 41},
};

// the descriptions sit at consecutive STR_MENU indexes from 500, in this order
const char* const kDescribedTypes[] = {
    "acquire_medal", "acquire_medal3", "activate_trigger", "add_balloon", "add_score", "attach_5_balloons_to_candy",
    "beat_friend", "collect_money", "collect_moving_star", "collect_star", "complete_in_5_seconds", "consume_money",
    "cut_3_ropes", "cut_with_trace", "eat_candy", "eat_chocolate_candy", "eat_hypno_candy", "eat_marmelade_candy",
    "feed_in_air", "fruit_collected", "fruit_collected_fallen", "fruit_collected_gubbo", "fruits_mission_in_a_row",
    "level_3_star_in_a_row", "level_in_three_hats", "level_no_ropes", "level_no_star", "level_on_pack",
    "gubbo_flewaway", "gubbo_swim", "pop_balloon", "push_2_pumps", "push_pump", "reach_bottom", "rope_cut",
    "star_collected_gubbo", "teleport_chewing", "water_gubbo",
};
// The 38 names above take 500 to 537, and 538 is the time-limit suffix. Inserting a name shifts
// the index of those after it, and one more at the end would land on the suffix.
constexpr int32_t kFirstDescription = 500;
// a type added later has its text past the time-limit suffix
constexpr std::pair<const char*, int32_t> kLaterDescriptions[] = {{"complete_pack_no_stars", 539}};

/// The ICU locale whose plural rules the stored language follows; the game's "br" is Brazilian Portuguese.
std::string descriptionLocale()
{
    ZString* stored = Preferences::instance ? Preferences::instance->getStringForKey(Preferences::localeKey(), nullptr)
                                            : nullptr;
    const std::string language = stored ? stored->getUtf8String() : std::string();
    if (language.empty())
        return "en";
    return language == "br" ? "pt_BR" : language;
}

} // namespace

std::unordered_set<int32_t> getEventCodesForType(const std::string& type)
{
    std::unordered_set<int32_t> codes;
    for (const auto& [name, code] : kTypeCodes) {
        if (type == name)
            codes.insert(code);
    }
    return codes;
}

int64_t getMissionTextId(const std::string& type)
{
    // Built once, on the first call. The position in the list gives the index, so acquire_medal is
    // 500 and acquire_medal3 is 501.
    static const std::unordered_map<std::string, int64_t> texts = [] {
        std::unordered_map<std::string, int64_t> table;
        int32_t index = kFirstDescription;
        for (const char* name : kDescribedTypes)
            table.emplace(name, index++);
        for (const auto& [name, later] : kLaterDescriptions)
            table.emplace(name, later);
        return table;
    }();
    const auto found = texts.find(type);
    return found == texts.end() ? -1 : found->second;
}

ZString* missionDescriptionText(const MissionEntry& entry)
{
    ZString* description = MissionConfig::getMissionText(entry.type);
    // Without a description the bare type name is returned, with neither count nor time limit.
    if (!description)
        return ZString::createWithStdString(entry.type);
    std::string text = NX3::formatCount(description->getUtf8String(), entry.count, descriptionLocale());
    // Zero means no time limit, so the text ends with the description.
    if (entry.timeout == 0)
        return ZString::createWithStdString(text);
    // The limit is divided by 60 for a suffix that speaks of minutes: 300 shows as 5. If the
    // suffix string is missing, the description is shown alone.
    if (ZString* suffix = MissionConfig::menuString(Missions::kTimeLimitText))
        text += NX::formatString(suffix->getUtf8String(), entry.timeout / 60);
    return ZString::createWithStdString(text);
}
