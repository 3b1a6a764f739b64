#include "tests/game/app/DemoScreenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// The terms popup's panel and its Accept button.
constexpr Rgb kPanel{245, 234, 212};
constexpr Rgb kAccept{46, 134, 204};

/// The committed terms script through the real start-up path, in a fresh data folder holding a terms page
/// dated later than any the player has seen (as a download would leave it): one run.
class TermsDemoTest : public DemoRunTest {
protected:
    void run(const std::vector<int>& frames) const
    {
        runDemoToFrames(folder, "terms", frames, folder / "run.log", {std::string(NX_SOURCE_DIR) + "/demo/legal/tc.htm"});
    }

    Screenshot shotOfFrame(int frame) const { return shotOf(folder, frame); }
};

} // namespace

TEST_F(TermsDemoTest, TheFirstStartShowsTheTermsAndAcceptLeadsToTheAgeGate)
{
    run({200, 330});
    {
        SCOPED_TRACE("after the splash: the terms popup over the dimmed start screen");
        const Screenshot popup = shotOfFrame(200);
        ASSERT_TRUE(popup.loaded());
        EXPECT_TRUE(near(popup.at(60, 320), kPanel)) << "the panel " << popup.at(60, 320);
        EXPECT_TRUE(near(popup.at(170, 690), kAccept)) << "Accept, clear of its caption " << popup.at(170, 690);
        const Rgb corner = popup.at(20, 20);
        EXPECT_TRUE(corner.r < 200 && near(corner, {corner.r, corner.r, corner.r}, 8)) << "the dimming layer " << corner;
        EXPECT_GT(popup.countInRect(100, 310, 540, 460, isDark), 0) << "the title and the text";
    }
    {
        SCOPED_TRACE("Accept closes the popup; the age gate follows with OK dim until the wheel is turned");
        const Screenshot gate = shotOfFrame(330);
        ASSERT_TRUE(gate.loaded());
        EXPECT_TRUE(near(gate.at(20, 300), kAgeBackground)) << gate.at(20, 300);
        EXPECT_FALSE(near(gate.at(170, 690), kAccept)) << "the popup is gone " << gate.at(170, 690);
        EXPECT_TRUE(near(gate.at(210, 770), kDimOkButton, 16)) << "OK " << gate.at(210, 770);
    }
}
