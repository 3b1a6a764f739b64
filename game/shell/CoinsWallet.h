#pragma once

#include <cstdint>

/// The player's coins: paid coins in the item counter "coins", free coins in
/// "coins_free", both kept by `PurchaseHelper`. Every credit and spending goes
/// through `addCoins` and `spendCoins`, which tell the missions and post
/// `Events::CoinsGained`, `Events::CoinsSpent` and `Events::CoinsLack`. Main thread.

/// Coin kinds passed to `addCoins`.
constexpr int32_t kPaidCoins = 1;
constexpr int32_t kFreeCoins = 0;

/// Free plus paid coins.
int32_t getCoinsBalance();
/// Credits paid coins for kind 1, free coins otherwise; whether a subscriber
/// handled the event. A negative amount is refused: logged, nothing changes, false.
bool addCoins(int32_t amount, int32_t gainReason, int32_t coinKind);
/// Takes free coins first, then paid coins; false when the balance is short or
/// the amount is negative (then nothing changes).
bool spendCoins(int32_t amount, int32_t spendItem);

int32_t getFreeCoinsGainedTotal();
int32_t getCoinsGainedTotal();
int32_t getAllCoinsGainedTotal();
int32_t getCoinsUsedTotal();
