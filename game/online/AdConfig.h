#pragma once

#include "game/online/ServerConfigManagerDelegate.h"
#include "nxkit/core/ZObject.h"

#include <cstdint>

/// The "ad_config" section: what a recovery ad gives and how often the
/// mission briefing may show. Main thread only.
class AdConfig : public ZObject, public ServerConfigManagerDelegate {
public:
    struct Reward {
        int32_t energy = 0;
        int32_t money = 0;
    };

    /// Created on first use.
    static AdConfig* instance();

    const char* className() const override { return "AdConfig"; }
    void parse(XMLNode* root) override;

    bool isReceived() const { return received; }
    /// Energy for a rewarded video: 5 until the section arrives.
    int32_t getVideoAdEnergy() const;
    /// Coins for a video offered from the map: 70 until the section arrives.
    int32_t getVideoAdFromMapCoins() const;
    /// Coins for a cartoon watched from the map: 50 until the section arrives.
    int32_t getCartoonFromMapCoins() const;

    Reward videoAd;
    Reward videoAdFromMap;
    Reward cartoonFromMap;
    Reward bannerAd;
    Reward bannerAdFromMap;
    /// Briefings per window; 0 shows none.
    int32_t briefingCount = 0;
    /// Window length; 0 does not limit by time.
    int32_t briefingIntervalSeconds = 0;
    bool received = false;
};
