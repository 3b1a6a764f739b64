/*
 * Checks the pause screen's state without reading pixels: which buttons and cards it shows, where
 * they stand, what reaches its delegate and how it works with a promo banner. A fake banner counts
 * and records the calls made to it and reports its opening back to the screen, so both directions
 * of that exchange can be tested. Screens start out instantly hidden, and show and hide then run
 * timelines that need stepped time to end. Whether the banner was open passes from one screen to
 * the next through a stored preference.
 */
#include "game/devtools/sections/SecretDebugButton.h"
#include "game/level/hud/PauseScreen.h"
#include "game/level/hud/PauseScreenDelegate.h"
#include "game/scene/LevelNeighbours.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"
#include "tests/game/level/hud/HudFixture.h"

#include <string>
#include <vector>

namespace {

struct RecordingPauseDelegate : PauseScreenDelegate {
    void onPauseScreenEvent(int32_t eventId) override { events.push_back(eventId); }
    std::vector<int32_t> events;
};

/// A banner that opens when told and tells the screen, as the level controller's banner does.
struct FakeBanner : PauseScreenBanner {
    BaseElement* createBanner() override
    {
        ++made;
        return BaseElement::createWithSize(640.0f, 240.0f);
    }
    bool isBannerShowing() override { return showing; }
    void refreshBanner(bool instant) override { refreshes.push_back(instant); }
    // The flag is set before the screen is told, so isBannerShowing already answers true during
    // the callback. The screen pointer starts out null and is used unchecked, so a test must set
    // it before anything can open the banner.
    void openBanner() override
    {
        showing = true;
        screen->onBannerOpened();
    }
    PauseScreen* screen = nullptr;
    int32_t made = 0;
    bool showing = false;
    std::vector<bool> refreshes;
};

class PauseScreenTest : public HudTest {
protected:
    void TearDown() override
    {
        // Static state that the fixture's SetUp leaves alone; the tests here switch it to 1 and 2.
        LevelNeighbours::setLevelsMode(0);
        HudTest::TearDown();
    }

    PauseScreen* makeScreen(PauseScreenBanner* banner = nullptr)
    {
        PauseScreen* screen = PauseScreen::alloc()->initWith(&delegate, banner);
        screen->autorelease();
        root->addChild(screen);
        // Leaves the new screen hidden and disabled with no fade to wait for, so a test's first
        // show is a real change of state.
        screen->hide(true);
        return screen;
    }

    static Vector place(ResourceId quad) { return Image::getQuadCenter(quad); }

