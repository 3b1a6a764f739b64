#pragma once

#include <cstdint>
#include <string>

namespace Events {

/// Booster kinds as the boosters events carry them.
enum BoosterType : int32_t { BoosterCandyRain = 1, BoosterBalloons = 2, BoosterHints = 3, BoosterTeleports = 4, BoosterBombs = 5 };

/// Posted by `PurchaseHelper::addAmount` after boosters were added.
struct BoostersGained {
    int32_t type = 0;
    int32_t amount = 0;
    int32_t reason = 0;
};

/// Posted by `PurchaseHelper::spendAmount` after boosters were spent; the count is not carried.
struct BoostersSpent {
    int32_t type = 0;
    int32_t pack = 0;
    int32_t level = 0;
    /// 0 normal, 1 fruit challenge, 2 challenge.
    int32_t gameMode = 0;
};

/// Posted by the level's HUD when the player taps a power-up he has none of.
struct BoostersLack {
    int32_t type = 0;
    int32_t pack = 0;
    int32_t level = 0;
    /// 0 normal, 1 fruit challenge, 2 challenge.
    int32_t gameMode = 0;
};

/// Posted by `InAppHelper` after a purchased product's contents were granted and saved,
/// or after a restore gave a product back.
struct InAppPurchaseContentProvided {
    std::string productId;
    /// 0 a coins pack, 2 a personal offer, 1 the royal bundle, 3 anything else.
    int32_t kind = 0;
    /// Given back by a restore: no new purchase.
    bool restored = false;
};

} // namespace Events

namespace mok2::events {

/// Posted after energy was added.
struct EnergyAdded {
    int32_t added = 0;
    int32_t poolSize = 0;
    /// 0 bought with coins, 1 a rewarded video, 2 the passing of time.
    int32_t reason = 0;
};

} // namespace mok2::events

namespace Events::Game {

/// Posted when an extra-hint offer popup opens.
struct ExtraHintsPopupShown {};

/// Posted by an extra-hint popup's buttons.
struct ExtraHintsPopupPressed {
    /// 0 closed, 1 free hint taken, 2 a rewarded video is about to show.
    int32_t button = 0;
};

/// Posted after an extra-hint popup added hints to the counter.
struct ExtraHintsHintGained {
    /// 0 free, 1 for a video, 2 after an interrupted video.
    int32_t source = 0;
    int32_t count = 0;
};

} // namespace Events::Game

namespace Events {

/// The store's product information has arrived.
struct ProductsInfoLoaded {};

/// The last payment of a run of store-started payments has ended.
struct DeferredExternalPurchasingFinished {};

/// A product's promotion visibility as the store reported it: 0 default, 1 visible, 2 hidden.
struct ExternalStateFetched {
    std::string productId;
    int32_t visibility = 0;
};

/// A product's promotion visibility after the game set it.
struct ExternalStateUpdated {
    std::string productId;
    int32_t visibility = 0;
};

} // namespace Events
