#pragma once

#include "game/features/coinfruits/CoinFruitGrid.h"
#include "game/shell/CoinFruitRecords.h"
#include "nxkit/core/Subscription.h"

#include <cstdint>

namespace mok2::coinfruits {

/// The coin-fruits event for this player: its popups start and end it, and the
/// collected coin fruits of each level and the coins they paid are kept in the
/// preferences. The game scene reads and stores a level's coin fruits through it.
class State : public CoinFruitRecords {
public:
    static constexpr const char* kAlreadySawEventKey = "PREFS_USER_ALREADY_SAW_EVENT";
    static constexpr const char* kEventActiveKey = "PREFS_COIN_FRUITS_EVENT_IS_CURRENTLY_ACTIVE";
    static constexpr const char* kBonusCoinsKey = "PREFS_COIN_FRUITS_TOTAL_BONUS_COINS_COLLECTED";

    /// Subscribes to the two popup events on the registered event bus.
    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    /// The stored grid of a level (pack and level index from 0); empty when none or invalid.
    CoinFruitGrid loadCollectedCoins(int32_t pack, int32_t level) const;
    void saveCollectedCoins(const CoinFruitGrid& grid, int32_t pack, int32_t level) const;
    bool isCoinFruitLevel() const override;
    /// The scene's column is the stored grid's row.
    CoinFruitLayout loadLayout(int32_t pack, int32_t level) const override;
    void storeLayout(const CoinFruitLayout& layout, int32_t pack, int32_t level) const override;
    /// Adds to the total of coins paid for coin fruits.
    void addBonusCoins(int32_t coins) const;

private:
    NX3::Subscription startShown;
    NX3::Subscription endShown;
};

} // namespace mok2::coinfruits
