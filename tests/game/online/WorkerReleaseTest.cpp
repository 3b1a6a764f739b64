/*
 * Checks that releaseOnWorker drops an object on another thread when a thread manager is set, and
 * on the calling thread before it returns when there is none.
 */
#include "game/online/WorkerRelease.h"

#include "tests/game/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using WorkerReleaseTest = OnlineTest;

/// Tells which thread let it go.
struct Witness {
    // Keeps a reference, so the atomic must outlive the witness even when another thread destroys
    // it.
    explicit Witness(std::atomic<std::thread::id>& where) : where(where) {}
    ~Witness() { where = std::this_thread::get_id(); }
    Witness(const Witness&) = delete;
    Witness& operator=(const Witness&) = delete;
    std::atomic<std::thread::id>& where;
};

TEST_F(WorkerReleaseTest, GoesOnAWorkerAndAtOnceWithoutThreads)
{
    // A default id matches no running thread and so stands for "not let go yet".
    std::atomic<std::thread::id> where{};
    releaseOnWorker(std::make_shared<Witness>(where));
    for (int i = 0; i < 10000 && where.load() == std::thread::id(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_NE(where.load(), std::thread::id()) << "let go within ten seconds";
    EXPECT_NE(where.load(), std::this_thread::get_id());

    NX3::Services::instance()->set<NX3::IThreadManager>(nullptr);
    where = std::thread::id();
    releaseOnWorker(std::make_shared<Witness>(where));
    EXPECT_EQ(where.load(), std::this_thread::get_id());
}

} // namespace
