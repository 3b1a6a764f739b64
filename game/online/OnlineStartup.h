#pragma once

#include <functional>
#include <string>

class ServerConfigManager;

/// What the root controller starts of the online services when it is activated.
namespace OnlineStartup {

/// Registers the configuration sections with the manager in the product's order.
void registerSections(ServerConfigManager* manager);
/// Registers the sections with the process-wide manager, then asks the server.
void registerSectionsAndFetch();
/// Cloud save, the social login and the progress server: the accessor
/// registers (restoring the cloud's progress when the saved preferences were
/// lost to damage), the social manager and the progress provider hear each other, a
/// silent login runs and the installation registers, then reports.
void startCloudAndSocial(std::function<std::string()> applicationVersion);
/// The coins reminder of the local notifications runs the store's coins sale.
void installCoinsSale();

} // namespace OnlineStartup
