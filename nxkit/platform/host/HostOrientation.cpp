/*
 * Remembers the last accepted orientation mask and turns the current window on its side when the
 * mask rules out its shape.
 */
#include "nxkit/platform/host/HostOrientation.h"

#include "nxkit/core/Log.h"
#include "nxkit/platform/host/GLContext.h"

namespace NX3::Host {

namespace {

constexpr uint32_t kPortraitBits = kOrientationPortrait | kOrientationPortraitUpsideDown;
constexpr uint32_t kLandscapeBits = kOrientationLandscapeRight | kOrientationLandscapeLeft;

uint32_t currentMask = kOrientationPortrait;

} // namespace

uint32_t supportedOrientations()
{
    return currentMask;
}

void setSupportedOrientations(uint32_t mask)
{
    if ((mask & (kPortraitBits | kLandscapeBits)) == 0) {
        NX3::log(NX3::LogLevel::Warning, "Host", "Ignoring the orientation mask %1: no orientation in it", mask);
        return;
    }
    // Kept even when there is no context yet, so the same mask can be applied once one is made.
    currentMask = mask;
    GLContext* context = GLContext::current();
    if (!context)
        return;
    int32_t width = 0;
    int32_t height = 0;
    context->windowSize(width, height);
    // A 640x960 window with mask 8 has no portrait bit and becomes 960x640; a square window is
    // neither tall nor wide and stays.
    const bool tallRefused = height > width && (mask & kPortraitBits) == 0;
    const bool wideRefused = width > height && (mask & kLandscapeBits) == 0;
    if (tallRefused || wideRefused)
        context->resize(height, width);
}

} // namespace NX3::Host
