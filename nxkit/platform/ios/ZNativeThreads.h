#pragma once

namespace ZNative {

/// Runs function(argument) on a new detached thread. When no thread can be
/// made, std::system_error ("thread constructor failed") is raised, as the
/// standard thread raises it.
void runDetached(void (*function)(void*), void* argument);

/// Blocks until every thread runDetached started has returned, the ones they
/// started in turn included: what they touch must outlive them, so a run
/// waits here before it tears its objects down.
void waitForDetachedThreads();

/// Wraps one unit of work on a worker thread: when it ends, the calling
/// thread's autorelease list is drained, releasing every object on it.
class AutoreleasePoolScope {
public:
    AutoreleasePoolScope() = default;
    ~AutoreleasePoolScope();
    AutoreleasePoolScope(const AutoreleasePoolScope&) = delete;
    AutoreleasePoolScope& operator=(const AutoreleasePoolScope&) = delete;
};

} // namespace ZNative
