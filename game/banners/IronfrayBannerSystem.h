#pragma once

#include "game/banners/BaseBannerSystem.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/Subscription.h"

#include <cstdint>

namespace Events {

/// The sibling-game promotion closed: `wentToGame` 1 after its go action, 0 after its close
/// button; `firstTime` 1 when it had not been seen before.
struct IronfrayCrossPromoShown {
    int32_t wentToGame = 0;
    int32_t firstTime = 0;
};

/// The level result screen showed its promotion button.
struct IronfrayCrossPromoButtonShown {};

} // namespace Events

/// Whether the sibling game's promotion may appear now: its link and limits come from the
/// feeder's configuration (type 4, any location); it counts levels won and impressions,
/// per session, per rolling 24 hours and in all. Keeps no banner list.
class IronfrayBannerSystem : public BaseBannerSystem {
public:
    /// Created and started on first use; the product registers it with the feeder client.
    static IronfrayBannerSystem* instance();
    /// The availability rule for the instance.
    static bool isCrossPromoAvailable();

    const char* className() const override { return "IronfrayBannerSystem"; }
    void dealloc() override;
    /// Reads wall-clock seconds.
    IronfrayBannerSystem* init() override;
    virtual IronfrayBannerSystem* init(NX3::SystemClock now);
    void cacheWithXMLNode(XMLNode* root) override;
    bool isAvailableNow();

    bool available = false;
    /// Retained, or null.
    ZString* url = nullptr;
    int32_t bannerId = 0;
    int32_t requiredLevels = 3;
    int32_t levelsBetweenImpressions = 5;
    int32_t maxImpressionsPerSession = 1;
    int32_t maxImpressionsPerDay = 2;
    int32_t maxImpressionsPerLifetime = 1000;
    int32_t impressionsThisSession = 0;

private:
    void resetConfiguration();
    void recordImpression();
    void setUrl(ZString* link);

    NX3::SystemClock now;
    NX3::Subscription levelCompleted;
    NX3::Subscription sessionStart;
    NX3::Subscription promoShown;
    NX3::Subscription buttonShown;
};
