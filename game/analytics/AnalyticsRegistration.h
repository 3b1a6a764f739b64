#pragma once

#include <memory>

namespace NX3 {
class Services;
}

/// Registers the analytics manager and adds its consumers: the event client's
/// main instance ("default"), its sponsorship instance ("Sponsorship") when the
/// build has a key and a name for it, and the session client ("None"). Points
/// the event client's uploads at the analytics endpoint setting first, and runs
/// them after every frame.
void registerAnalyticsServices(const std::shared_ptr<NX3::Services>& services);
