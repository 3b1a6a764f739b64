/*
 * Checks how LwRecorder gives slots to the objects it records and how both sides let go of each
 * other. Registering hands out the next index and a pointer back to the recorder; unregistering,
 * or the end of either side, clears that link without renumbering the rest.
 */
#include "game/scene/LwRecorder.h"

#include "game/scene/RecordableObject.h"
#include "nxbuild_generated/RecordLw.pb.h"

#include <gtest/gtest.h>

namespace {

struct Thing : RecordableObject {
    bool isRecordable() override { return true; }
    bool hasChangedSince(int32_t) override { return false; }
    void saveState(RecordLw::ObjectState*, int32_t) override {}
    void loadState(const RecordLw::ObjectState&) override {}
};

} // namespace

TEST(LwRecorder, IndicesNeverShift)
{
    LwRecorder* recorder = LwRecorder::create(nullptr);
    Thing a, b, c, never;
    EXPECT_EQ(never.recorderIndex, -1);
    EXPECT_EQ(never.recorder, nullptr);
    EXPECT_FALSE(recorder->isRegistered(&never));

    recorder->registerObject(&a);
    recorder->registerObject(&b);
    EXPECT_EQ(a.recorderIndex, 0);
    EXPECT_EQ(b.recorderIndex, 1);
    EXPECT_EQ(b.recorder, recorder);

    recorder->unregisterObject(&a);
    EXPECT_EQ(a.recorderIndex, -1);
    EXPECT_EQ(a.recorder, nullptr);
    EXPECT_EQ(recorder->objectAtIndex(0), nullptr);
    // The slot that a left stays empty: c gets 2, not the free 0, so index 0 does not come to mean
    // another object.
    recorder->registerObject(&c);
    EXPECT_EQ(c.recorderIndex, 2);
    EXPECT_EQ(b.recorderIndex, 1);
    EXPECT_EQ(recorder->objectAtIndex(1), &b);
    EXPECT_EQ(recorder->objectAtIndex(7), nullptr);
    EXPECT_EQ(recorder->objectAtIndex(-1), nullptr);

    // registering twice keeps the first index
    recorder->registerObject(&b);
    // Slots 0 to 2 are counted, the vacated 0 among them.
    EXPECT_EQ(recorder->getObjectCount(), 3);
}

TEST(LwRecorder, CountsStepsAndClearsTheFullSnapshotRequest)
{
    LwRecorder* recorder = LwRecorder::create(nullptr);
    EXPECT_EQ(recorder->getStepCounter(), 0);
    recorder->requestFullSnapshot();
    EXPECT_TRUE(recorder->isFullSnapshotRequested());
    recorder->update(1.0f / 60.0f);
    recorder->update(1.0f / 60.0f);
    EXPECT_EQ(recorder->getStepCounter(), 2);
    EXPECT_FALSE(recorder->isFullSnapshotRequested());
}

TEST(LwRecorder, ObjectsOutlivingTheRecorderAreLetGo)
{
    // Made with new, not create, so the test holds the reference and its release ends the recorder
    // while a is still alive.
    auto* recorder = new LwRecorder();
    recorder->initWith(nullptr);
    Thing a;
    recorder->registerObject(&a);
    recorder->release();
    EXPECT_EQ(a.recorder, nullptr);
    EXPECT_EQ(a.recorderIndex, -1);
}

TEST(LwRecorder, AnObjectThatGoesLeavesItsSlot)
{
    auto* recorder = new LwRecorder();
    recorder->initWith(nullptr);
    {
        // Thing declares no destructor, so the slot has to be emptied by what RecordableObject
        // does when it is destroyed.
        Thing shortLived;
        recorder->registerObject(&shortLived);
        EXPECT_EQ(recorder->objectAtIndex(0), &shortLived);
    }
    EXPECT_EQ(recorder->objectAtIndex(0), nullptr);
    recorder->release();
}
