/*
 * Drives the menu character with gestures, holds, finished animations and passing time, and checks
 * which animation or hint follows, which tutorial preference is set and what the delegate hears.
 * The fixture puts one character under the root with a counting delegate, and the tests mostly
 * report an animation's end by hand instead of waiting for it. Learnt gestures live in the
 * preferences, which the hints read, so setting a key in a test also changes which hint may come
 * next.
 */
#include "game/menus/InteractiveGubbo.h"
#include "game/shell/GameRandom.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ElementFactoryHooks.h"
#include "nxkit/ui/Timeline.h"
#include "tests/game/menus/MenuFixture.h"

#include <algorithm>
#include <string>

namespace {

// Counts instead of flags, so that a gesture reported twice fails a test just as one not reported
// does.
struct CountingDelegate : InteractiveGubboDelegate {
    void onPlayConfirmed() override { ++confirmed; }
    void onCharacterGesture() override { ++gestures; }
    int confirmed = 0;
    int gestures = 0;
};

bool done(const char* key)
{
    return Preferences::instance->getBooleanForKey(ZString::createWithUtf8(key), false);
}

class InteractiveGubboTest : public MenuTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the root it prepares takes the character two lines
        // below.
        MenuTest::SetUp();
        gubbo = InteractiveGubbo::create(&delegate, false);
        root->addChild(gubbo);
    }

    /// The character's own finish of the animation, as its timeline reports it.
    void finish(int32_t animation)
    {
        // Calls the handler directly with the character's own timeline, so the next animation is
        // chosen at once and no time has to pass.
        gubbo->timelineFinished(gubbo->getCharacter()->getTimeline(animation));
    }

    CountingDelegate delegate;
    InteractiveGubbo* gubbo = nullptr;
};

} // namespace

TEST_F(InteractiveGubboTest, EachGestureHasItsAnimationAndTutorialEntry)
{
    struct Row {
        const char* name;
        int32_t kind;
        int32_t direction;
        int32_t zone;
        int32_t animation;
        const char* preference;
    };
    using G = Gesture;
    using I = InteractiveGubbo;
    // The zone matters for taps, the direction for swipes. The last row shows it: zone 2 gives
    // Lick for a tap, but with a swipe to the right the same zone must still give TwistRight.
    const Row rows[] = {
        {"tap on the head", G::Tap, G::NoDirection, 0, I::Head, "TUTORIAL_TAP_PIPKA_ACTION_DONE"},
        {"tap on the eyes", G::Tap, G::NoDirection, 1, I::Wink, "TUTORIAL_TAP_BLINK_ACTION_DONE"},
        {"tap on the mouth", G::Tap, G::NoDirection, 2, I::Lick, "TUTORIAL_TAP_LICK_ACTION_DONE"},
        {"tap on the arms", G::Tap, G::NoDirection, 3, I::Arms, "TUTORIAL_TAP_ARMS_ACTION_DONE"},
        {"swipe up", G::Swipe, G::Up, -1, I::Jump, "TUTORIAL_SWIPE_UP_ACTION_DONE"},
        {"swipe down", G::Swipe, G::Down, -1, I::UpsideDown, "TUTORIAL_SWIPE_DOWN_ACTION_DONE"},
        {"swipe left", G::Swipe, G::Left, -1, I::TwistLeft, "TUTORIAL_SWIPE_LEFT_ACTION_DONE"},
        {"swipe right, ending in a zone", G::Swipe, G::Right, 2, I::TwistRight, "TUTORIAL_SWIPE_RIGHT_ACTION_DONE"},
    };
    int gestures = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Read before the gesture too, so that the true below can only come from this row's
        // gesture and not from an earlier row that set a key too many.
        EXPECT_FALSE(done(row.preference));
        gubbo->onGesture(row.kind, row.direction, row.zone);
        EXPECT_EQ(gubbo->playingAnimation(), row.animation);
        EXPECT_TRUE(done(row.preference));
        // The expected count grows inside the check: after the third row both sides are 3, and one
        // extra notice would fail this row and those after it.
        EXPECT_EQ(delegate.gestures, ++gestures);
        EXPECT_FLOAT_EQ(gubbo->getIdleTimer(), InteractiveGubbo::kIdleSeconds);
    }
}

