#pragma once

#include <cstdint>

/// The largest texture side the decoders accept. Image sizes come from files
/// that may be downloaded, so every decoder checks them against this cap
/// before it allocates; the GL layer sets it to GL_MAX_TEXTURE_SIZE once a
/// context exists.
namespace TextureLimits {

inline constexpr uint32_t kDefaultMaxDimension = 4096;

/// kDefaultMaxDimension until the GL layer sets it.
uint32_t maxDimension();
/// 0 restores the default.
void setMaxDimension(uint32_t pixels);
/// Width and height both between 1 and maxDimension.
bool isAcceptedSize(uint32_t width, uint32_t height);

} // namespace TextureLimits
