/*
 * Empty event types for the bus; the type alone tells which popup has finished hiding.
 */
#pragma once

namespace mok2::coinfruits::events {

struct StartPopupShown { };
struct EndPopupShown { };

} // namespace mok2::coinfruits::events
