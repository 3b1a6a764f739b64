#pragma once

/// The banner feeder's part of the root controller: the banner systems registered in
/// their order, the held configuration applied, a new one asked for at start-up and on
/// each return to the foreground, and the sponsorship refreshed when its pack changes.
namespace BannerStartup {

/// At the root controller's activation: registers the systems, requests the
/// configuration and preloads the four interstitial systems.
void start();
/// On a return to the foreground.
void resume();
/// Every frame: refreshes the sponsorship's images after a pack event.
void update();

} // namespace BannerStartup
