/*
 * Launches the whole program in the test process, forces the host layer to report no network and
 * presses the progress screen's restore button by calling its handler directly, then looks for the
 * message among the screen's labels.
 */
#include "tests/game/app/ShellApp.h"

#include "game/menus/ProgressController.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/Mok2Processing.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "tests/game/widgets/render/PopupProbes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// The progress screen in the launched product, whose strings and fonts are the bundle's.
class ProgressScreenOfflineTest : public ShellAppTest {
protected:
    void TearDown() override
    {
        // The override is set through a free function and outlives the fixture, so it is undone
        // here, which GoogleTest runs even after a fatal assertion.
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        ShellAppTest::TearDown();
    }
};

} // namespace

TEST_F(ProgressScreenOfflineTest, ARestoreWithoutAConnectionSaysSoAndStartsNothing)
{
    launch();
    frames(1);
    // Forced only after the launch and a first frame, so the start-up runs without the override.
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    ProgressController* screen = ProgressController::create();
    screen->initWithParent(root());
    screen->onButtonPressed(ProgressController::Restore);
    const std::string noConnection = menuString(106)->getUtf8String();
    // Pinning the literal text keeps the label search below from passing on an empty or wrong
    // string 106.
    EXPECT_EQ(noConnection, "There is no internet connection. Check your network and try again.");
    const std::vector<std::string> texts = labelTexts(screen);
    EXPECT_NE(std::find(texts.begin(), texts.end(), noConnection), texts.end()) << "text 106 in a message popup";
    EXPECT_FALSE(Mok2ProcessingSupervisor::instance().isShown()) << "no restore started";
}
