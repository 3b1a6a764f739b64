#include "game/level/BlueStartHub.h"
#include "game/level/GameController.h"
#include "game/level/ResultScreenFtp.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/widgets/BaseElementHelper.h"
#include "nxkit/app/DesktopInputManager.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/PngWriter.h"
#include "tests/game/level/FramePixels.h"
#include "tests/game/level/LevelScreenTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kChallenge = 2;

// the sample art's challenge medal: violet once earned, grey while still to earn (assets/colours.txt), under its
// pale shine
bool isViolet(const Pixel& p)
{
    return p.b > p.g + 40 && p.r > p.g + 20;
}

bool isGrey(const Pixel& p)
{
    return std::abs(p.r - p.g) < 10 && std::abs(p.g - p.b) < 10 && p.r > 150 && p.r < 235;
}

/// Level 1-5 played in its challenge (its three stars within 20 s) by the player's own swipe.
class WeakWinMedalTest : public LevelScreenTest {
protected:
    void SetUp() override
    {
        LevelScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // a restart costs no energy
        writePrefsInt(ZString::createWithUtf8("ENERGY_MAX_POOL"), -1);
        // a player who has met the second and third medals: the hub shows them also while still to earn
        writePrefsBool(PREFS_FTP_2ND_3RD_MEDALS_INTRODUCED, true);
    }

    /// The level's solution: one swipe across the rope above the slide, a frame a point.
    void swipeTheRope()
    {
        NX::Touch touch;
        touch.y = 160.0f;
        touch.x = 60.0f;
        NX::DesktopInputManager::instance().touchBegan(touch);
        for (float x : {120.0f, 180.0f, 240.0f}) {
            frames(1);
            touch.x = x;
            NX::DesktopInputManager::instance().touchMoved(touch);
        }
        frames(1);
        NX::DesktopInputManager::instance().touchEnded(touch);
    }

    /// The centre of the challenge medal's face on the result screen's hub, three seconds after the medal shows
    /// (its clips are shorter).
    Vector challengeMedalShown()
    {
        auto* screen = dynamic_cast<ResultScreenFtp*>(level()->getResultScreen());
        if (!screen || !screen->startHub)
            return {};
        BaseElement* medal = screen->startHub->medals[kChallenge];
        EXPECT_TRUE(runUntil([&] { return medal->isEnabled(); }));
        frames(180);
        BaseElement* face = medal->getChildWithName(ZString::createWithUtf8("medal"));
        return face ? BaseElementHelper::getCenter(face) : Vector{};
    }

    /// With NX_KEEP_SHOTS naming a folder, the frame is kept there for a look.
    static void keep(const std::string& name)
    {
        if (const char* folder = std::getenv("NX_KEEP_SHOTS"))
            writeFramebufferPng(std::string(folder) + "/" + name + ".png", 640, 960);
    }
};

} // namespace

// The win that comes after the challenge's time misses its medal: grey on the hub and not in the saved progress;
// the same swipe in time earns both.
TEST_F(WeakWinMedalTest, AWinPastTheChallengesTimeLeavesItsMedalGrey)
{
    struct Case {
        const char* name;
        int waitFrames;
        bool earned;
    };
    const Case cases[] = {{"after 22 s", 22 * 60, false}, {"at once", 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterFromMenu(0, 4, kChallenge);
        ASSERT_TRUE(runUntil([this] { return !root()->isTransitionActive() && level()->getScene(); }));
        frames(c.waitFrames);
        ASSERT_FALSE(level()->isResultScreenVisible()) << "waiting ended the level";
        swipeTheRope();
        ASSERT_TRUE(runUntil([this] { return level()->isResultScreenVisible(); })) << "the swipe wins";
        const Vector medal = challengeMedalShown();
        const FramePixels frame;
        const int x = static_cast<int>(medal.x);
        const int y = static_cast<int>(medal.y);
        const int violet = frame.count(x - 15, y - 15, x + 15, y + 15, isViolet);
        const int grey = frame.count(x - 15, y - 15, x + 15, y + 15, isGrey);
        keep(std::string("weak-win-") + (c.earned ? "earned" : "missed"));
        if (c.earned) {
            EXPECT_GT(violet, 450) << "the earned medal's face";
        } else {
            EXPECT_GT(grey, 450) << "the grey medal still to earn";
            EXPECT_LT(violet, 20) << "no earned face";
        }
        EXPECT_EQ(isLevelModeDone(0, 4, kChallenge), c.earned) << "the saved progress";
    }
}
