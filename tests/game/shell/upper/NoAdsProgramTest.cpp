#include "tests/game/shell/upper/SeededDemo.h"

#include "game/shell/GameProgress.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr Rgb kNoAdsTitle{201, 245, 135};
constexpr Rgb kNoAdsPlay{235, 170, 180};
// the generator's fills of the edition's pictures: the first pack's box, the store overlay's back
constexpr Rgb kFirstPackIcon{201, 207, 181};
constexpr Rgb kStoreBack{170, 191, 187};

// The no-ads program through its real start-up: a returning player reaches the menu. The program is the same as
// the normal one but for the edition's flag, which the library must not define a second time.
class NoAdsProgramTest : public SeededDemoTest {
protected:
    /// Runs the no-ads program over a copy of the written data folder with `flags` up to `frames`, shooting the
    /// last one to `shot`; the run's output is the answer.
    std::string runNoAds(const std::string& flags, int frames, const std::filesystem::path& shot)
    {
        const std::filesystem::path home = folder / "home";
        std::filesystem::create_directories(home / "data");
        std::filesystem::copy(NX3::applicationDataFolder(), home / "data", std::filesystem::copy_options::recursive);
        const std::filesystem::path log = folder / "run.log";
        const std::string command = "cd " + folder.string() + " && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null " +
                                    "NXKIT_HOME=" + home.string() + " NXKIT_ASSETS=" + NX_BUNDLE_DIR + " " +
                                    NX_NOADS_APP_PATH + " --headless --draw-every 8 " + flags + " --frames " +
                                    std::to_string(frames + 1) + " --screenshot-frame " + std::to_string(frames) +
                                    " --screenshot " + shot.string() + " > " + log.string() + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "the run failed";
        std::ifstream file(log);
        return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
};

} // namespace

TEST_F(NoAdsProgramTest, StartsInTheNoAdsEditionAndReachesTheMenu)
{
    writeProgress([] {});
    const std::filesystem::path shot = folder / "menu.png";
    const std::string text = runNoAds("", 240, shot);
    EXPECT_NE(text.find("Edition: no ads"), std::string::npos) << text.substr(0, 2000);
    const Screenshot menu(shot);
    ASSERT_TRUE(menu.loaded());
    EXPECT_TRUE(near(menu.at(320, 130), kNoAdsTitle)) << menu.at(320, 130);
    EXPECT_TRUE(near(menu.at(320, 780), kNoAdsPlay)) << menu.at(320, 780);
}

// The menu's play opens the pack selection on the stored page (a negative one, as a damaged file may hold, opens
// the first); its corner button goes back to the menu.
TEST_F(NoAdsProgramTest, PlayOpensThePackSelectionAndBackReturns)
{
    writeProgress([] { setLastWatchedPack(-1); });
    const std::string text = runNoAds(demoScriptFlag("no-ads-packs"), 640, folder / "last.png");
    const Screenshot packs(folder / "packs.png");
    const Screenshot menu(folder / "menu-again.png");
    ASSERT_TRUE(packs.loaded()) << text.substr(0, 2000);
    ASSERT_TRUE(menu.loaded());
    if (const char* kept = std::getenv("NX_KEEP_SHOTS"))
        std::filesystem::copy_file(folder / "packs.png", std::string(kept) + "/packs.png",
                                   std::filesystem::copy_options::overwrite_existing);
    EXPECT_FALSE(near(packs.at(320, 780), kNoAdsPlay)) << packs.at(320, 780);
    // the first pack's title over the plain background, at the top
    const Rgb background = packs.at(320, 500);
    int titlePixels = 0;
    for (int y = 120; y < 160; ++y)
        for (int x = 160; x < 480; ++x)
            titlePixels += near(packs.at(x, y), background) ? 0 : 1;
    EXPECT_GT(titlePixels, 100);
    EXPECT_TRUE(near(menu.at(320, 780), kNoAdsPlay)) << menu.at(320, 780);
}

// The edition's own art in the no-ads program: the first pack's box on its page; the store button opens the
// overlay with the store's back, and a row's buy button buys that hat from the fake store.
TEST_F(NoAdsProgramTest, TheStoreOverlayBuysThroughTheFakeStore)
{
    writeProgress([] { setLastWatchedPack(0); });
    const std::string text = runNoAds(demoScriptFlag("no-ads-store") + " --fake-store " + NX_BUNDLE_DIR +
                                          "/../fake-store.json",
                                      660, folder / "last.png");
    const Screenshot packs(folder / "packs-art.png");
    const Screenshot store(folder / "store.png");
    const Screenshot bought(folder / "bought.png");
    ASSERT_TRUE(packs.loaded()) << text.substr(0, 2000);
    ASSERT_TRUE(store.loaded());
    ASSERT_TRUE(bought.loaded());
    if (const char* kept = std::getenv("NX_KEEP_SHOTS"))
        for (const char* name : {"packs-art.png", "store.png", "bought.png"})
            std::filesystem::copy_file(folder / name, std::string(kept) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
    EXPECT_GT(packs.countInRect(240, 270, 400, 430, [](Rgb c) { return near(c, kFirstPackIcon); }), 10000)
        << "the first pack's box";
    EXPECT_GT(store.countInRect(0, 0, 640, 100, [](Rgb c) { return near(c, kStoreBack); }), 30000)
        << "the store overlay over the pack selection";
    EXPECT_EQ(packs.countInRect(0, 0, 640, 100, [](Rgb c) { return near(c, kStoreBack); }), 0);
    EXPECT_NE(text.find("Bought org.nxkit.mok2.hat2 in the store of"), std::string::npos) << text.substr(0, 4000);
}
