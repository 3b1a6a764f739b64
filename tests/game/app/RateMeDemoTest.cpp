#include "tests/game/app/SeededDemo.h"
#include "tests/game/app/SeededHome.h"

#include "game/features/rateme/State.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr Rgb kRateMePanel{246, 235, 210};
constexpr Rgb kRateMePicture{243, 196, 200};
constexpr Rgb kRateMeQuestion{0, 87, 127};
constexpr Rgb kRateMeYes{38, 125, 48};

/// The real start-up path to a rate-me prompt: a player owed one for level 8, with a cached configuration asking
/// for one won level per session, wins the helicopter level from the play-next-level shortcut and goes on.
class RateMeDemoTest : public SeededDemoTest {
protected:
    void SetUp() override
    {
        SeededDemoTest::SetUp();
        writeProgress([] {
            openTheHelicopterLevel();
            Preferences::instance->setStringForKey(ZString::createWithUtf8("8"),
                ZString::createWithUtf8(mok2::rateme::State::kPostponedKey), false);
        });
        cacheFiles = {{"servconfig.xml",
                       "<response><config_id>rate</config_id><parameters>"
                       "<rate_me_feature enabled=\"true\" win_streak=\"1\"/></parameters></response>"}};
    }

    NX3::PropertyValue stored(const std::string& key) const { return storedPreference(folder / "home", key); }
};

} // namespace

TEST_F(RateMeDemoTest, AWinAndNextAskForARatingAndYesRecordsIt)
{
    runShooting({700, 780}, "rate-me");
    {
        SCOPED_TRACE("the prompt over the result screen: picture, question and the two answers");
        const Screenshot prompt = shotOfFrame(700);
        ASSERT_TRUE(prompt.loaded());
        EXPECT_TRUE(near(prompt.at(60, 300), kRateMePanel)) << prompt.at(60, 300);
        EXPECT_GT(prompt.countInRect(230, 250, 410, 410, [](Rgb c) { return near(c, kRateMePicture); }), 25000);
        EXPECT_GT(prompt.countInRect(110, 455, 530, 520, [](Rgb c) { return near(c, kRateMeQuestion, 30); }), 800);
        EXPECT_GT(prompt.countInRect(200, 565, 440, 655, [](Rgb c) { return near(c, kRateMeYes); }), 12000) << "yes";
        EXPECT_GT(prompt.countInRect(200, 565, 440, 655, isLight), 500) << "its caption";
        EXPECT_GT(prompt.countInRect(280, 680, 500, 725, isLight), 200) << "the other answer";
    }
    {
        SCOPED_TRACE("yes: the review page's link opens, the prompt closes and is recorded");
        const Screenshot after = shotOfFrame(780);
        ASSERT_TRUE(after.loaded());
        // the map that follows opens with the first mission's reward, whose paper is the prompt's colour: the
        // prompt's picture tells them apart
        EXPECT_LT(after.countInRect(230, 250, 410, 410, [](Rgb c) { return near(c, kRateMePicture); }), 1000)
            << "the prompt's picture gone";
        EXPECT_EQ(countOf(logUntil(780), "Opening the review page"), 1u);
        const NX3::PropertyValue shown = stored(mok2::rateme::State::kShownLevelsKey);
        ASSERT_NE(shown.stringValue(), nullptr);
        EXPECT_EQ(*shown.stringValue(), "8");
        EXPECT_EQ(stored(mok2::rateme::State::kClickedYesKey).int64Value(), 1);
        const NX3::PropertyValue owed = stored(mok2::rateme::State::kPostponedKey);
        EXPECT_TRUE(owed.isNull() || (owed.stringValue() && owed.stringValue()->empty())) << "nothing owed";
    }
}
