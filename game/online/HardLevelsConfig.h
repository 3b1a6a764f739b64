#pragma once

#include "game/online/ServerConfigManagerDelegate.h"

#include <cstdint>
#include <set>
#include <string>

/// The "hard_levels" section: map sequence numbers (from 1) of the levels
/// marked hard.
class HardLevelsConfig : public ServerConfigManagerDelegate {
public:
    static HardLevelsConfig* instance();
    void parse(XMLNode* root) override;

    /// Whether the map's node of that level carries a hard sequence number.
    bool isHardLevel(int32_t pack, int32_t level) const;
    const std::set<int32_t>& getLevels() const { return levels; }

    /// The number at the start of a part after leading blanks; -1 when it does not start with one.
    static int32_t readPart(const std::string& part);

private:
    std::set<int32_t> levels;
};
