#pragma once

#include "game/progression/achievements/Mok2AchievementsConfig.h"

#include <vector>

class XMLNode;

/// Reads the achievements list from its section (the server's "achievements_config" node or the
/// bundled file's root). Each child "achievement" names the achievement by its short name ("id",
/// the bundle identifier is put in front), the level that makes it visible ("pack", "level") and
/// its reward ("kind", "amount", "item"). An entry with a value out of range is left out with a log line.
namespace AchievementsConfigXml {

std::vector<Mok2LocalAchievement> readEntries(const XMLNode* section);
/// The section's "map_button" switch: whether the map may offer the achievements screen.
bool readMapButton(const XMLNode* section);

} // namespace AchievementsConfigXml
