#pragma once

#include <cstdint>

namespace NX3 {

/// Draws the next service type index (0, 1, 2, ...).
uint32_t nextServiceTypeIndex();
/// Draws the next event type index; event types count separately from service types.
uint32_t nextEventTypeIndex();

/// Dense index of service type T, drawn once on first use; nothing may rely on its value.
template <typename T>
uint32_t serviceTypeIndex()
{
    static const uint32_t index = nextServiceTypeIndex();
    return index;
}

/// Dense index of event type E, drawn once on first use; nothing may rely on its value.
template <typename E>
uint32_t eventTypeIndex()
{
    static const uint32_t index = nextEventTypeIndex();
    return index;
}

} // namespace NX3
