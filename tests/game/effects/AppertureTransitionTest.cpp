/*
 * Runs the iris transition between two views and checks the order of its delegate calls and its
 * timing. A recorder turns each call into a line of text, so a whole run is compared as one list.
 * The tests step the transition by hand at 60 updates a second, once with the animation file
 * loaded and once without it.
 */
#include "game/effects/AppertureTransition.h"

#include "tests/game/BundleResources.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/ViewTransitionDelegate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class Recorder : public ViewTransitionDelegate {
public:
    void transitionEnteredView(View* view) override { log.push_back("entered " + name(view)); }
    void transitionLeftView(View* view) override { log.push_back("left " + name(view)); }
    void transitionStarted(View* from, View* to) override { log.push_back("started " + name(from) + " " + name(to)); }
    void transitionFinished(View* from, View* to) override
    {
        log.push_back("finished " + name(from) + " " + name(to));
    }

    // Compares pointers only, so a null view, or one that is neither of the two, is logged as
    // "none".
    std::string name(View* view) const { return view == menu ? "menu" : view == map ? "map" : "none"; }

    View* menu = nullptr;
    View* map = nullptr;
    std::vector<std::string> log;
};

/// The element file comes from the generated bundle; its pictures need no GL here.
class AppertureTransitionTest : public testing::Test {
protected:
    void SetUp() override
    {
        recorder.menu = View::create();
        recorder.map = View::create();
    }

    void TearDown() override
    {
        ZAutoreleasePool::drain();
    }

    /// Seconds of 1/60 s updates until the transition ends, at most two seconds.
    float runToEnd(AppertureTransition* transition)
    {
        float seconds = 0.0f;
        // The two second limit makes a transition that never ends fail its checks instead of
        // hanging the test.
        while (transition->isActive() && seconds < 2.0f) {
            transition->update(1.0f / 60.0f);
            seconds += 1.0f / 60.0f;
            // Keeps the time of the first update that ends in the opening phase; the negative
            // start value means not reached yet.
            if (transition->getPhase() == AppertureTransition::Phase::Opening && closedAt < 0.0f)
                closedAt = seconds;
        }
        return seconds;
    }

    BundleResources bundle;
    Recorder recorder;
    float closedAt = -1.0f;
};

} // namespace

TEST_F(AppertureTransitionTest, TheIrisClosesSwitchesTheViewsAndOpens)
{
    ASSERT_TRUE(bundle.load(FL_VIEW_TRANSITION_APERTURE));
    AppertureTransition* transition = AppertureTransition::create(&recorder);
    transition->start(recorder.menu, recorder.map);
    ASSERT_NE(transition->getIris(), nullptr);
    EXPECT_EQ(recorder.log, std::vector<std::string>{"started menu map"});
    const float seconds = runToEnd(transition);
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"started menu map", "left menu", "entered map", "finished menu map"}));
    // each half plays a 0.3 s clip
    EXPECT_NEAR(closedAt, 0.3f, 0.05f);
    // Time advances in steps of about 0.017 s, so each half may overrun its clip by a frame or so;
    // the tolerance covers about four frames.
    EXPECT_NEAR(seconds, 0.6f, 0.07f);
    EXPECT_FALSE(transition->isActive());
}

TEST_F(AppertureTransitionTest, WithoutTheAnimationTheSwitchHappensOnTheNextUpdate)
{
    // Nothing is loaded into the bundle here, so there is no clip to wait for and one update
    // completes the switch.
    AppertureTransition* transition = AppertureTransition::create(&recorder);
    // With no view to leave, the log has no "left" entry between the start and the entry.
    transition->start(nullptr, recorder.map);
    EXPECT_TRUE(transition->isActive());
    transition->update(1.0f / 60.0f);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"started none map", "entered map", "finished none map"}));
    EXPECT_FALSE(transition->isActive());
}
