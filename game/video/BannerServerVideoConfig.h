#pragma once

#include "game/banners/BaseBannerSystem.h"
#include "nxkit/core/ZObject.h"

#include <cstdint>
#include <functional>

class XMLNode;

/// The video channel's two numbers from the banner service's game parameters.
class BannerServerVideoConfig : public ZObject {
public:
    static constexpr int32_t kDefaultRequestFrequency = 60;
    static constexpr int32_t kDefaultCartoonFrequency = 1;

    const char* className() const override { return "BannerServerVideoConfig"; }
    BannerServerVideoConfig* init() override;
    /// Every reply sets both numbers: a missing or non-positive parameter is its default.
    void updateWithXMLNode(XMLNode* root);

    /// Minutes between feeder refreshes while the game runs.
    int32_t getVideoConfigRequestFrequency() const { return videoConfigRequestFrequency; }
    /// Videos between ads before a video.
    int32_t getVideoCartoonFrequency() const { return videoCartoonFrequency; }

private:
    int32_t videoConfigRequestFrequency = kDefaultRequestFrequency;
    int32_t videoCartoonFrequency = kDefaultCartoonFrequency;
};

/// A banner system with no banners that hands every banner-service reply to a callback.
class Mok2BannerSystemListener : public BaseBannerSystem {
public:
    /// The system id and placement kind it registers under.
    static constexpr int32_t kVideoConfigSystemId = 9;

    const char* className() const override { return "Mok2BannerSystemListener"; }
    void cacheWithXMLNode(XMLNode* root) override;

    std::function<void(XMLNode*)> callback;
};

/// When the feeder reply is due again: strictly more than the interval after the last refresh.
class VideoConfigRefresher {
public:
    /// True (and the time noted) when now is more than minutes after the last refresh; the first call is due.
    bool refreshIfDue(double now, int32_t minutes);

private:
    double lastRefresh = 0.0;
};
