#include "tests/game/app/TextContrast.h"
#include "tests/game/app/SeededHome.h"
#include "tests/game/app/ShellApp.h"

#include "game/shell/ScreenIndex.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

/// The whole game in the test process at 640 x 960, stopped at the screens of the road: every text shown there reads
/// against its ground at 4.5:1 at least.
class TextContrastTest : public ShellAppTest, public testing::WithParamInterface<int> {
public:
    void openAgeGate()
    {
        launch();
        ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
    }

    void openMenu()
    {
        launch();
        setUserAge(30);
        skipIntro();
        ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
    }

    /// The menu's settings screen, opened by its button in the lower right corner.
    void openSettings()
    {
        openMenu();
        frames(120);
        pressAndRelease(580.0f, 900.0f);
    }

    void openMap()
    {
        launch();
        setUserAge(30);
        skipIntro();
        winFirstLevels(1);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
        root()->switchToChild(ScreenIndex::Map, nullptr);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Map));
    }

    void openFirstLevel()
    {
        launch();
        setUserAge(30);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
        ASSERT_TRUE(passIntro());
    }

protected:
    /// The texts of the screen once its openings are over, each drawn once more and read back.
    std::vector<TextContrast> shownTexts()
    {
        frames(120);
        forgetDrawnPlaces(root());
        frames(1);
        const ScreenPixels screen(640, 960);
        std::vector<TextContrast> found;
        collectTextContrasts(root(), 1.0f, screen, found);
        return found;
    }
};

struct RoadStop {
    const char* name;
    void (TextContrastTest::*open)();
};

const RoadStop kStops[] = {
    {"AgeGate", &TextContrastTest::openAgeGate},
    {"Settings", &TextContrastTest::openSettings},
    {"Map", &TextContrastTest::openMap},
    {"FirstLevel", &TextContrastTest::openFirstLevel},
};

/// A ratio this close to 1 is a box without any text in sight: covered by what stands over it.
constexpr double kUnseen = 1.05;

} // namespace

TEST_P(TextContrastTest, EveryTextReadsAgainstItsGround)
{
    (this->*kStops[GetParam()].open)();
    if (HasFatalFailure())
        return;
    int measured = 0;
    for (const TextContrast& text : shownTexts()) {
        if (text.ratio < kUnseen)
            continue;
        ++measured;
        EXPECT_GE(text.ratio, 4.5) << text;
    }
    EXPECT_GT(measured, 0) << "texts seen";
}

INSTANTIATE_TEST_SUITE_P(TheRoad, TextContrastTest, testing::Range(0, static_cast<int>(std::size(kStops))),
                         [](const testing::TestParamInfo<int>& info) { return std::string(kStops[info.param].name); });
