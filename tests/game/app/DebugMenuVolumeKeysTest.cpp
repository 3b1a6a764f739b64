#include "game/devtools/Menu.h"
#include "game/app/ModuleInitializers.h"
#include "game/shell/FeatureSwitches.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/Shared.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/VolumeKeys.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"

#include <gtest/gtest.h>

namespace {

/// The product's menu over a screen of the test's own; the host's volume presses posted.
class DebugMenuVolumeKeysTest : public testing::Test {
protected:
    void SetUp() override
    {
        services->releaseAll();
        NX3::registerEventBus(services);
        WidgetHooks::rootView = [this] { return root.get(); };
    }
    void TearDown() override
    {
        setDebugEnabledForTesting(false);
        WidgetHooks::rootView = nullptr;
        services->releaseAll();
        ZAutoreleasePool::drain();
    }

    /// Up, down, up from the host; the pages the menu put on the screen.
    int32_t pagesAfterTheGesture()
    {
        mok2::initializeDebugMenu(services);
        for (bool up : {true, false, true})
            NX3::Host::postVolumeKey(up);
        return root->childrenCount();
    }

    std::shared_ptr<NX3::Services> services = NX3::Services::instance();
    utility::shared<View> root{View::create()};
};

} // namespace

TEST_F(DebugMenuVolumeKeysTest, ADeveloperBuildOpensTheMenuFromTheHostsVolumeKeys)
{
    setDebugEnabledForTesting(true);
    EXPECT_EQ(pagesAfterTheGesture(), 1);
}

TEST_F(DebugMenuVolumeKeysTest, AShippedBuildLeavesTheVolumeKeysAlone)
{
    EXPECT_EQ(pagesAfterTheGesture(), 0);
}
