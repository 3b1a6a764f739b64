#include "tests/game/app/DemoScreenshot.h"

#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/PropertyValue.h"
#include "tests/core/ScopedVariable.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

/// A device language a first start reads, and the product's code it becomes.
struct DeviceLocale {
    const char* device = nullptr;
    const char* product = nullptr;
};

void PrintTo(const DeviceLocale& locale, std::ostream* out)
{
    *out << locale.device;
}

const DeviceLocale kLocales[] = {
    {"en_US", "en"}, {"de_DE", "de"}, {"fr_FR", "fr"}, {"es_ES", "es"}, {"nl_NL", "nl"},
    {"it_IT", "it"}, {"pt_BR", "br"}, {"tr_TR", "tr"}, {"ru_RU", "ru"}, {"ja_JP", "ja"},
};

/// The frames of one run of the result-screen script: the age gate after its wheel was turned, the first level,
/// its result screen, the first mission's reward shown as the map comes, and the map once the reward and the missions
/// list that follows it are closed.
constexpr int kAgeGate = 280;
constexpr int kLevel = 480;
constexpr int kResult = 660;
constexpr int kReward = 800;
constexpr int kMap = 960;

/// A first start in one language through the committed result-screen script, one run in a fresh data folder.
class LocaleDemoTest : public testing::TestWithParam<DeviceLocale> {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("nxkit-locale-" + std::string(GetParam().product) + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        const ScopedVariable language("LANGUAGE", GetParam().device);
        runDemoToFrames(folder, "result-screen", {kAgeGate, kLevel, kResult, kReward, kMap}, folder / "run.log");
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    Screenshot shotOfFrame(int frame) const { return shotOf(folder, frame); }

    std::filesystem::path folder;
};

/// A place where text stands on one of the screens, and how many of its pixels the text at least covers.
struct TextArea {
    const char* what = nullptr;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool (*isText)(Rgb) = nullptr;
    int atLeast = 0;
};

bool isWheelDigit(Rgb c)
{
    return c.r > 180 && c.g > 180 && c.b > 150;
}

/// The result screen's deep blue total on its pale bar.
bool isTotalText(Rgb c)
{
    return c.r < 40 && c.b > 100;
}

void expectText(const Screenshot& shot, const std::vector<TextArea>& areas)
{
    ASSERT_TRUE(shot.loaded());
    for (const TextArea& area : areas)
        EXPECT_GE(shot.countInRect(area.left, area.top, area.right, area.bottom, area.isText), area.atLeast)
            << area.what;
}

} // namespace

TEST_P(LocaleDemoTest, AFirstStartShowsTextOnEveryScreen)
{
    const NX3::PropertyValue chosen =
        NX3::PropertyStore((folder / "home" / "data" / "userdefaults.nxps").string()).get("PREFS_LOCALE");
    ASSERT_NE(chosen.stringValue(), nullptr);
    EXPECT_EQ(*chosen.stringValue(), GetParam().product) << "the language the start chose";
    {
        SCOPED_TRACE("the age gate");
        expectText(shotOfFrame(kAgeGate), {{"the question", 60, 50, 580, 110, isDark, 100},
                                           {"the wheel's centre row", 290, 360, 350, 408, isWheelDigit, 40},
                                           {"the hint", 150, 570, 490, 670, isDark, 200},
                                           {"OK", 200, 770, 440, 840, isLight, 100}});
    }
    {
        SCOPED_TRACE("the first level");
        // pale text over the ground's dark hills
        expectText(shotOfFrame(kLevel), {{"the level's name", 520, 915, 640, 960,
                                          [](Rgb c) { return c.r > 190 && c.g > 190 && c.b > 190; }, 20}});
    }
    {
        SCOPED_TRACE("the result screen");
        expectText(shotOfFrame(kResult), {{"the coins on their tag", 300, 340, 380, 375, isDark, 40},
                                          {"the total's title", 100, 690, 330, 725, isTotalText, 20},
                                          {"the total", 400, 690, 490, 725, isTotalText, 100}});
    }
    {
        SCOPED_TRACE("the mission's reward over the map");
        expectText(shotOfFrame(kReward), {{"its title", 170, 195, 480, 232, isDark, 100}});
    }
    {
        SCOPED_TRACE("the map");
        const TextArea coins{"the coins figure", kCoinsFigure[0], kCoinsFigure[1], kCoinsFigure[2], kCoinsFigure[3],
                             isLight, 20};
        expectText(shotOfFrame(kMap), {coins, {"the first gate's number", 160, 196, 200, 236, isLight, 40}});
    }
    EXPECT_EQ(countOf(readLog(folder / "run.log"), "is not loaded"), 0u)
        << "text asked for a font that is not loaded";
}

INSTANTIATE_TEST_SUITE_P(TenLanguages, LocaleDemoTest, testing::ValuesIn(kLocales),
                         [](const testing::TestParamInfo<DeviceLocale>& info) {
                             return std::string(info.param.product);
                         });
