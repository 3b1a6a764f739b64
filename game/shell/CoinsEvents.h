#pragma once

#include <cstdint>

namespace Events {

/// Posted as a credit of coins lands, before `CoinsGained`: the missions count it first.
struct CoinsCredited {
    int32_t amount = 0;
};

/// Posted after every credit of coins.
struct CoinsGained {
    int32_t amount = 0;
    int32_t gainReason = 0;
    /// As passed to `addCoins`: 1 paid coins, anything else free coins.
    int32_t coinKind = 0;
};

/// Posted once a spending is accepted, before either counter is touched.
struct CoinsSpending {
    int32_t amount = 0;
};

/// Posted once for each counter a spending touched.
struct CoinsSpent {
    int32_t amount = 0;
    int32_t spendItem = 0;
    /// 0 free coins, 1 paid coins.
    int32_t counter = 0;
};

/// Posted when a spending is refused for lack of coins.
struct CoinsLack {
    int32_t amount = 0;
    int32_t spendItem = 0;
};

} // namespace Events
