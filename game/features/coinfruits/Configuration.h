#pragma once

#include "game/map/popups/CoinFruitsEvent.h"
#include "game/online/ServerConfigManagerDelegate.h"

#include <array>
#include <cstdint>
#include <memory>

namespace mok2::coinfruits {

/// The parsed "coin_fruits" and "fixed_coin_level_reward" nodes.
struct ConfigurationValues {
    bool enabled = false;
    bool fixedRewardEnabled = false;
    /// Coins for medals 1, 2 and 3.
    std::array<int32_t, 3> fixedRewards{10, 10, 10};
    int32_t coinMultiplier = 3;
    int32_t levelInterval = 3;
};

/// The coin-fruits event's server configuration, registered with the
/// configuration manager while it lives; each parse replaces every value.
class Configuration : public ServerConfigManagerDelegate, public CoinFruitRewards {
public:
    using Values = ConfigurationValues;

    Configuration();
    ~Configuration() override;
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

    /// From the defaults: the attributes of the nodes present. A build without the
    /// event keeps it off whatever the server says.
    void parse(XMLNode* root) override;

    bool isEnabled() const override { return values->enabled; }
    bool isFixedRewardEnabled() const { return values->fixedRewardEnabled; }
    /// Medal index 0, 1 or 2; any other reads 0.
    int32_t getFixedReward(int32_t medalIndex) const override;
    int32_t getCoinMultiplier() const { return values->coinMultiplier; }
    int32_t getLevelInterval() const { return values->levelInterval; }
    /// Whether the level of that map number holds coin fruits: none before `first`;
    /// from it on every interval-th (interval 0: only `first`; a negative one counts
    /// as its absolute value).
    bool isCoinLevel(int32_t number, int32_t first) const override;

    /// Replaces every value at once (tests and the developer tools).
    void replace(const ConfigurationValues& reply) { values = std::make_unique<ConfigurationValues>(reply); }

private:
    std::unique_ptr<ConfigurationValues> values;
};

} // namespace mok2::coinfruits
