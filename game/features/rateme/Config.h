#pragma once

#include "game/online/ServerConfigManagerDelegate.h"

#include <cstdint>
#include <vector>

namespace mok2::rateme {

/// The "rate_me_feature" section. Registers itself with the configuration manager
/// while it lives, so the configuration in force applies at once.
class Config : public ServerConfigManagerDelegate {
public:
    struct Values {
        bool enabled = true;
        int32_t winStreak = 3;
        int32_t maxPopups = 3;
        int64_t delayInHours = 12;
        /// Level numbers whose win makes a prompt due.
        std::vector<int32_t> levels{8, 15, 24};
    };

    Config();
    ~Config() override;
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    /// Back to the defaults, then the attributes present; a delay that is not positive
    /// keeps its default.
    void parse(XMLNode* root) override;

    bool isEnabled() const { return values.enabled; }
    int32_t getWinStreak() const { return values.winStreak; }
    int32_t getMaxPopups() const { return values.maxPopups; }
    int64_t getDelayInHours() const { return values.delayInHours; }
    const std::vector<int32_t>& getLevels() const { return values.levels; }
    const Values& getValues() const { return values; }

private:
    Values values;
};

} // namespace mok2::rateme
