#pragma once

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZObject.h"

#include <gtest/gtest.h>

#include <vector>

// Records its id in a shared list when it is deallocated, so tests can see
// when and in which order objects die.
class TrackedObject : public ZObject {
public:
    static TrackedObject* alloc(std::vector<int>* deaths, int id)
    {
        auto* object = new TrackedObject();
        object->deaths = deaths;
        object->id = id;
        return object;
    }
    static TrackedObject* create(std::vector<int>* deaths, int id)
    {
        TrackedObject* object = alloc(deaths, id);
        object->autorelease();
        return object;
    }
    void dealloc() override
    {
        deaths->push_back(id);
        ZObject::dealloc();
    }

    std::vector<int>* deaths = nullptr;
    int id = 0;
};

// Starts and ends every test with an empty pool on the test thread.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override { ZAutoreleasePool::drain(); }
    void TearDown() override { ZAutoreleasePool::drain(); }

    std::vector<int> deaths;
};
