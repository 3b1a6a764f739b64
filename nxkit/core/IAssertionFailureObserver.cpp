/*
 * Keeps one process-wide observer pointer behind a mutex and routes failed checks to it, or to
 * NX::assertionFailed when none is set. The lock covers only the pointer, so an observer must stay
 * alive while a report may still be using it.
 */
#include "nxkit/core/IAssertionFailureObserver.h"

#include "nxkit/core/AssertionFailed.h"

#include <mutex>

namespace NX3 {

namespace {

std::mutex& observerMutex()
{
    static std::mutex mutex;
    return mutex;
}

IAssertionFailureObserver* g_observer = nullptr;

IAssertionFailureObserver* currentObserver()
{
    std::lock_guard<std::mutex> lock(observerMutex());
    return g_observer;
}

} // namespace

void setAssertionFailureObserver(IAssertionFailureObserver* observer)
{
    std::lock_guard<std::mutex> lock(observerMutex());
    g_observer = observer;
}

void reportAssertionFailure(const char* file, int line, const char* function, const char* expression)
{
    // called outside the lock: the start-up observer never returns
    if (IAssertionFailureObserver* observer = currentObserver()) {
        observer->onAssertionFailed(file, line, expression);
        // If the observer returns, so does this function, and the code after the failed check runs
        // on.
        return;
    }
    NX::assertionFailed(expression, file, line, function);
}

} // namespace NX3
