#include "nxkit/ui/TextureLimits.h"

#include <atomic>

namespace {

// decoders run on worker threads while the GL thread may set the cap
std::atomic<uint32_t> gMaxDimension{TextureLimits::kDefaultMaxDimension};

} // namespace

uint32_t TextureLimits::maxDimension()
{
    return gMaxDimension.load(std::memory_order_relaxed);
}

void TextureLimits::setMaxDimension(uint32_t pixels)
{
    gMaxDimension.store(pixels ? pixels : kDefaultMaxDimension, std::memory_order_relaxed);
}

bool TextureLimits::isAcceptedSize(uint32_t width, uint32_t height)
{
    const uint32_t cap = maxDimension();
    return width >= 1 && height >= 1 && width <= cap && height <= cap;
}
