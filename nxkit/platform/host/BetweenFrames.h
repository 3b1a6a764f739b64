#pragma once

#include <functional>

namespace NX3::Host {

/// Work the platform would run on its main queue between frames (a scheduled notification coming due). The host
/// loop runs every task after each frame, in the order they were added; a task stays for the process.
void addBetweenFramesTask(std::function<void()> task);
void runBetweenFramesTasks();

} // namespace NX3::Host
