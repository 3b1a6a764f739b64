#pragma once

#include <cstdint>

/// Values read from the banner feeder's last configuration; -1 means not given. Each lies in
/// -1..1000 (frequencies), -1..150 (the age gate) or -1..100000 (levels, sessions):
/// a value outside is logged and read as not given.
struct FeederValues {
    int32_t bottomBannersFirstLevel = -1; ///< "bms_game_parameter_ad_bottom_banners_first_level"
    int32_t interstitialFrequency = -1;   ///< "bms_game_parameter_interstitial_frequency"
    int32_t videoFrequency = -1;          ///< "bms_game_parameter_video_frequency"
    int32_t interstitialsFirstTime = -1;  ///< "bms_game_parameter_ad_interstitials_first_time"
    int32_t crossPromoAfter = -1;         ///< "bms_game_parameter_show_cross_promo_after"
    int32_t crossPromoInterval = -1;      ///< "bms_game_parameter_show_cross_promo_interval"
    int32_t moreGamesFirstShown = 10;     ///< "moregames_first_shown"
    int32_t moreGamesSessionFrequency = 1; ///< "moregames_session_frequency"
    int32_t ageGate = -1;                 ///< "age-gate"
};

/// Where the player settings read the feeder's values (the age gate, the more-games
/// page). The feeder lies above the settings and installs itself when it is made.
class FeederValuesSource {
public:
    virtual ~FeederValuesSource() = default;
    virtual const FeederValues& feederValues() const = 0;
};

/// Not owned; null reads as a feeder that gave no configuration. Main thread only.
void setFeederValuesSource(const FeederValuesSource* source);
/// The installed source's values, else the defaults.
const FeederValues& currentFeederValues();
