#pragma once

#include <cstdint>

/// The root controller's child screens by index.
namespace ScreenIndex {

constexpr int32_t Startup = 0;
constexpr int32_t AgeGate = 1;
constexpr int32_t Menu = 2;
constexpr int32_t Level = 3;
constexpr int32_t Loading = 4;
constexpr int32_t CompassLoading = 5;
constexpr int32_t MapPicker = 6;
constexpr int32_t VideoPlayer = 7;
constexpr int32_t Map = 8;
constexpr int32_t Achievements = 9;

} // namespace ScreenIndex
