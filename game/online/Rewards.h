#pragma once

#include <cstdint>
#include <string>
#include <vector>

class XMLNode;

/// One row of a weighted reward table.
struct ChestItemEntry {
    int32_t type = 0;
    /// Weight of the entry; a negative one counts as 0.
    int32_t probab = 0;
    int32_t min = 0;
    int32_t max = 0;
    /// Coin amounts are rounded to multiples of it; 0 leaves them.
    int32_t multiplicity = 0;
    /// Customization item name ("hat2") of an in-app entry.
    std::string name;
};

/// The reward vocabulary shared by chests, missions, the daily gift and the
/// spin: types, table rows, weighted draws (through the level world's
/// seedable random source), granting and storing a reward.
namespace Rewards {

enum Type : int32_t { NoProduct = 0, Gold = 1, Balloons = 2, Teleport = 3, Bomb = 4, Hint = 5, InApp = 6 };

struct Result {
    int32_t type = 0;
    int32_t count = 0;
    std::string name;
};

/// Uniform in [0, bound) for any 64-bit bound; 0 when bound is below 2.
uint64_t drawBelow(uint64_t bound);
/// Uniform in [min, max]; `min` when `max` is below it.
int32_t rollAmount(int32_t min, int32_t max);

} // namespace Rewards

/// The type of an element name; 0 for "lockpicks" and every unknown name.
int32_t parseChestItemType(const std::string& name);
ChestItemEntry parseChestItem(const XMLNode* element, int32_t type);
Rewards::Result rollChestItem(const ChestItemEntry& entry);
/// Up to ten weighted draws until one gives something; then ten balloons.
Rewards::Result pickRandomChestItem(const std::vector<ChestItemEntry>& entries);
/// Whether anything was granted: an owned or unknown store item, or an unknown type, grants nothing.
bool grantChestItem(const Rewards::Result& result, int32_t reason);
/// The written name of a type; "noproduct" outside 1 to 6.
const char* rewardTypeName(int32_t type);
/// Stores "type_count_name" under the key, saved at once.
void saveReward(const Rewards::Result& result, const std::string& key);
/// The stored reward, or (0, 0, "").
Rewards::Result loadReward(const std::string& key);
/// Whether the customization product (bundle id, a point, the name) is not owned yet.
bool isUnownedCustomization(const std::string& name);
