#pragma once

#include <functional>
#include <string>

class ServerConfigManager;

/// What the root controller starts of the online services during start-up.
namespace OnlineStartup {

/// Registers the configuration sections with the manager in the product's order.
void registerSections(ServerConfigManager* manager);
/// Registers the sections with the process-wide manager, then asks the server.
void registerSectionsAndFetch();
/// Cloud save: the accessor registers, restoring the cloud's progress when the
/// saved preferences were lost to damage; progress requests carry the version.
void startCloud(std::function<std::string()> applicationVersion);
/// The social manager and the progress provider hear each other, and a silent
/// login runs; the start-up screen's end calls it, the ads-free edition never.
void loginToSocialNetwork();
/// The two stop hearing each other; the application's end calls it (they outlive it).
void unlinkSocialNetwork();
/// The installation registers with the progress server, then reports; only
/// once the player's age is known.
void registerAndReportProgress();
/// The coins reminder of the local notifications runs the store's coins sale.
void installCoinsSale();

} // namespace OnlineStartup
