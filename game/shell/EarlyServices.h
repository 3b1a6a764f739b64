#pragma once

#include <memory>

namespace NX3 {
class Services;
}

namespace NX2 {

/// The early registration, run once at process start on the main thread before
/// the application starts: the platform object holder, the event bus, the
/// key-value storage, the file system, the assertion observer and the thread
/// manager, in that order.
void initEarlyServices(const std::shared_ptr<NX3::Services>& services);

/// Registers an `NX3::ThreadManager` made on the calling (main) thread unless an
/// `NX3::IThreadManager` is registered, and runs its main-thread tasks after
/// every frame for the rest of the run.
void initThreadManager(const std::shared_ptr<NX3::Services>& services);

} // namespace NX2
