#pragma once

#include <cstdint>

/// The catalogue's coins sale (enableable sale 4), which the coins reminder of the
/// local notifications runs for players low on coins. Without it in the catalogue
/// it never runs and scheduling it does nothing.
namespace StoreF2pCoinsSale {

constexpr int32_t kSaleId = 4;

/// Its window holds now and it is not bought.
bool isActive();
/// Stores its window, seconds since 1970; every store opened later sells it then.
void schedule(int64_t start, int64_t finish);

} // namespace StoreF2pCoinsSale
