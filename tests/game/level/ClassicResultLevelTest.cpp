/*
 * Plays the first levels with the classic result screen switched on and checks it as a player
 * meets it: stars, score count, sparkles, buttons and challenge list. A test wins the level
 * through the scene, runs frames until the screen reaches a known state and takes a copy of the
 * pixels. Buttons are pressed at screen positions and judged by what follows: a restart event, a
 * change of screen or a popup. A frame must be copied while its state lasts, because the animation
 * goes on with the next frame.
 */
#include "game/effects/ParticlesResultScreenStars.h"
#include "game/level/GameController.h"
#include "game/level/ResultScreen.h"
#include "game/level/ScoreBox.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameProgress.h"
#include "game/shell/ScreenIndex.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/BaseElementHelper.h"
#include "game/widgets/Mok2Popup.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/text/Text.h"
#include "tests/game/level/FramePixels.h"
#include "tests/game/level/LevelScreenTest.h"
#include "tests/game/widgets/render/PopupProbes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The limit on blue keeps white out, which would pass the red and green tests.
bool isGold(const Pixel& p)
{
    return p.r > 200 && p.g > 150 && p.b < 150;
}

bool isWhite(const Pixel& p)
{
    return p.r > 220 && p.g > 220 && p.b > 220;
}

/// The three buttons' places on the screen, left to right: the map, a restart, the next level.
constexpr int kButtonY = 730;
constexpr int kMapX = 170;
constexpr int kRestartX = 320;
constexpr int kNextX = 470;

/// The first level's screen with the classic result screen in place of the free-to-play one. No edition shows
/// the classic screen, so the level screen with it forced is where a player would meet it: the same level
/// controller, the same win, the sample bundle's art.
class ClassicResultLevelTest : public LevelScreenTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, which brings up the level, and cleared after the base
        // TearDown, so the flag holds for the whole life of the level screen.
        GameController::classicResultScreen = true;
        LevelScreenTest::SetUp();
        // A fatal failure in the base SetUp just returns to this point, so it is asked for here
        // before the event bus is used.
        if (HasFatalFailure())
            return;
        restartSubscription = NX3::getEventBus()->subscribeVoid<Events::Game::LevelRestarted>(
            [this](const Events::Game::LevelRestarted& e) { restarts.push_back(e.reason); });
    }

    void TearDown() override
    {
        // Drops the handler before the base fixture takes the program down, as it writes into this
        // fixture's list.
        restartSubscription = NX3::Subscription();
        LevelScreenTest::TearDown();
        GameController::classicResultScreen = false;
    }

    ResultScreen* screen() const { return level()->getResultScreen(); }

    // Null while the score box has no counter of this type, so the tests ask for the counter
    // before they read its phase.
    StarTimeScoreCounter* counter() const { return dynamic_cast<StarTimeScoreCounter*>(screen()->scoreBox->counter); }

    /// Wins the level with that many stars collected on the way.
    void win(int32_t stars)
    {
        // The stars are collected before the win, since the result screen is shown with what was
        // collected up to then.
        for (int32_t i = 0; i < stars; ++i)
            GameState::instance()->starCollected();
        level()->getScene()->onLevelWon();
        frames(1);
        ASSERT_TRUE(level()->isResultScreenVisible());
    }

    /// Frames until the screen's buttons take touches: their clip has ended.
    bool untilButtonsTakeTouches()
    {
        return runUntil([this] { return screen()->buttonsPart->hasFlag(BaseElement::FLAG_TOUCHABLE); });
    }

    /// With NX_KEEP_SHOTS naming a folder, the frame is kept there for a look.
    static void keep(const char* name)
    {
        if (const char* folder = std::getenv("NX_KEEP_SHOTS"))
            writeFramebufferPng(std::string(folder) + "/" + name + ".png", 640, 960);
    }

    /// The challenge list in its slot over the result screen, or null.
    Mok2Popup* goalsPopup() const
    {
        // An empty slot gives null, which lets the tests wait both for the list to open and for it
        // to close.
        return dynamic_cast<Mok2Popup*>(level()->getPopupLayer()->getChild(GameController::POPUP_RESULT_EXTRA));
    }

    /// The popup's close cross.
    static AnimatedButtonEx* closeButton(BaseElement* popup)
    {
        std::vector<AnimatedButtonEx*> buttons;
        // The cross is the button with id 0 among all the buttons below the popup; without one the
        // result is null.
        collectElements(popup, buttons);
        for (AnimatedButtonEx* b : buttons) {
            if (b->buttonId == 0)
                return b;
        }
        return nullptr;
    }

    static std::string text(Text* t) { return t->getString() ? t->getString()->getUtf8String() : std::string(); }

    NX3::Subscription restartSubscription;
    std::vector<int32_t> restarts;
};

} // namespace

