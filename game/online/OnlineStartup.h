#pragma once

class ServerConfigManager;

/// What the root controller starts of the online services when it is activated.
namespace OnlineStartup {

/// Registers the configuration sections with the manager in the product's order.
void registerSections(ServerConfigManager* manager);
/// Registers the sections with the process-wide manager, then asks the server.
void registerSectionsAndFetch();

} // namespace OnlineStartup
