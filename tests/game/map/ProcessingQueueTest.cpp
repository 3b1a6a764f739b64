/*
 * Drives the shared processing queue with small steps and compares one string log with the
 * expected order of events. A step writes its name when its turn comes; the listener writes "done"
 * with that name when the step finishes, and "empty" when nothing is left. Since steps and
 * listener share the log, one comparison checks both what ran and when.
 */
#include "game/map/ProcessingQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An element that finishes inside its turn or waits for the test to finish it.
class Step : public ProcessingQueueElement {
public:
    Step(std::vector<std::string>& log, std::string name, bool finishAtOnce)
        : log(log), name(std::move(name)), finishAtOnce(finishAtOnce) { }
    void process(ProcessingQueue* queue) override
    {
        log.push_back(name);
        // Finishing here calls back into the queue while it is still inside its process call; a
        // step built with false waits for the test to call finish.
        if (finishAtOnce)
            queue->finish(this);
    }
    std::vector<std::string>& log;
    std::string name;
    bool finishAtOnce;
};

class Listener : public ProcessingQueueDelegate {
public:
    explicit Listener(std::vector<std::string>& log) : log(log) { }
    void onItemProcessed(ProcessingQueue*, ProcessingQueueElement* element) override
    {
        // The cast holds because these tests put nothing but Step objects into the queue.
        log.push_back("done " + static_cast<Step*>(element)->name);
    }
    void onQueueFinished(ProcessingQueue*) override { log.push_back("empty"); }
    std::vector<std::string>& log;
};

class ProcessingQueueTest : public testing::Test {
protected:
    void SetUp() override
    {
        queue->stop();
        queue->setDelegate(&listener);
    }
    void TearDown() override
    {
        queue->stop();
        queue->setDelegate(nullptr);
    }

    ProcessingQueue* queue = ProcessingQueue::instance();
    std::vector<std::string> log;
    // Declared after the log, so the vector it refers to is already built when the listener takes
    // it.
    Listener listener{log};
};

} // namespace

TEST_F(ProcessingQueueTest, AnEmptyQueueReportsAtOnceAndIdles)
{
    queue->start();
    EXPECT_EQ(log, (std::vector<std::string>{"empty"}));
    EXPECT_FALSE(queue->isRunning());
}

TEST_F(ProcessingQueueTest, ElementsFinishingInsideTheirTurnRunOneAfterAnother)
{
    Step a(log, "a", true);
    Step b(log, "b", true);
    queue->add(&a);
    queue->add(&b);
    EXPECT_TRUE(log.empty()) << "adding does not start";
    queue->start();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "done a", "b", "done b", "empty"}));
    EXPECT_EQ(0u, queue->size());
}

TEST_F(ProcessingQueueTest, AnAnimatingElementHoldsTheQueue)
{
    Step slow(log, "slow", false);
    Step later(log, "later", true);
    queue->add(&slow);
    queue->start();
    queue->start();
    queue->add(&later);
    EXPECT_EQ(log, (std::vector<std::string>{"slow"})) << "a second start does nothing";
    queue->finish(&slow);
    EXPECT_EQ(log, (std::vector<std::string>{"slow", "done slow", "later", "done later", "empty"}));
}

TEST_F(ProcessingQueueTest, StopWhileAnimatingDropsEverythingAndALateFinishDoesNothing)
{
    Step slow(log, "slow", false);
    Step waiting(log, "waiting", true);
    queue->add(&slow);
    queue->add(&waiting);
    queue->start();
    queue->stop();
    EXPECT_EQ(0u, queue->size());
    // The step is no longer queued, so its late finish must log neither "done slow" nor "empty"
    // and must not start the waiting step.
    queue->finish(&slow);
    EXPECT_EQ(log, (std::vector<std::string>{"slow"}));
    EXPECT_FALSE(queue->isRunning());
}

TEST_F(ProcessingQueueTest, AnElementGoingAwayLeavesTheQueue)
{
    Step gone(log, "gone", true);
    Step kept(log, "kept", true);
    queue->add(&gone);
    queue->add(&kept);
    // With the same step queued twice, one forget has to drop both entries, or "gone" would still
    // run after "kept".
    queue->add(&gone);
    queue->forget(&gone);
    queue->start();
    EXPECT_EQ(log, (std::vector<std::string>{"kept", "done kept", "empty"}));
}
