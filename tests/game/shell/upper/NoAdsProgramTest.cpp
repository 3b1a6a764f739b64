#include "tests/game/shell/upper/SeededDemo.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr Rgb kNoAdsTitle{201, 245, 135};
constexpr Rgb kNoAdsPlay{235, 170, 180};

// The no-ads program through its real start-up: a returning player reaches the menu. The program is the same as
// the normal one but for the edition's flag, which the library must not define a second time.
class NoAdsProgramTest : public SeededDemoTest {};

} // namespace

TEST_F(NoAdsProgramTest, StartsInTheNoAdsEditionAndReachesTheMenu)
{
    writeProgress([] {});
    const std::filesystem::path home = folder / "home";
    std::filesystem::create_directories(home / "data");
    std::filesystem::copy(NX3::applicationDataFolder(), home / "data", std::filesystem::copy_options::recursive);
    const std::filesystem::path shot = folder / "menu.png";
    const std::filesystem::path log = folder / "run.log";
    const std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null NXKIT_HOME=" + home.string() +
                                " NXKIT_ASSETS=" + NX_BUNDLE_DIR + " " + NX_NOADS_APP_PATH +
                                " --headless --frames 241 --screenshot-frame 240 --screenshot " + shot.string() +
                                " > " + log.string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the run failed";
    std::ifstream file(log);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("Edition: no ads"), std::string::npos) << text.substr(0, 2000);
    const Screenshot menu(shot);
    ASSERT_TRUE(menu.loaded());
    EXPECT_TRUE(near(menu.at(320, 130), kNoAdsTitle)) << menu.at(320, 130);
    EXPECT_TRUE(near(menu.at(320, 780), kNoAdsPlay)) << menu.at(320, 780);
}
