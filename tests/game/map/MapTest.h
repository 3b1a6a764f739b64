/*
 * Resets the two shared objects that map tests touch, the map structure and the processing queue,
 * both before and after a test, so what one test leaves in them does not reach the next.
 */
#pragma once

#include "game/map/GraphNode.h"
#include "game/map/MapStructure.h"
#include "game/map/ProcessingQueue.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/map/MapTestSupport.h"
#include "tests/game/shell/ShellTestSupport.h"

// Every test starts from a first launch with an empty map and an idle queue.
class MapTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        ProcessingQueue::instance()->stop();
        loadEmptyMap();
    }
    void TearDown() override
    {
        ProcessingQueue::instance()->stop();
        // The queue outlives the fixture, so a delegate belonging to a finished test must not stay
        // set.
        ProcessingQueue::instance()->setDelegate(nullptr);
        loadEmptyMap();
        ShellPreferencesTest::TearDown();
    }

    static MapStructure* map() { return MapStructure::instance(); }
    static GraphNode* node(const std::string& id) { return MapStructure::instance()->getNode(id); }

    RecordingLogObserver log;
};
