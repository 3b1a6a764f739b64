/*
 * Checks the spin button's countdown text and how its badge and countdown react to a loaded video
 * and to the lock on the wheel. The fixture installs its own property store, video system,
 * reachability and clock as global state, and the buttons under test read from these. A test loads
 * a video through the provider, sets the lock with scheduleNextSpinToWin and then moves the clock,
 * so no real time passes.
 */
#include "game/features/dailyspin/SpinButton.h"
#include "game/features/dailyspin/SpinTimerElement.h"
#include "game/features/dailyspin/SpinToWinState.h"
#include "game/shell/Mok2Preferences.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"
#include "tests/nxad/FakeAds.h"
#include "tests/ui/WidgetTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The spin button over the sample bundle's art and strings, with preferences and a rewarded-video system of the
// test's own.
class SpinButtonTest : public BundleWidgetsTest {
protected:
    // The standard property store is replaced before the preferences are created, so they start
    // from a fresh folder. The provider is owned by the video system; the raw pointer kept here is
    // for delivering videos by hand and is valid as long as that system lives.
    void SetUp() override
    {
        BundleWidgetsTest::SetUp();
        NX3::PropertyStore::setStandard(
            std::make_shared<NX3::PropertyStore>((freshTestFolder() / "userdefaults.nxps").string()));
        prefs = (new Mok2Preferences())->init();
        auto owned = std::make_unique<ManualProvider<nxad::Interstitial>>(journal);
        provider = owned.get();
        videos = std::make_unique<nxad::InterstitialSystem>(std::move(owned));
        SpinToWinHooks::videoSystem = [this] { return videos.get(); };
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
        NX3::setSystemClock(1'800'000'000);
        TimerElement::clock = [] { return static_cast<int64_t>(NX3::systemSeconds()); };
    }
    // The hooks are global and the video hook captures this fixture, so they must be cleared
    // before the fixture goes away. The preferences are released while the test's property store
    // is still installed.
    void TearDown() override
    {
        TimerElement::clock = nullptr;
        NX3::clearSystemClock();
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        SpinToWinHooks::videoSystem = nullptr;
        prefs->release();
        NX3::PropertyStore::setStandard(nullptr);
        BundleWidgetsTest::TearDown();
    }

    void loadVideo() { provider->deliver(std::make_unique<FakeInterstitial>(journal, std::string("video"))); }

    // The badge is a child of the element named "icon" inside the inner button. A button without
    // an inner button or icon counts as having no badge.
    static bool hasBadge(SpinButton* button)
    {
        BaseElement* icon =
            button->innerButton ? button->innerButton->getChildWithName(ZString::createWithUtf8("icon")) : nullptr;
        return icon && icon->childrenCount() > 0;
    }

    static std::string text(ZString* value) { return value->getUtf8String(); }

    Mok2Preferences* prefs = nullptr;
    // Declared before the video system and so destroyed after it, which keeps the journal alive
    // for whatever the provider still notes while it is torn down.
    Journal journal;
    ManualProvider<nxad::Interstitial>* provider = nullptr;
    std::unique_ptr<nxad::InterstitialSystem> videos;
};

TEST_F(SpinButtonTest, TheCountdownShowsTwoOrThreeUnitsWithTheLeadingZeroDropped)
{
    struct Case {
        int32_t seconds;
        int32_t mode;
        const char* expected;
    };
    // 3725 seconds are 1 h, 2 min and 5 s, so two units drop the 5 seconds. 90000 is a day and an
    // hour. For 59 seconds, two units start at minutes while three units still start at hours.
    const Case cases[] = {
        {3725, SpinTimerElement::TwoUnits, "1h 02m"},
        {59, SpinTimerElement::TwoUnits, "0m 59s"},
        {90000, SpinTimerElement::TwoUnits, "1d 01h"},
        {90000, SpinTimerElement::ThreeUnits, "1d 01h 00m"},
        {3725, SpinTimerElement::ThreeUnits, "1h 02m 05s"},
        {59, SpinTimerElement::ThreeUnits, "0h 00m 59s"},
        {86399, SpinTimerElement::ThreeUnits, "23h 59m 59s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " in mode " + std::to_string(c.mode));
        EXPECT_EQ(text(SpinTimerElement::formatText(c.seconds, c.mode)), c.expected);
    }
}

// The badge shows only while a spin can be bought (a loaded video); the countdown only while the wheel is locked.
TEST_F(SpinButtonTest, TheBadgeFollowsTheVideoAndTheCountdownTheLock)
{
    RecordingButtonDelegate delegate;
    SpinButton* noVideo = SpinButton::alloc()->init(&delegate, 3);
    noVideo->autorelease();
    EXPECT_FALSE(hasBadge(noVideo)) << "no video: no badge";
    EXPECT_EQ(noVideo->getTimer(), nullptr);
    EXPECT_EQ(journal, (Journal {"start"})) << "the state asked for a video";

    loadVideo();
    SpinButton* ready = SpinButton::alloc()->init(&delegate, 3);
    ready->autorelease();
    EXPECT_TRUE(hasBadge(ready));
    EXPECT_EQ(ready->className(), std::string("SpinButton"));

    // The video is still loaded, so the badge missing below is due to the lock alone.
    scheduleNextSpinToWin(3725);
    SpinButton* waiting = SpinButton::alloc()->init(&delegate, 3);
    waiting->autorelease();
    root->addChild(waiting);
    EXPECT_FALSE(hasBadge(waiting));
    ASSERT_NE(waiting->getTimer(), nullptr);
    EXPECT_EQ(waiting->getTimer()->secondsLeft, 3726) << "one second past the stored time";
    EXPECT_EQ(text(waiting->getTimer()->formatTime()), "1h 02m");

    // The clock moves by the full 3726 seconds, including the extra one; 3725 would leave a second
    // on the countdown. The update gets a zero time step, so it is the moved clock that ends it.
    NX3::advanceSystemClock(3726);
    TimerElement::refreshAll();
    TimerElement::updateAll(0.0f);
    EXPECT_EQ(waiting->getTimer(), nullptr) << "the finished countdown goes";
    EXPECT_TRUE(hasBadge(waiting)) << "the lock is over and a video is ready";

    // The button passes on its own id 3, not the 0 it is called with.
    waiting->onButtonPressed(0);
    EXPECT_EQ(delegate.pressed, std::vector<int32_t>{3});
}

} // namespace
