#pragma once

#include "game/map/popups/CoinFruitsEvent.h"

namespace mok2::coinfruits {

/// The event for the level and the map, over the registered Configuration and State.
class ScreenHooks : public CoinFruitsEvent {
public:
    bool isEnabled() const override;
    bool isActive() const override;
    bool isCoinLevel(const LevelNode* node) const override;
    bool isCurrentLevelCoinLevel() const override;
    LevelNode* firstUncollectedCoinLevel() const override;
    std::shared_ptr<const CoinFruitRewards> rewards() const override;
    void addBonusCoins(int32_t coins) override;
    Popup* createStartPopup() override;
    Popup* createEndPopup() override;
};

} // namespace mok2::coinfruits
