#pragma once

namespace mok2::coinfruits {

/// The event is switched on in the registered configuration; false without one.
bool isEnabled();
/// The preference that marks the event as running.
bool isEventActive();
/// The current level is one of the event's coin levels. Until the map's coin levels land, no level is.
bool isCoinFruitLevel();

} // namespace mok2::coinfruits
