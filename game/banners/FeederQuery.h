#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// What a configuration request tells the banner feeder, as plain values.
struct FeederQuery {
    std::string baseAddress; ///< "https://" and the feeder's host
    std::string app;
    std::string platform;
    std::string placements; ///< the "d" value
    std::string locale;
    std::string lang;
    std::string store;
    std::string osVersion;
    std::string version;
    std::string timeZone;
    int32_t network = 0;
    std::string model;
    std::string carrier;
    std::string hash;
    int32_t userAge = -1;
    int32_t ageGate = -1;
    /// The installed sibling applications, as the installed-apps lookup reports them.
    std::vector<std::string> sisterApps;
};

/// The configuration request's address: the values percent-encoded (the carrier
/// as it is), an empty hash sent as "0", "&sister_apps=" with the installed siblings
/// each percent-encoded and joined with "," (nothing after "=" without one), "&age="
/// only with an age.
std::string feederConfigurationUrl(const FeederQuery& query);

/// The "d" value: the placement sizes for a resolution class and a screen.
std::string feederPlacementSizes(int32_t resolutionClass, float screenWidth, float screenHeight);
