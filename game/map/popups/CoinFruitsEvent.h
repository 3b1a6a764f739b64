#pragma once

#include "nxkit/core/Services.h"

#include <cstdint>
#include <memory>

class LevelNode;
class Popup;

/// The coin-fruits event's rewards, as the level pays a win.
class CoinFruitRewards {
public:
    virtual ~CoinFruitRewards() = default;
    virtual bool isEnabled() const = 0;
    /// Medal index 0, 1 or 2; any other reads 0.
    virtual int32_t getFixedReward(int32_t medalIndex) const = 0;
    /// Whether the level of that map number holds coin fruits, counting from the map number `first`.
    virtual bool isCoinLevel(int32_t number, int32_t first) const = 0;
};

/// The coin-fruits event as the level and the map see it. The coin-fruits feature registers it in the service
/// locator; without it the event never shows.
class CoinFruitsEvent {
public:
    virtual ~CoinFruitsEvent() = default;
    /// Switched on in the registered configuration.
    virtual bool isEnabled() const = 0;
    /// Announced to this player and not ended yet.
    virtual bool isActive() const = 0;
    /// The event is on and the node's level holds coin fruits.
    virtual bool isCoinLevel(const LevelNode* node) const = 0;
    /// The same of the current map level.
    virtual bool isCurrentLevelCoinLevel() const = 0;
    /// The first unlocked coin level with none of its fruits collected; null when there is none.
    virtual LevelNode* firstUncollectedCoinLevel() const = 0;
    /// The rewards of the registered configuration; null without one.
    virtual std::shared_ptr<const CoinFruitRewards> rewards() const = 0;
    /// Adds to the total of coins paid for coin fruits.
    virtual void addBonusCoins(int32_t coins) = 0;
    /// The announcement and the farewell, built and autoreleased, not shown.
    virtual Popup* createStartPopup() = 0;
    virtual Popup* createEndPopup() = 0;
};

/// The registered event; null while the feature is off.
inline std::shared_ptr<CoinFruitsEvent> coinFruitsEvent()
{
    return NX3::Services::instance()->get<CoinFruitsEvent>();
}
