/*
 * Reads the list of hard levels from the server configuration and answers whether a level of the
 * map is on it. parse splits the section's text at commas and keeps the positive numbers readPart
 * finds; isHardLevel turns a pack and level into the map node's ordinal and looks that up in the
 * kept set.
 */
#include "game/online/HardLevelsConfig.h"

#include "game/map/LevelNode.h"
#include "game/map/MapStructure.h"
#include "game/online/ConfigXml.h"
#include "nxkit/core/Log.h"

#include <cctype>
#include <climits>
#include <sstream>

namespace {

const char* const kHardLevelsConfigTag = "HardLevelsConfig";

} // namespace

HardLevelsConfig* HardLevelsConfig::instance()
{
    static HardLevelsConfig config;
    return &config;
}

int32_t HardLevelsConfig::readPart(const std::string& part)
{
    size_t at = 0;
    while (at < part.size() && std::isspace(static_cast<unsigned char>(part[at])))
        ++at;
    bool negative = false;
    if (at < part.size() && (part[at] == '-' || part[at] == '+')) {
        negative = part[at] == '-';
        ++at;
    }
    if (at >= part.size() || !std::isdigit(static_cast<unsigned char>(part[at])))
        return -1;
    int64_t value = 0;
    // Digits are read up to the first other character, so " 12abc" gives 12. The cap is applied at
    // each digit, which keeps the next multiplication by ten far inside 64 bits.
    for (; at < part.size() && std::isdigit(static_cast<unsigned char>(part[at])); ++at) {
        // a number too long for a level is no level
        value = std::min<int64_t>(value * 10 + (part[at] - '0'), int64_t(INT32_MAX) + 1);
    }
    if (negative)
        return value > INT32_MAX ? INT32_MIN : static_cast<int32_t>(-value);
    return value > INT32_MAX ? -1 : static_cast<int32_t>(value);
}

void HardLevelsConfig::parse(XMLNode* root)
{
    // Cleared before the section is looked up, so a configuration without one leaves no level
    // marked.
    levels.clear();
    XMLNode* section = ConfigXml::find(root, "hard_levels");
    if (!ConfigXml::hasText(section))
        return;
    const std::string text = ConfigXml::text(section);
    NX3::log(NX3::LogLevel::Debug, kHardLevelsConfigTag, "Config value: '%1'.", text);
    std::istringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        const int32_t value = readPart(part);
        // For "3,,-5,8" the empty part gives -1 and "-5" gives -5; both are logged and skipped,
        // leaving 3 and 8.
        if (value <= 0) {
            NX3::log(NX3::LogLevel::Warning, kHardLevelsConfigTag, "Something is wrong with this part: '%1'.", part);
            continue;
        }
        levels.insert(value);
    }
    NX3::log(NX3::LogLevel::Debug, kHardLevelsConfigTag, "Finished reading configuration.");
}

bool HardLevelsConfig::isHardLevel(int32_t pack, int32_t level) const
{
    const LevelNode* node = MapStructure::instance()->getLevelNode(pack, level);
    return node && levels.count(node->getOrdinal()) > 0;
}
