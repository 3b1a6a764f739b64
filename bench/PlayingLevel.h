#pragma once

// The level screen of a shell run, played: the benchmarks that time frames of a running level start from it.

#include "ShellLevelBench.h"

#include "game/level/GameController.h"
#include "game/scene/IntroController.h"

#include <cstdio>

/// The level screen with the first start's intro ended and the level running; null (said on stderr) when the
/// screen did not open.
inline GameController* playingLevel(ShellLevelBench& shell)
{
    auto* level = dynamic_cast<GameController*>(shell.getRoot()->getChildView(ScreenIndex::Level));
    if (!level) {
        std::fprintf(stderr, "the level screen did not open\n");
        return nullptr;
    }
    // the first start plays the intro over the level: ended, the level starts
    if (auto* intro = dynamic_cast<IntroController*>(level->getActiveChildView()))
        intro->introFinished();
    for (int i = 0; i < 120 && level->getActiveChildView(); ++i)
        shell.frame();
    return level;
}
