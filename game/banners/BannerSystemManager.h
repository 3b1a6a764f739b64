#pragma once

#include <cstdint>

/// The banner-feeder client. Until the banner issue adds the feeder, its
/// configuration values are the defaults of a configuration that carries none;
/// tests set them. Main thread only.
class BannerSystemManager {
public:
    /// Values read from the last feeder configuration.
    struct FeederValues {
        int32_t bottomBannersFirstLevel = -1; ///< "bms_game_parameter_ad_bottom_banners_first_level"
        int32_t moreGamesFirstShown = 10;     ///< "moregames_first_shown"
        int32_t moreGamesSessionFrequency = 1; ///< "moregames_session_frequency"
        int32_t ageGate = -1;                 ///< "age-gate"
    };

    /// Created on first use.
    static BannerSystemManager* instance();

    int32_t getBottomBannersFirstLevel() const { return values.bottomBannersFirstLevel; }
    int32_t getMoreGamesFirstShown() const { return values.moreGamesFirstShown; }
    int32_t getMoreGamesSessionFrequency() const { return values.moreGamesSessionFrequency; }
    /// The age-gate limit; -1 when the configuration has none.
    int32_t getAgeGate() const { return values.ageGate; }

    /// Tests only: the values a feeder configuration would give.
    void setFeederValuesForTesting(const FeederValues& newValues) { values = newValues; }

private:
    FeederValues values;
};
