#pragma once

#include "game/online/Rewards.h"
#include "game/online/ServerConfigManagerDelegate.h"
#include "nxkit/core/ZObject.h"

#include <vector>

/// The "chest_config" section: the small, medium and large chest tables, with
/// built-in tables whenever the configuration has none. It reads the current
/// configuration when created. Main thread only.
class ChestConfig : public ZObject, public ServerConfigManagerDelegate {
public:
    enum Size : int32_t { Small = 0, Medium = 1, Large = 2 };

    static ChestConfig* instance();
    /// The built-in document.
    static const char* defaultDocument();

    ChestConfig* init() override;
    const char* className() const override { return "ChestConfig"; }
    void parse(XMLNode* root) override;

    /// The table of a chest size; the small one for an unknown size.
    const std::vector<ChestItemEntry>& getTable(int32_t size) const;

    std::vector<ChestItemEntry> small;
    std::vector<ChestItemEntry> medium;
    std::vector<ChestItemEntry> large;
};
