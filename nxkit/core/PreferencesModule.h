#pragma once

#include <memory>

namespace NX3 {

class Services;

namespace PreferencesModule {

/// Registers an `IosPreferences` as the `IKeyValueStorage` service and saves it
/// whenever the application will suspend, for as long as the event bus lives.
/// Run once at start-up, after the event bus is registered.
void init(const std::shared_ptr<Services>& services);

} // namespace PreferencesModule

} // namespace NX3