TEST_F(ClassicResultLevelTest, AWinShowsTheStarsCountsTheScoreAndOffersThreeButtons)
{
    ASSERT_STREQ(screen()->className(), "ResultScreen");
    win(2);
    {
        SCOPED_TRACE("while the score box counts the star points into the total");
        // Stops early in the phase that counts the star points, when the total has left zero but
        // not yet reached 2000. Any later and the upper limit below would fail.
        ASSERT_TRUE(runUntil([this] { return counter() && counter()->phase == 1 && counter()->t < 0.5f; }));
        const FramePixels counting;
        keep("classic-result-counting");
        const int total = std::atoi(text(screen()->scoreBox->total).c_str());
        EXPECT_GT(total, 0);
        EXPECT_LT(total, 2000) << "two stars are worth 2000 points, not yet all counted";
        EXPECT_GT(counting.count(110, 510, 530, 640, isWhite), 150) << "the row and the total on the panel";
    }
    // From phase 6 on the total no longer changes, so it can be compared with its final value.
    ASSERT_TRUE(runUntil([this] { return counter() && counter()->phase >= 6; })) << "the count ends on the total";
    ASSERT_TRUE(untilButtonsTakeTouches());
    frames(30);
    const FramePixels shown;
    keep("classic-result");
    // Two stars at 1000 points each, plus the time score of this run: a time score of 350 would
    // have to show as 2350.
    const int32_t expected = 2000 + counter()->timeScore;
    EXPECT_EQ(text(screen()->scoreBox->total), std::to_string(expected)) << "the total of the stars and the time";
    EXPECT_TRUE(isNear(shown.at(12, 948), 45, 111, 163, 10)) << "the blue sky over the whole level";
    struct Slot {
        const char* name;
        int left, top, right, bottom;
        bool collected;
    };
    // Stars fill the slots from the left, so two stars leave the right one empty. The middle slot
    // is larger and sits higher.
    const Slot slots[] = {
        {"first star", 95, 150, 205, 260, true},
        {"second star", 250, 125, 390, 265, true},
        {"third slot, empty", 435, 150, 545, 260, false},
    };
    for (const Slot& s : slots) {
        SCOPED_TRACE(s.name);
        const int gold = shown.count(s.left, s.top, s.right, s.bottom, isGold);
        const int outline = shown.count(s.left, s.top, s.right, s.bottom, [](const Pixel& p) { return isNear(p, 140, 140, 153, 24); });
        if (s.collected) {
            EXPECT_GT(gold, 2000) << "a gold star";
        } else {
            EXPECT_LT(gold, 100) << "no gold where no star was collected";
            EXPECT_GT(outline, 300) << "the grey outline of the star still to win";
        }
    }
    EXPECT_GT(shown.count(250, 315, 390, 455, [](const Pixel& p) { return isNear(p, 92, 168, 56, 25); }), 1500)
        << "the character on its hill";
    EXPECT_GT(shown.count(110, 510, 530, 640, isWhite), 150) << "the total on the score panel";
    const ScoreBox* box = screen()->scoreBox;
    // The right side is the lower edge of a row scaled about its middle. A row 40 high at scale
    // 0.5 has its middle at 20 and reaches 10 further down, and 0.5 * 40 * 1.5 is the same 30.
    EXPECT_GE(box->total->y, 0.5f * box->row->height * (1.0f + box->row->scaleY)) << "the total under the label";
    struct Button {
        const char* name;
        int x;
        Pixel pictogram;
    };
    const Button buttons[] = {
        {"map: the list of levels", kMapX, {61, 111, 182, 255}},
        {"restart: the turning arrow", kRestartX, {138, 90, 43, 255}},
        {"next: the arrow ahead", kNextX, {255, 255, 255, 255}},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        // A box of 100 by 100 around the button's centre, so the face must fill at least 3000 of
        // its 10,000 pixels.
        const int left = b.x - 50, top = kButtonY - 50, right = b.x + 50, bottom = kButtonY + 50;
        EXPECT_GT(shown.count(left, top, right, bottom, [](const Pixel& p) { return isNear(p, 242, 163, 58, 20); }), 3000)
            << "the round face";
        const Pixel ink = b.pictogram;
        EXPECT_GT(shown.count(left, top, right, bottom, [ink](const Pixel& p) { return isNear(p, ink.r, ink.g, ink.b, 24); }), 200)
            << "its pictogram";
    }
}

// The fault: the three-star sparkle burst from the screen's top left corner, far from every star.
TEST_F(ClassicResultLevelTest, ThreeStarsSparkleOverTheMiddleStar)
{
    win(3);
    ASSERT_TRUE(runUntil([this] { return screen()->fxBack->visible; })) << "the second star has landed";
    // A few frames let the burst spread, so that sparkles in the wrong place would be visible in
    // the copy.
    frames(6);
    const Vector source = screen()->starParticles->sourcePosition;
    // These limits are the box of the middle star's slot, 250 to 390 across and 125 to 265 down.
    EXPECT_GT(source.x, 250.0f);
    EXPECT_LT(source.x, 390.0f);
    EXPECT_GT(source.y, 125.0f);
    EXPECT_LT(source.y, 265.0f);
    const FramePixels shown;
    keep("classic-result-three-stars");
    EXPECT_EQ(shown.count(0, 0, 60, 60, [](const Pixel& p) { return !isNear(p, 45, 111, 163, 12); }), 0)
        << "the corner shows only the sky";
}

