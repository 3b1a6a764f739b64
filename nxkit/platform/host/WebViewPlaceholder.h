#pragma once

#include <cstdint>
#include <string>

namespace NX3::Host {

/// Draws every visible web view's placeholder over the finished frame: dark
/// grey, its page address in the middle and the close box in the top-right
/// corner, each layer blended at the view's alpha. width and height are the
/// frame's pixels. GL thread.
void drawWebViewPlaceholders(int32_t width, int32_t height);

/// Every web view takes the frame's new size in pixels (a turned screen).
void resizeWebViews(int32_t width, int32_t height);

/// A touch going down at pixel (x, y), offered to the newest visible web view
/// first: true when a placeholder caught it (a tap on the close box posts "dismiss").
bool catchWebViewTouch(float x, float y);

/// The page of the newest web view in the hierarchy posts the message, as a
/// script would; nothing happens without one.
void postPageMessage(const std::string& message);

} // namespace NX3::Host
