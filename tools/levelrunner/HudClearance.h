#pragma once

#include <string>

class GameController;

/// Whether the level screen's character stands clear of the HUD's lower corners: its body's box (design pixels)
/// and what it stands on (the static bodies it touches) meet neither the power-up row (lower left) nor the level
/// caption (lower right), as both were last drawn.
/// Prints the boxes; on an overlap, one line to stderr naming the corner.
bool characterClearOfHud(GameController* controller, const std::string& mapName);
