#pragma once

// Video screen pieces built from the sample bundle: its resource table and the video-player atlas.

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "tests/app/SampleBundleResources.h"

#include <gtest/gtest.h>

class VideoBundleTest : public testing::Test {
protected:
    void SetUp() override
    {
        manager = openSampleBundle(NX_BUNDLE_DIR);
        ASSERT_NE(manager->loadResource(IMG_YOUTUBE_PLAYER, true), nullptr);
    }

    void TearDown() override
    {
        ZAutoreleasePool::drain();
        closeSampleBundle(manager);
    }

    ResourceMgr* manager = nullptr;
};
