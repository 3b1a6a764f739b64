#pragma once

#include "nxkit/ui/DecodedImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>

/// Decodes a baseline or progressive JPEG held in memory into pixels whose
/// bytes are R, G, B, A (alpha 255), through libjpeg-turbo. Null, after a log
/// line, when the library cannot read it or its size is over `TextureLimits`.
std::unique_ptr<DecodedImage> decodeJpeg(const uint8_t* bytes, size_t length);
