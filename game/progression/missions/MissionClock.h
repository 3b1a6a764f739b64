#pragma once

#include <cstdint>
#include <functional>

/// The clock the missions read: the wall clock (which a headless run's `--clock`
/// sets) unless a test gives its own.
namespace Missions {

using Clock = std::function<int64_t()>;

/// Unix seconds, truncated toward zero.
int64_t now();
/// An empty clock returns to the wall clock.
void setClock(Clock clock);

} // namespace Missions