TEST_F(ClassicResultLevelTest, EachButtonDoesWhatItsPictogramSays)
{
    struct Press {
        const char* name;
        int x;
        /// The level screen stays (a restart) or the map opens.
        bool restarts;
        /// The level the map points at afterwards.
        int32_t currentLevel;
    };
    // The order matters, as all three run in one session: a restart and the map leave the level at
    // 0, and the next button, which moves it to 1, comes last.
    const Press presses[] = {
        {"restart", kRestartX, true, 0},
        {"map", kMapX, false, 0},
        {"next", kNextX, false, 1},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        // The map button leaves the level screen, so the case after it has to go back before it
        // can win again.
        if (activeChild() != ScreenIndex::Level) {
            root()->switchToChild(ScreenIndex::Level, nullptr);
            ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
        }
        // Cleared after the return to the level, so an event posted on entering it is not taken
        // for the button's.
        restarts.clear();
        win(3);
        ASSERT_TRUE(untilButtonsTakeTouches());
        pressAndRelease(static_cast<float>(p.x), static_cast<float>(kButtonY));
        if (p.restarts) {
            // Waits for both the event and the screen's disappearance, since either one alone
            // would not show that play has resumed.
            ASSERT_TRUE(runUntil([this] { return !restarts.empty() && !level()->isResultScreenVisible(); }))
                << "the level plays again";
            EXPECT_EQ(restarts, std::vector<int32_t>{GameController::STOP_RESULT_SCREEN});
            EXPECT_EQ(activeChild(), ScreenIndex::Level);
        } else {
            EXPECT_TRUE(runUntilChild(ScreenIndex::Map));
            EXPECT_TRUE(restarts.empty());
        }
        EXPECT_EQ(getCurrentLevel(), p.currentLevel);
    }
}

TEST_F(ClassicResultLevelTest, TheMedalListsTheChallengeAndTheCrossClosesTheList)
{
    // the first levels offer no medal; the fifth is the first that does
    enterFromMenu(0, 4);
    LevelChallenge& challenge = GameState::instance()->currentChallenge();
    // The challenge is set after the level is entered and before it is won, which is when it is
    // judged. The win here cuts no rope, so a limit of 5 is kept and the medal is won.
    challenge.reset();
    challenge.maxRopes = 5;
    win(3);
    ASSERT_TRUE(untilButtonsTakeTouches());
    ASSERT_TRUE(screen()->medalWonImage->isEnabled()) << "the met challenge's medal spins on the screen";
    frames(30);
    const FramePixels before;
    keep("classic-result-medal");
    const Vector medal = BaseElementHelper::getCenter(screen()->medalWonImage);
    pressAndRelease(medal.x, medal.y);
    // The popup exists while it is still opening; its touch lock is gone once it can be used, and
    // the cross is pressed only after that.
    ASSERT_TRUE(runUntil([this] { return goalsPopup() && !goalsPopup()->touchLock; })) << "the list has opened";
    frames(10);
    const FramePixels listed;
    keep("classic-result-goals");
    auto cream = [](const Pixel& p) { return isNear(p, 246, 235, 210, 12); };
    // the popup's panel over the score box and the buttons
    constexpr int kLeft = 60, kTop = 470, kRight = 580, kBottom = 640;
    // The box is 520 by 170, or 88,400 pixels, so a little under half of it must be cream, which
    // leaves room for text and pictures.
    EXPECT_GT(listed.count(kLeft, kTop, kRight, kBottom, cream), 40000) << "the cream panel of the list";
    EXPECT_EQ(before.count(kLeft, kTop, kRight, kBottom, cream), 0) << "no cream there before the tap";
    EXPECT_GT(listed.count(285, 380, 510, 412, [](const Pixel& p) { return p.r < 130 && p.g < 100 && p.b < 80; }), 150)
        << "the title in dark ink on the cream, not the font's white";
    // Each channel is half of the bright sky's: 45, 111, 163 become 22, 55, 81.
    EXPECT_TRUE(isNear(listed.at(12, 948), 22, 55, 81, 10)) << "the sky dimmed behind the list";
    const std::vector<std::string> texts = labelTexts(goalsPopup());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Level challenge"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Cut no more than 5 ropes"), 1) << "the current challenge's goal";
    AnimatedButtonEx* cross = closeButton(goalsPopup());
    ASSERT_NE(cross, nullptr);
    const Vector at = BaseElementHelper::getCenter(cross);
    pressAndRelease(at.x, at.y);
    // The popup leaves its slot when its closing has ended, and from then on goalsPopup gives
    // null.
    ASSERT_TRUE(runUntil([this] { return !goalsPopup(); })) << "the cross closes the list";
    frames(10);
    const FramePixels closed;
    keep("classic-result-goals-closed");
    EXPECT_TRUE(isNear(closed.at(12, 948), 45, 111, 163, 10)) << "the sky bright again";
    EXPECT_EQ(closed.count(kLeft, kTop, kRight, kBottom, cream), 0) << "the list is gone";
    EXPECT_TRUE(level()->isResultScreenVisible()) << "the result screen stays, its buttons in reach";
}
