/*
 * Passes failed checks to NX::assertionFailed, which takes the expression before file and line.
 */
#include "game/shell/AssertionFailureObserver.h"

#include "nxkit/core/AssertionFailed.h"

void AssertionFailureObserver::onAssertionFailed(const char* file, int line, const char* expression)
{
    NX::assertionFailed(expression, file, line, "AssertionFailureObserver");
}
