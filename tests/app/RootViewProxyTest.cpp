/*
 * Feeds NX::RootViewProxy fixed frame times and checks the rate it reports, without drawing.
 * Counting needs both a font and showFps, and a new rate appears when a cycle of five updates
 * ends.
 */
#include "nxkit/app/RootViewProxy.h"

#include "nxkit/text/NX2FontResource.h"

#include <gtest/gtest.h>

#include <memory>

// The frames-per-second counter of the root view proxy; its font comes from the text layer.

TEST(RootViewProxyFps, CountsNothingWithoutAFont)
{
    NX::RootViewProxy proxy;
    proxy.showFps = true;
    for (int i = 0; i < 10; ++i)
        proxy.update(0.025f);
    EXPECT_EQ(proxy.getFps(), 0);
    EXPECT_EQ(proxy.getFpsText(), "");
}

TEST(RootViewProxyFps, UpdatesTheRateEveryFifthFrame)
{
    NX::RootViewProxy proxy;
    proxy.showFps = true;
    // A font resource around a null font is enough here, as update only needs one to be set.
    proxy.setFpsFont(std::make_shared<NX2FontResource>(nullptr));
    for (int i = 0; i < 4; ++i)
        proxy.update(0.025f);
    EXPECT_EQ(proxy.getFpsText(), "") << "nothing before the first cycle ends";
    proxy.update(0.025f);
    EXPECT_EQ(proxy.getFpsText(), "40");
    for (int i = 0; i < 4; ++i)
        proxy.update(0.05f);
    EXPECT_EQ(proxy.getFpsText(), "40") << "kept until the next cycle ends";
    // This ends the second cycle: 5 frames in 0.25 s give 20. Had the first cycle's time been
    // kept, 10 frames in 0.375 s would give about 26.
    proxy.update(0.05f);
    EXPECT_EQ(proxy.getFps(), 20);
}

TEST(RootViewProxyFps, HiddenCounterDoesNotCount)
{
    NX::RootViewProxy proxy;
    proxy.setFpsFont(std::make_shared<NX2FontResource>(nullptr));
    for (int i = 0; i < 5; ++i)
        proxy.update(0.025f);
    EXPECT_EQ(proxy.getFpsText(), "");
}

TEST(RootViewProxyFps, FramesOfNoTimeGiveZeroNotACrash)
{
    NX::RootViewProxy proxy;
    proxy.showFps = true;
    proxy.setFpsFont(std::make_shared<NX2FontResource>(nullptr));
    // The cycle's total time is zero, so the rate cannot come from a plain division.
    for (int i = 0; i < 5; ++i)
        proxy.update(0.0f);
    EXPECT_EQ(proxy.getFpsText(), "0");
}
