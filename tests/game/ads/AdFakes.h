/*
 * Replaces the banner-management service with objects in memory that a test steers. The test puts
 * banners into the manager's map by location, the ad code asks the manager for a creative and
 * leaves its callbacks in it, and the test then calls those callbacks to press, close or fail the
 * show. The configuration answers game parameters from a map in the same way, so a test can change
 * a setting between two steps.
 */
#pragma once

// Stand-ins for the banner-management service: creatives closed, pressed or failed by hand, a manager handing them
// out per location, and game parameters set by the test.

#include "nxkit/bms/IConfiguration.h"
#include "nxkit/bms/IInterstitialManager.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace adfakes {

/// A banner-management creative the test closes, presses or fails by hand.
class FakeCreative : public NX3::Bms::IInterstitial {
public:
    FakeCreative(std::shared_ptr<NX3::Bms::BannerData> banner, NX3::Bms::InterstitialLocation where)
        : banner(std::move(banner))
        , where(where)
    {
    }
    void show() override { ++shows; }
    // The callbacks are just stored. A test calls `closed`, `pressed` or `failed` itself, and only
    // after the ad code has set it, since calling an empty std::function throws.
    void setOnClosed(std::function<void()> callback) override { closed = std::move(callback); }
    void setOnPressed(std::function<void()> callback) override { pressed = std::move(callback); }
    void setOnFailed(std::function<void()> callback) override { failed = std::move(callback); }
    std::shared_ptr<NX3::Bms::BannerData> bannerData() override { return banner; }
    NX3::Bms::InterstitialLocation location() override { return where; }

    std::shared_ptr<NX3::Bms::BannerData> banner;
    NX3::Bms::InterstitialLocation where;
    std::function<void()> closed;
    std::function<void()> pressed;
    std::function<void()> failed;
    int shows = 0;
};

/// Hands out a creative per location while it has a banner for it; notes every request.
class FakeManager : public NX3::Bms::IInterstitialManager {
public:
    std::shared_ptr<NX3::Bms::IInterstitial> createInterstitial(NX3::Bms::InterstitialLocation where) override
    {
        // Noted before the lookup, so a request that ends with null counts too.
        asked.push_back(where);
        const auto found = banners.find(where);
        if (found == banners.end())
            return nullptr;
        // `last` owns the creative as well, so a test about its lifetime has to reset this pointer
        // first.
        last = std::make_shared<FakeCreative>(found->second, where);
        return last;
    }
    void setUiDelegateFactory(const std::shared_ptr<NX3::Bms::IStaticInterstitialUiDelegateFactory>& value) override
    {
        factory = value;
    }
    // Leaves the counts alone: here a show doesn't change `shown`, so a test sets the numbers
    // itself.
    void markShown(NX3::Bms::IInterstitial&) override { }
    void resetLimits() override { shown = {}; }
    int32_t shownThisSession() override { return shown[0]; }
    int32_t shownThisDay() override { return shown[1]; }
    int32_t shownThisWeek() override { return shown[2]; }
    int32_t shownThisMonth() override { return shown[3]; }
    int32_t shownInLifetime() override { return shown[4]; }

    /// Per session, day, week, month and lifetime.
    std::array<int32_t, 5> shown {};

    std::map<NX3::Bms::InterstitialLocation, std::shared_ptr<NX3::Bms::BannerData>> banners;
    std::vector<NX3::Bms::InterstitialLocation> asked;
    std::shared_ptr<FakeCreative> last;
    // Weak, so `expired()` tells whether anyone still owns the factory.
    std::weak_ptr<NX3::Bms::IStaticInterstitialUiDelegateFactory> factory;
};

class FakeConfiguration : public NX3::Bms::IConfiguration {
public:
    std::vector<std::shared_ptr<NX3::Bms::BannerData>> banners() override { return {}; }
    std::string gameParameter(const std::string& name) override
    {
        // A missing parameter reads as an empty string, not as an error.
        const auto found = parameters.find(name);
        return found == parameters.end() ? std::string() : found->second;
    }
    void update(const std::string&) override { }
    std::map<std::string, std::string> parameters;
};

inline std::shared_ptr<NX3::Bms::BannerData> banner(const std::string& id, NX3::Bms::BannerData::Kind kind,
    const std::string& url)
{
    auto data = std::make_shared<NX3::Bms::BannerData>();
    data->id = id;
    data->kind = kind;
    data->url = NX3::Url(url);
    return data;
}

} // namespace adfakes
