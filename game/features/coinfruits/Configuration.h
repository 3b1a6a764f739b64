#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace mok2::coinfruits {

/// The coin-fruits event's server configuration; a reply replaces every value at once.
class Configuration {
public:
    struct Values {
        bool enabled = false;
        bool rewardFixed = false;
        /// Coins for medals 1, 2 and 3.
        std::array<int32_t, 3> fixedRewards{10, 10, 10};
        int32_t coinMultiplier = 3;
        int32_t levelInterval = 3;
    };

    virtual ~Configuration() = default;

    void replace(const Values& reply) { values = reply; }

    bool isEnabled() const { return values.enabled; }
    bool isFixedRewardEnabled() const { return values.rewardFixed; }
    /// Medal index 0, 1 or 2; any other reads 0.
    int32_t getFixedReward(int32_t medalIndex) const;
    int32_t getCoinMultiplier() const { return values.coinMultiplier; }
    int32_t getLevelInterval() const { return values.levelInterval; }
    /// Whether the level of that map number holds coin fruits: none before `first`; from it on every interval-th
    /// (interval 0: only `first`, -1: every level).
    bool isCoinLevel(int32_t number, int32_t first) const;

private:
    Values values;
};

} // namespace mok2::coinfruits
