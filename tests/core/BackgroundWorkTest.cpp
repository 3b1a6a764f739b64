/*
 * Checks that waitUntilIdle follows the BackgroundWork objects alive in the process: it returns
 * true once none is left and false when the time runs out first.
 */
#include "nxkit/core/BackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using NX3::BackgroundWork;

TEST(BackgroundWork, WaitingEndsWhenTheLastHeldWorkEndsOrTimeRunsOut)
{
    EXPECT_TRUE(BackgroundWork::waitUntilIdle(0.0)) << "nothing held";
    {
        BackgroundWork held;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(BackgroundWork::waitUntilIdle(0.05)) << "held here for good";
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(BackgroundWork::waitUntilIdle(0.0)) << "ended with its scope";

    std::atomic<bool> resultHandedOver{false};
    auto first = std::make_unique<BackgroundWork>();
    auto second = std::make_unique<BackgroundWork>();
    // Both objects exist before the thread starts, so the wait cannot find an idle moment before
    // the worker gets going.
    std::thread worker([&resultHandedOver, first = std::move(first), second = std::move(second)]() mutable {
        first.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Set before the second object ends: a wait that stopped at the first would still read
        // false here.
        resultHandedOver = true;
        second.reset();
    });
    // far longer than the work takes: only a wait that returns early fails
    EXPECT_TRUE(BackgroundWork::waitUntilIdle(60.0));
    EXPECT_TRUE(resultHandedOver) << "the wait outlasted the first of two";
    worker.join();
}
