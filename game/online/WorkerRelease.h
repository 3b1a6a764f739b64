#pragma once

#include <memory>

/// Lets `held` go on a worker when there is a thread manager, else at once: a large structure freed piece by
/// piece would take a frame of its own. A task dropped with the threads still lets it go, where the task is
/// destroyed.
void releaseOnWorker(std::shared_ptr<void> held);
