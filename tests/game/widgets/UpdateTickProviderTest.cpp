/*
 * Tests a static set of listeners that receive each tick's frame time. The hard part is a set that
 * changes while it is being walked, so the test listener can run a hook from inside its update to
 * add or remove others. The fixture swaps the shared set out and back around each test.
 */
#include "game/widgets/UpdateTickProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct Listener : UpdateTickProviderListener {
    void update(float dt) override
    {
        seen.push_back(dt);
        if (onUpdate)
            onUpdate();
    }
    std::vector<float> seen;
    std::function<void()> onUpdate;
};

class UpdateTickProviderTest : public testing::Test {
protected:
    void SetUp() override { saved = UpdateTickProvider::getListeners(); UpdateTickProvider::getListeners().clear(); }
    // Putting the copy back also drops listeners a test left registered; they were locals and no
    // longer exist here.
    void TearDown() override { UpdateTickProvider::getListeners() = saved; }
    std::set<UpdateTickProviderListener*> saved;
};

TEST_F(UpdateTickProviderTest, ListenerIsHeldOnceAndRemovedOnce)
{
    Listener a;
    UpdateTickProvider::addListener(&a);
    // The repeated add has no effect, so one tick gives one entry and a single removal is enough.
    UpdateTickProvider::addListener(&a);
    UpdateTickProvider::tick(0.5f);
    EXPECT_EQ(a.seen, std::vector<float>{0.5f});
    EXPECT_TRUE(UpdateTickProvider::removeListener(&a));
    EXPECT_FALSE(UpdateTickProvider::removeListener(&a));
    UpdateTickProvider::tick(0.5f);
    EXPECT_EQ(a.seen.size(), 1u);
}

TEST_F(UpdateTickProviderTest, ListenerAddedDuringATickWaitsForTheNext)
{
    Listener a;
    Listener b;
    // The hook adds b on both ticks; the second time it is already there.
    a.onUpdate = [&] { UpdateTickProvider::addListener(&b); };
    UpdateTickProvider::addListener(&a);
    UpdateTickProvider::tick(0.1f);
    EXPECT_TRUE(b.seen.empty());
    UpdateTickProvider::tick(0.2f);
    EXPECT_EQ(b.seen, std::vector<float>{0.2f});
}

TEST_F(UpdateTickProviderTest, ListenerFreedByAnotherDuringATickIsNotCalled)
{
    // both orders of the two pointers: the one freed may come before or after the one that frees it
    for (int round = 0; round < 2; ++round) {
        UpdateTickProvider::getListeners().clear();
        auto owner = std::make_unique<Listener>();
        auto victim = std::make_unique<Listener>();
        // Kept apart from the owning pointer, which is null after the reset.
        Listener* victimPointer = victim.get();
        owner->onUpdate = [&] {
            // Removal comes before the free, so the set never holds a dead pointer.
            UpdateTickProvider::removeListener(victimPointer);
            victim.reset();
        };
        UpdateTickProvider::addListener(owner.get());
        UpdateTickProvider::addListener(victimPointer);
        UpdateTickProvider::tick(0.1f); // under ASan a call on the freed listener would be reported
        // Only the owner's count is checked: the victim may or may not have been called first,
        // depending on the order of the two pointers.
        EXPECT_EQ(owner->seen.size(), 1u);
        EXPECT_EQ(victim, nullptr);
        UpdateTickProvider::removeListener(owner.get());
    }
}

TEST_F(UpdateTickProviderTest, EmptyRegistryTicksQuietly)
{
    UpdateTickProvider::tick(1.0f);
    EXPECT_TRUE(UpdateTickProvider::getListeners().empty());
}

} // namespace
