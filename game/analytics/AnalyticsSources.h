#pragma once

#include "game/shell/GameProgress.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace mok2::analytics {

/// What the reports ask of services owned elsewhere, one entry each; the application
/// points every entry at its owner at start-up. An empty entry answers the value
/// the reports take for "not there": false, 0, empty or "default".
struct AnalyticsSources {
    /// The application's short version.
    std::function<std::string()> appVersion;
    /// The hard-levels configuration's verdict on a level.
    std::function<bool(LevelRef)> isHardLevel;
    /// Coin fruits are on and the reported level number is a coin level.
    std::function<bool(int32_t levelNumber)> isCoinFruitsLevel;
    /// Total foreground play time in seconds.
    std::function<int64_t()> totalTimeActive;
    /// The "config_id" of the applied server configuration.
    std::function<std::string()> configNumber;
    /// The server configuration arrived from the server in this run (a cached one does not count).
    std::function<bool()> serverConfigReceived;
    /// The catalogue's default price text of a product ("$2.99"); empty when unknown.
    std::function<std::string(const std::string& productId)> defaultPriceText;
    /// The store's promotion visibility of a product: 1 shown, 2 hidden, 0 neither known to be (the program
    /// answers 1 or 0).
    std::function<int32_t(const std::string& productId)> storePromotionState;
    /// The running sponsorship banner's id while its hat images are present; empty otherwise.
    std::function<std::optional<int32_t>()> sponsoredHatBannerId;
};

/// The process-wide entries.
AnalyticsSources& analyticsSources();

} // namespace mok2::analytics
