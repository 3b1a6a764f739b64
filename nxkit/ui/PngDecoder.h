#pragma once

#include "nxkit/ui/DecodedImage.h"
#include "nxkit/ui/Inflater.h"

#include <cstddef>
#include <cstdint>
#include <memory>

/// Decodes a PNG of colour type 2 (RGB), 3 (palette), 4 (grey and alpha) or
/// 6 (RGBA), not interlaced, into pixels whose bytes are B, G, R, A. Palette
/// images take bit depth 1, 2, 4 or 8, the others 8. Null on failure, after a
/// line that says why; sizes are capped by `TextureLimits`.
std::unique_ptr<DecodedImage> decodePng(Inflater& inflater, const uint8_t* bytes, size_t length);
