/*
 * Forces each reachability answer through the host override and checks that both ZNative queries
 * agree with it, then checks the status with no override against the machine's real interfaces.
 */
#include "nxkit/platform/ios/ZNativeNetwork.h"

#include "nxkit/platform/host/NetworkReachability.h"

#include <gtest/gtest.h>

namespace {

using NX3::Host::ReachabilityOverride;

struct ReachabilityCase {
    const char* name;
    ReachabilityOverride forced;
    bool reachable;
    int32_t status;
};

class ZNativeNetworkTest : public testing::TestWithParam<ReachabilityCase> {
protected:
    // The override is set through a free function and outlasts the test, so it is cleared here;
    // otherwise the test that expects no override could see a forced value.
    void TearDown() override { NX3::Host::setReachabilityOverride(ReachabilityOverride::None); }
};

} // namespace

TEST_P(ZNativeNetworkTest, AnswersTheOverride)
{
    NX3::Host::setReachabilityOverride(GetParam().forced);
    EXPECT_EQ(ZNative::isInternetReachable(), GetParam().reachable);
    EXPECT_EQ(ZNative::getNetworkStatus(), GetParam().status);
}

// The name becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Overrides, ZNativeNetworkTest,
                         testing::Values(ReachabilityCase{"reachable", ReachabilityOverride::Reachable, true, 1},
                                         ReachabilityCase{"unreachable", ReachabilityOverride::Unreachable, false, 0}),
                         [](const testing::TestParamInfo<ReachabilityCase>& info) { return info.param.name; });

TEST(ZNativeNetwork, WithoutAnOverrideTheStatusFollowsTheInterfaces)
{
    EXPECT_EQ(ZNative::getNetworkStatus(), NX3::Host::hasUpNonLoopbackInterface() ? 1 : 0);
}