    RecordingPauseDelegate delegate;
};

TEST_F(PauseScreenTest, TheNextLevelButtonWidensTheRow)
{
    struct Case {
        const char* name = nullptr;
        int32_t levelsMode = 0;
        bool next = false;
    };
    // The two cases cover both layouts of the row. With the next-level button, the store and sound
    // buttons take the quads ending in 3inline; without it, they take the plain ones.
    const Case kCases[] = {{"development level picker", 2, true}, {"map levels, next one locked", 1, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        LevelNeighbours::setLevelsMode(c.levelsMode);
        PauseScreen* screen = makeScreen();
        screen->show(LevelChallenge::defaultInstance(), false);
        EXPECT_EQ(screen->getButton(PauseScreen::NEXT_LEVEL)->visible, c.next);
        // Checked along with visibility, so that a hidden button cannot still take touches.
        EXPECT_EQ(screen->getButton(PauseScreen::NEXT_LEVEL)->hasFlag(BaseElement::FLAG_TOUCHABLE), c.next);
        const Vector store = place(c.next ? IMG_PROMO_M_powerups_3inline : IMG_PROMO_M_powerups);
        const Vector sound = place(c.next ? IMG_PROMO_M_sound_3inline : IMG_PROMO_M_sound);
        EXPECT_FLOAT_EQ(screen->getButton(PauseScreen::STORE)->x, store.x);
        EXPECT_FLOAT_EQ(screen->getButton(PauseScreen::SOUND)->x, sound.x);
        EXPECT_FLOAT_EQ(screen->getButton(PauseScreen::SOUND)->y, sound.y);
        root->removeChild(screen);
    }
}

TEST_F(PauseScreenTest, ButtonsReachTheDelegateUnchanged)
{
    PauseScreen* screen = makeScreen();
    // Ids 3 and 4 are left out, and no button exists for 3 here. Event 8 does not come from this
    // row: the mission card sends it.
    for (int32_t id : {0, 1, 2, 5, 6, 7})
        screen->onButtonPressed(id);
    EXPECT_EQ(delegate.events, (std::vector<int32_t>{0, 1, 2, 5, 6, 7}));
    EXPECT_EQ(screen->getButton(3), nullptr) << "no debug buttons with the switch off";
    // the developer tap target: clear, type 3, its whole square a button
    SecretDebugButton* secret = nullptr;
    // The tap target is found by its type among the panel's children, and the search stops at the
    // first match.
    BaseElement* inner = screen->getInnerPanel();
    for (int32_t i = 0; i < inner->childrenCount() && !secret; ++i)
        secret = dynamic_cast<SecretDebugButton*>(inner->getChild(i));
    ASSERT_NE(secret, nullptr);
    EXPECT_EQ(secret->getType(), 3);
    EXPECT_FLOAT_EQ(secret->y, SecretDebugButton::kSize / 2.0f);
    // An alpha of zero leaves nothing to see; the child button checked below is what takes the
    // tap.
    EXPECT_FLOAT_EQ(secret->rectColor.a, 0.0f);
    ASSERT_EQ(secret->childrenCount(), 1);
    auto* tapArea = dynamic_cast<Button*>(secret->getChild(0));
    ASSERT_NE(tapArea, nullptr);
    EXPECT_FLOAT_EQ(tapArea->width, SecretDebugButton::kSize);
}

TEST_F(PauseScreenTest, TheMissionCardShowsOnlyAChallengeWorthShowing)
{
    struct Case {
        const char* name = nullptr;
        int32_t levelsMode = 0;
        LevelRef level;
        bool stars = false;
        bool shown = false;
    };
    // The last two cases differ only in the level. Levels count from zero, so {0, 3} is the fourth
    // and the last without a card, and {0, 4} is the first with one. The first two cases differ
    // only in the condition.
    const Case kCases[] = {{"no condition", 0, {1, 3}, false, false},
                           {"three stars asked", 0, {1, 3}, true, true},
                           {"map levels, first four of the first pack", 1, {0, 3}, true, false},
                           {"map levels, past them", 1, {0, 4}, true, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        LevelNeighbours::setLevelsMode(c.levelsMode);
        setCurrentPackAndLevel(c.level);
        LevelChallenge& challenge = LevelChallenge::challengeInstance();
        // The challenge is a shared instance, so without the reset the stars asked for in one case
        // would still be set in the next.
        challenge.reset();
        if (c.stars)
            challenge.desiredStars = 3;
        PauseScreen* screen = makeScreen();
        screen->show(challenge, false);
        // Stops the test on a mismatch, because the block below uses the card without a null
        // check.
        ASSERT_EQ(screen->getMissionElement() != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(screen->getMissionElement()->parent, screen->getInnerPanel());
            delegate.events.clear();
            NX::Touch touch{};
            // A frame is drawn before drawX and drawY are read, since the touch has to be given at
            // the card's place on the screen and not within its parent.
            drawFrame();
            const Vector centre{screen->getMissionElement()->drawX + screen->getMissionElement()->width / 2,
                                screen->getMissionElement()->drawY + screen->getMissionElement()->height / 2};
            touch.x = centre.x;
            touch.y = centre.y;
            EXPECT_TRUE(screen->getMissionElement()->onTouchDown(touch));
            // The card reports on the touch going down; no release is sent.
            EXPECT_EQ(delegate.events, std::vector<int32_t>{8});
            const int32_t children = screen->getInnerPanel()->childrenCount();
            // Shown again without a hide in between. An unchanged child count means that the new
            // card replaced the old one instead of joining it.
            screen->show(challenge, false);
            EXPECT_EQ(screen->getInnerPanel()->childrenCount(), children) << "the old card goes with a new pause";
        }
        root->removeChild(screen);
    }
}

TEST_F(PauseScreenTest, HidingTwiceOrUnshownDoesNothingAndTheFadeEndDisables)
{
    PauseScreen* screen = makeScreen();
    EXPECT_FALSE(screen->isShown());
    EXPECT_FALSE(screen->visible) << "the instant hide at a level's start disables it";
    // The screen has not been shown yet, so this animated hide must not start a fade.
    screen->hide(false);
    EXPECT_FALSE(screen->isTimelinePlaying(1));
    screen->show(LevelChallenge::defaultInstance(), false);
    EXPECT_TRUE(screen->visible);
    // Of the dim's timelines, 0 runs on show and 1 on hide.
    EXPECT_TRUE(screen->getDim()->isTimelinePlaying(0));
    advance(0.3f);
    screen->hide(false);
    EXPECT_TRUE(screen->visible) << "fading";
    screen->hide(false);
    EXPECT_TRUE(screen->getDim()->isTimelinePlaying(1)) << "the second hide changes nothing";
    // 0.3 s is 18 frames, enough for the fade to end. The screen is disabled at that point and not
    // when hide is called.
    advance(0.3f);
    EXPECT_FALSE(screen->visible);
    EXPECT_FALSE(screen->isShown());
}

TEST_F(PauseScreenTest, TheBannerKeepsItsOpenStateAcrossPauses)
{
    const float room = PauseScreen::bannerRoom();
    EXPECT_GT(room, 0.0f);
    FakeBanner banner;
    PauseScreen* screen = makeScreen(&banner);
    banner.screen = screen;
    // Called twice on purpose: the second call must not create another banner.
    screen->setUpPromoBanner();
    screen->setUpPromoBanner();
    EXPECT_EQ(banner.made, 1);
    screen->show(LevelChallenge::defaultInstance(), true);
    EXPECT_EQ(banner.refreshes, std::vector<bool>{true});
    advance(0.6f);
    // A y of -room is the raised place. The y of -12 expected once the banner is open is nearer
    // zero, which is lower on the screen.
    EXPECT_FLOAT_EQ(screen->getInnerPanel()->y, -room) << "a closed banner leaves the panel up";

    // Called straight on the screen, not through the fake's openBanner, so the fake's own flag
    // stays false. The callback alone stores the preference and lowers the panel.
    screen->onBannerOpened();
    EXPECT_TRUE(readPrefsBool(PREFS_OPEN_PROMOBANNER));
    advance(0.6f);
    EXPECT_FLOAT_EQ(screen->getInnerPanel()->y, -12.0f);
    root->removeChild(screen);

    // the next pause, on the next level's screen, opens it at once
    FakeBanner next;
    // A new screen with a new banner whose flag starts false. The stored preference is what
    // carries the open state over from the first pair.
    PauseScreen* later = makeScreen(&next);
    next.screen = later;
    later->setUpPromoBanner();
    // The flag turns true only in openBanner, so this proves that the screen opened the banner
    // during its set-up.
    EXPECT_TRUE(next.showing);
    later->show(LevelChallenge::defaultInstance(), false);
    EXPECT_TRUE(next.refreshes.empty()) << "a showing banner keeps its content";
    advance(0.6f);
    EXPECT_FLOAT_EQ(later->getInnerPanel()->y, -12.0f) << "the panel in its lower place";

    // The fake's flag is still true here, so it is the callback that clears the preference and
    // raises the panel again.
    later->onBannerClosed();
    EXPECT_FALSE(readPrefsBool(PREFS_OPEN_PROMOBANNER));
    advance(0.6f);
    EXPECT_FLOAT_EQ(later->getInnerPanel()->y, -room);
}

} // namespace
