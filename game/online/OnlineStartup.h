#pragma once

#include <functional>
#include <string>
#include <vector>

class ServerConfigManager;
class ServerConfigManagerDelegate;

/// What the root controller starts of the online services during start-up.
namespace OnlineStartup {

/// The sections whose owners sit above the online services; any may be null.
struct OwnedSections {
    ServerConfigManagerDelegate* achievements = nullptr;
    ServerConfigManagerDelegate* missions = nullptr;
    ServerConfigManagerDelegate* developerMenu = nullptr;
};

/// The configuration sections in the product's order; the ads-free edition reads only the store's, the wheel's and
/// the hard levels'.
std::vector<ServerConfigManagerDelegate*> sectionsInOrder(const OwnedSections& owned);
/// Registers `sectionsInOrder` with the manager and gives the map's nodes their sections' answers.
void registerSections(ServerConfigManager* manager, const OwnedSections& owned = {});
/// Registers the sections with the process-wide manager, then asks the server.
void registerSectionsAndFetch(const OwnedSections& owned);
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
