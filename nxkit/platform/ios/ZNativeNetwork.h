#pragma once

#include <cstdint>

/// Whether the internet can be reached, as the product asks before online work.
namespace ZNative {

bool isInternetReachable();
/// 0 not reachable, 1 Wi-Fi (a desktop connection counts as Wi-Fi).
int32_t getNetworkStatus();

} // namespace ZNative
