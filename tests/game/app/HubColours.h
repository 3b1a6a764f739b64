#pragma once

// The level start hub's colours in the sample art, as its screenshots show them.
#include "tests/game/app/DemoScreenshot.h"

/// The tab and goal pictograms: the star's gold, the fruit's red, the goal badge's blue.
inline bool isStarGold(Rgb c) { return near(c, {255, 214, 51}, 20); }
inline bool isFruitRed(Rgb c) { return near(c, {216, 67, 58}, 20); }
inline bool isBadgeBlue(Rgb c) { return near(c, {46, 90, 140}, 30); }
/// The hub's text colour, which its goal lines, scores and totals are drawn in.
inline bool isHubText(Rgb c) { return near(c, {0, 87, 127}, 12); }
