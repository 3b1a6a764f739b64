#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Writes 8-bit RGBA rows, top row first, as a PNG file. False, with a log
/// line, when the size does not match the pixels or the file cannot be written.
bool writePng(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba);

/// Writes the bound framebuffer's rectangle (0, 0, width, height) as a PNG file, top row
/// first; false as for `writePng`.
bool writeFramebufferPng(const std::string& path, int32_t width, int32_t height);