TEST_F(InteractiveGubboTest, ATapOutsideTheZonesCountsButPlaysAndSetsNothing)
{
    // Starts from a known animation, so that a tap which wrongly played something would show as a
    // change from Idle.
    gubbo->playAnimation(InteractiveGubbo::Idle);
    gubbo->onGesture(Gesture::Tap, Gesture::NoDirection, -1);
    EXPECT_EQ(delegate.gestures, 1);
    EXPECT_EQ(gubbo->playingAnimation(), InteractiveGubbo::Idle);
    for (int32_t i = 0; i < InteractiveGubbo::kEntryCount; ++i)
        EXPECT_FALSE(done(InteractiveGubbo::gestureTutorialTable()[i].preferenceKey)) << i;
}

TEST_F(InteractiveGubboTest, ALongPressPurrsUntilReleasedAndASlowDragOnlyArmsTheRelease)
{
    {
        SCOPED_TRACE("a slow drag let go before the hold: the purr is learnt and the next purr ends after a loop");
        gubbo->playAnimation(InteractiveGubbo::Idle);
        // The slow gesture ends here without a hold before it, so nothing purrs yet; the release
        // is only remembered as pending.
        gubbo->onGesture(Gesture::Slow, Gesture::NoDirection, -1);
        EXPECT_TRUE(done("TUTORIAL_SWIPE_MUR_ACTION_DONE"));
        EXPECT_TRUE(gubbo->isPurrReleasePending());
        EXPECT_EQ(gubbo->playingAnimation(), InteractiveGubbo::Idle);
    }
    {
        SCOPED_TRACE("released during the purr start: one loop, then the end");
        // Relies on the release left pending by the block above. That is why a single finished
        // loop already leads to PurrEnd, which also uses the pending release up.
        gubbo->onGestureHeld(Gesture::Slow);
        EXPECT_EQ(gubbo->playingAnimation(), InteractiveGubbo::PurrStart);
        finish(InteractiveGubbo::PurrStart);
        EXPECT_EQ(gubbo->playingAnimation(), InteractiveGubbo::PurrLoop);
        finish(InteractiveGubbo::PurrLoop);
        EXPECT_EQ(gubbo->playingAnimation(), InteractiveGubbo::PurrEnd);
        EXPECT_FALSE(gubbo->isPurrReleasePending());
    }
    {
        SCOPED_TRACE("held on: the loop repeats until the release arrives");
        // Now nothing is pending, so the first finished loop starts the loop again. Only after the
        // slow gesture reports its end does the next finished loop move on to PurrEnd, and from
        // there to Idle.
        gubbo->onGestureHeld(Gesture::Slow);
        finish(InteractiveGubbo::PurrStart);
        finish(InteractiveGubbo::PurrLoop);
        EXPECT_EQ(gubbo->playingAnimation(), InteractiveGubbo::PurrLoop);
        gubbo->onGesture(Gesture::Slow, Gesture::NoDirection, -1);
        finish(InteractiveGubbo::PurrLoop);
        EXPECT_EQ(gubbo->playingAnimation(), InteractiveGubbo::PurrEnd);
        finish(InteractiveGubbo::PurrEnd);
        EXPECT_EQ(gubbo->playingAnimation(), InteractiveGubbo::Idle);
    }
}

TEST_F(InteractiveGubboTest, HintsFollowTheTableOrderAfterTwoAndAHalfQuietSeconds)
{
    advance(2.4f);
    EXPECT_EQ(gubbo->playingHint(), -1) << "quiet for less than 2.5 s";
    // 2.4 s and 0.2 s make 2.6 s, just past the limit of 2.5 s.
    advance(0.2f);
    EXPECT_EQ(gubbo->playingHint(), 0) << "swipe up first";
    // Swiping up marks entry 0 as learnt, so the next hint has to be entry 1.
    gubbo->onGesture(Gesture::Swipe, Gesture::Up, -1);
    advance(2.0f);
    EXPECT_EQ(gubbo->getHintContainer()->color.a, 0.0f) << "the gesture faded the hint";
    EXPECT_EQ(gubbo->playingHint(), -1);
    // the quiet time counts from the end of the last hint's animation
    advance(1.4f);
    EXPECT_EQ(gubbo->playingHint(), 1) << "then swipe down";
    // every gesture learnt: no hint any more
    for (int32_t i = 0; i < InteractiveGubbo::kEntryCount; ++i)
        Preferences::instance->setBooleanForKey(
            true, ZString::createWithUtf8(InteractiveGubbo::gestureTutorialTable()[i].preferenceKey), false);
    gubbo->onGesture(Gesture::Tap, Gesture::NoDirection, -1);
    // A hint still running would keep being reported and would hold back the quiet time, so it is
    // stopped by hand.
    gubbo->getHint()->stopActiveTimelines();
    // Longer than 2.5 s, so the −1 below means that no entry is left to show, not that the wait
    // was too short.
    advance(3.0f);
    EXPECT_EQ(gubbo->playingHint(), -1);
}

