/*
 * Runs the observer in a death test, which needs the process to end with a message matching the
 * pattern.
 */
#include "game/shell/AssertionFailureObserver.h"

#include <gtest/gtest.h>

namespace {

TEST(AssertionFailureObserver, ReportsTheFatalAssertionAndNeverReturns)
{
    AssertionFailureObserver observer;
    EXPECT_DEATH(observer.onAssertionFailed("src/a.cpp", 12, "count > 0"),
                 "Fatal assertion: count > 0 in file src/a.cpp \\(line 12, function AssertionFailureObserver\\)");
}

} // namespace
