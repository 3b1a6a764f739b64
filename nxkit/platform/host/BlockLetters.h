#pragma once

#include "nxkit/core/RGBAColor.h"

#include <string>

/// Text drawn as blocks of a 3 × 5 grid per character, for host stand-ins that must
/// show a word without any font: upper-case letters (lower case maps to them),
/// digits and / _ - . ; anything else is a blank. Through the transform stack.
namespace BlockLetters {

/// Top-left at (x, y); `cell` is the side of one block.
void draw(const std::string& text, float x, float y, float cell, const RGBAColor& color);
/// The drawn width: four cells per character, less the last gap.
float width(const std::string& text, float cell);

} // namespace BlockLetters