TEST_F(InteractiveGubboTest, SeededIdleVariationsWithoutABannerNeverWatchTheButterfly)
{
    // Plays and finishes Idle 60 times and notes one letter for what follows each time; '?' stands
    // for anything but looking around or another idle, the butterfly included.
    auto variations = [this] {
        std::string seen;
        for (int i = 0; i < 60; ++i) {
            gubbo->playAnimation(InteractiveGubbo::Idle);
            finish(InteractiveGubbo::Idle);
            seen += gubbo->playingAnimation() == InteractiveGubbo::LookAround ? 'L'
                    : gubbo->playingAnimation() == InteractiveGubbo::Idle    ? 'i'
                                                                            : '?';
        }
        return seen;
    };
    GameRandom::seed(7);
    const std::string first = variations();
    // Seeded again with the same number, since the first run has moved the generator on.
    GameRandom::seed(7);
    EXPECT_EQ(variations(), first) << "the same seed, the same idles";
    EXPECT_EQ(first.find('?'), std::string::npos) << first;
    EXPECT_NE(first.find('L'), std::string::npos) << "about one idle in eleven looks around: " << first;
    // At one in eleven, 60 idles give about five looks around, so a floor of 40 plain idles leaves
    // ample room.
    EXPECT_GT(std::count(first.begin(), first.end(), 'i'), 40) << first;
}

TEST_F(InteractiveGubboTest, TheCheerConfirmsPlayAfterAnEighthOfASecond)
{
    gubbo->cheerUp();
    EXPECT_EQ(gubbo->playingAnimation(), InteractiveGubbo::Cheer);
    // 0.1 s falls short of 0.125 s, and the further 0.05 s makes 0.15 s, so the two checks enclose
    // the moment.
    advance(0.1f);
    EXPECT_EQ(delegate.confirmed, 0);
    advance(0.05f);
    EXPECT_EQ(delegate.confirmed, 1);
}

TEST_F(InteractiveGubboTest, TheCharacterAndTheHintPlayTheLoadedFilesAndLetGoOfThemWhenGone)
{
    BaseElement* loadedCharacter = ElementFactoryHooks::findLoadedElement(FL_MENU_GUBBO);
    BaseElement* loadedHint = ElementFactoryHooks::findLoadedElement(FL_MENU_TUTOR);
    ASSERT_NE(loadedCharacter, nullptr);
    ASSERT_NE(loadedHint, nullptr);
    EXPECT_EQ(gubbo->getCharacter(), loadedCharacter) << "the loaded file, not a copy";
    EXPECT_EQ(gubbo->getHint(), loadedHint) << "the loaded file, not a copy";
    EXPECT_EQ(loadedCharacter->getTimeline(0)->delegate, static_cast<TimelineDelegate*>(gubbo));

    // Taking the character off the root and draining the pool destroys it. The loaded timelines
    // live on, so they must forget their delegate, or a later finish would call a destroyed
    // object.
    root->removeChild(gubbo);
    gubbo = nullptr;
    ZAutoreleasePool::drain();
    EXPECT_EQ(loadedCharacter->getTimeline(0)->delegate, nullptr) << "the loaded files outlive the character";
    EXPECT_EQ(loadedHint->getTimeline(0)->delegate, nullptr);

    // the menu opened again plays the same files
    InteractiveGubbo* again = InteractiveGubbo::create(&delegate, false);
    root->addChild(again);
    EXPECT_EQ(again->getCharacter(), loadedCharacter);
    // The delegate was cleared above, so a new character has to register itself on the shared
    // timelines again.
    EXPECT_EQ(loadedHint->getTimeline(0)->delegate, static_cast<TimelineDelegate*>(again));
    again->playAnimation(InteractiveGubbo::Cheer);
    EXPECT_EQ(again->playingAnimation(), InteractiveGubbo::Cheer);
}
