#pragma once

#include "nxkit/platform/host/DisplayAdClient.h"

/// The scripted ad clients' views over the GL view: the banner views in the root view
/// (light grey, "AD" and the unit) and a presented interstitial (grey over the whole
/// root view, "AD", the unit and a close box in the top-right corner). The host loop
/// moves the clients' clocks each frame, draws this after the application and offers it
/// every touch first. Main thread only.
namespace AdOverlay {

/// Side of the interstitial's close box, and its distance from the corner, in points.
constexpr float kCloseBox = 40.0f;
constexpr float kCloseMargin = 8.0f;

/// Before the application's update: the root view (in points) the ads are placed over,
/// then the clients' answers that are due.
void update(float seconds, const AdRootView& root);
/// After the application's draw, over a drawable of this many pixels showing the root
/// view at `scale` pixels per point.
void draw(float widthPixels, float heightPixels, float scale);
/// A touch going down, in pixels: a presented interstitial takes every touch (on its
/// close box it closes, elsewhere it is clicked); a banner view takes the touches on it.
/// False when nothing is there.
bool catchTouch(float xPixels, float yPixels, float scale);
/// The close box's rectangle in points.
AdRect closeBox(const AdRootView& root);

} // namespace AdOverlay
