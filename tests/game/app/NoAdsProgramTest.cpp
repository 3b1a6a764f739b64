#include "tests/game/app/SeededDemo.h"

#include "game/banners/BannerSystemManager.h"
#include "game/menus/LevelSelectController.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/GameProgress.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/host/PngWriter.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/app/ScreenDigits.h"
#include "tests/game/app/SeededHome.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr Rgb kNoAdsTitle{142, 63, 200};
constexpr Rgb kNoAdsPlay{235, 170, 180};
// the generator's fills of the edition's pictures: the first pack's box, the store overlay's back
constexpr Rgb kFirstPackIcon{201, 207, 181};
constexpr Rgb kStoreBack{170, 191, 187};
/// The more-games banners' pictures, as the test writes them.
constexpr Rgb kMoreGamesPicture{40, 120, 200};
// the pack selection's pictures under its vignette: the more-games pictures and sparkles, the bullets, the arrow,
// the character, the third, fourth and last packs' boxes, the lock's sign and unlock button, the store button and
// the unlock-all frame, the coming-soon page's first decoration and its buttons
constexpr Rgb kListedPicture{83, 113, 150};
constexpr Rgb kSparkle{244, 207, 115};
/// A more-games entry's card, the white text on it, the lip that shades the ends of a list that scrolls.
constexpr Rgb kMoreGamesCard{144, 78, 30};
constexpr Rgb kMoreGamesText{244, 214, 191};
constexpr Rgb kMoreGamesLip{87, 42, 9};
constexpr Rgb kBullet{237, 210, 166};
constexpr Rgb kCurrentBullet{236, 201, 148};
constexpr Rgb kArrow{186, 132, 111};
constexpr Rgb kPackCharacter{198, 200, 106};
constexpr Rgb kThirdPackIcon{236, 200, 135};
constexpr Rgb kFourthPackIcon{208, 211, 171};
constexpr Rgb kLastPackIcon{239, 127, 184};
constexpr Rgb kLockSign{177, 151, 102};
constexpr Rgb kUnlockButton{234, 145, 43};
constexpr Rgb kStoreButton{242, 163, 58};
constexpr Rgb kUnlockAllFrame{135, 214, 190};
constexpr Rgb kComingSoonDecoration{177, 212, 173};
/// The locked-pack popup's panel and the video screen's back.
constexpr Rgb kPopupPanel{246, 235, 210};
constexpr Rgb kStarPicture{255, 214, 51};
constexpr Rgb kVideoScreenBack{32, 60, 112};
/// The popup's text size, for reading its figure.
constexpr int kPopupFigurePixels = 34;
/// Where the character stands on a page, and the next arrow.
constexpr int kCharacterSpot[] = {275, 595, 365, 705};
constexpr int kNextArrow[] = {570, 420, 620, 510};
constexpr int kPreviousArrow[] = {20, 420, 70, 510};

int noAdsCount(const Screenshot& shot, const int (&rect)[4], Rgb colour)
{
    int count = 0;
    for (int y = rect[1]; y < rect[3]; ++y)
        for (int x = rect[0]; x < rect[2]; ++x)
            count += near(shot.at(x, y), colour) ? 1 : 0;
    return count;
}

/// The bullets along the bottom, left to right: "o" for a page, "@" for the current one.
std::string noAdsBullets(const Screenshot& shot)
{
    constexpr int kRow = 936;
    std::string bullets;
    char last = ' ';
    for (int x = 100; x < 540; ++x) {
        const Rgb c = shot.at(x, kRow);
        const char kind = near(c, kBullet, 6) ? 'o' : near(c, kCurrentBullet, 6) ? '@' : ' ';
        if (kind != ' ' && kind != last)
            bullets += kind;
        last = kind;
    }
    return bullets;
}

bool isPopupInk(Rgb c)
{
    return c.r + c.g + c.b < 350;
}

// The no-ads program through its real start-up: a returning player reaches the menu. The program is the same as
// the normal one but for the edition's flag, which the library must not define a second time.
class NoAdsProgramTest : public SeededDemoTest {
protected:
    /// Runs the no-ads program over a copy of the written data folder (with `cacheFiles`) with `flags` up to
    /// `frames`, shooting the last one to `shot`; the run's output is the answer.
    std::string runNoAds(const std::string& flags, int frames, const std::filesystem::path& shot)
    {
        const std::filesystem::path home = seededHome("home", {});
        const std::filesystem::path log = folder / "run.log";
        const std::string command = "cd " + folder.string() + " && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null " +
                                    "NXKIT_HOME=" + home.string() + " NXKIT_ASSETS=" + NX_BUNDLE_DIR + " " +
                                    NX_NOADS_APP_PATH + " --headless --draw-every 8 " + flags + " --frames " +
                                    std::to_string(frames + 1) + " --screenshot-frame " + std::to_string(frames) +
                                    " --screenshot " + shot.string() + " > " + log.string() + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "the run failed";
        return readLog(log);
    }

    /// A screenshot the run's script named; with NX_KEEP_SHOTS naming a folder it is kept there for a look.
    Screenshot shot(const std::string& name) const
    {
        if (const char* kept = std::getenv("NX_KEEP_SHOTS"))
            std::filesystem::copy_file(folder / name, std::string(kept) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        return Screenshot(folder / name);
    }

    /// Two more-games banners of the main menu, as an earlier run's feeder left them in the caches folder: their
    /// configuration and their pictures. The banner cache's version is stored, so the start-up keeps them.
    void cacheMoreGamesBanners()
    {
        Preferences::instance->setIntForKey(BannerSystemManager::kCacheVersion,
                                            ZString::createWithUtf8("PREFS_BANNERSYSTEM_VERSION"), true);
        std::string config = "<remotedata><response>change</response><hash>h1</hash>";
        for (int banner = 1; banner <= 2; ++banner) {
            const std::string image = std::to_string(9300 + banner);
            config += "<banner id=\"" + std::to_string(30 + banner) + "\" type=\"more_games\" location=\"main_menu\" " +
                      "image_id=\"" + image + "\" weight=\"" + std::to_string(banner) +
                      "\"><url>https://example.invalid/game" + std::to_string(banner) +
                      "</url><text><en>A sibling game where ropes swing</en></text></banner>";
            cacheFiles.emplace_back("bannerimage_" + image, picture());
        }
        cacheFiles.emplace_back("banner_config.xml", config + "</remotedata>");
    }

    /// A PNG of the more-games pictures' colour.
    static std::string picture()
    {
        const std::filesystem::path path = freshTestFolder() / "more-games.png";
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 64 * 64; ++i)
            rgba.insert(rgba.end(), {uint8_t(kMoreGamesPicture.r), uint8_t(kMoreGamesPicture.g),
                                     uint8_t(kMoreGamesPicture.b), 255});
        EXPECT_TRUE(writePng(path.string(), 64, 64, rgba));
        return readFileBytes(path);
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
    EXPECT_TRUE(near(menu.at(155, 135), kNoAdsTitle)) << "the title's banner " << menu.at(155, 135);
    EXPECT_TRUE(near(menu.at(250, 780), kNoAdsPlay)) << menu.at(250, 780);
}

// The pack selection with more-games banners cached: nine pages, the stored page (a negative one, as a damaged file
// may hold) opening the first, the more-games list with its cards, texts, pictures and rising sparkles and no bullets. A swipe
// across the list goes on to the first pack; the next arrow, tapped again while the pages move, goes one page on and
// the character walks there, then to the third pack, which opens as its page settles. The fourth pack's box shows
// the stars still missing, and the popup's button buys it from the fake store: it opens on its page. The corner
// button goes back to the menu.
TEST_F(NoAdsProgramTest, ThePackSelectionWithTheMoreGamesPage)
{
    writeProgress([this] {
        // the second level open: Play goes to the pack selection, not to the first level
        setLevelUnlocked(0, 1, true);
        setLastWatchedPack(-1);
        setPackStatus(1, 2);
        setPackStatus(2, 1);
        setPackStatus(3, 0);
        cacheMoreGamesBanners();
    });
    const std::string text = runNoAds(demoScriptFlag("no-ads-packs") + " --fake-store " + NX_BUNDLE_DIR +
                                          "/../fake-store.json",
                                      1240, folder / "menu-again.png");
    const Screenshot list = shot("packs.png");
    ASSERT_TRUE(list.loaded()) << text.substr(0, 2000);
    EXPECT_FALSE(near(list.at(320, 780), kNoAdsPlay)) << "the menu has gone";
    const int listTitle[] = {160, 120, 480, 160};
    EXPECT_GT(noAdsCount(list, listTitle, Rgb{255, 255, 255}), 100) << "the list's title";
    const int pictures[] = {26, 223, 146, 497};
    EXPECT_GT(noAdsCount(list, pictures, kListedPicture), 8000) << "both entries' pictures";
    EXPECT_GT(noAdsCount(list, pictures, kSparkle), 200) << "sparkles over the pictures";
    const int cards[] = {460, 250, 610, 330};
    EXPECT_GT(noAdsCount(list, cards, kMoreGamesCard), 10000) << "the first entry's card beside its text";
    const int captions[] = {180, 256, 440, 316};
    EXPECT_GT(noAdsCount(list, captions, kMoreGamesText), 800) << "the first entry's text";
    const int ends[] = {20, 195, 620, 210};
    EXPECT_EQ(noAdsCount(list, ends, kMoreGamesLip), 0) << "two entries fit: no shades";
    EXPECT_EQ(noAdsBullets(list), "") << "no bullets on the list";
    EXPECT_EQ(noAdsCount(list, kPreviousArrow, kArrow), 0);
    EXPECT_NE(text.find("Opening https://example.invalid/game1"), std::string::npos) << "the tapped entry's link";

    const Screenshot firstPack = shot("first-pack.png");
    EXPECT_EQ(noAdsBullets(firstPack), "o@ooooooo") << "nine pages, the second shown";
    EXPECT_GT(noAdsCount(firstPack, kPreviousArrow, kArrow), 4000);
    const int box[] = {220, 250, 420, 450};
    EXPECT_GT(noAdsCount(firstPack, box, kFirstPackIcon), 30000);

    // one page on however often the arrow is tapped while the pages move; the character walks along
    const Screenshot walking = shot("walking.png");
    EXPECT_LT(noAdsCount(walking, kCharacterSpot, kPackCharacter), 6000) << "on the way";
    const Screenshot secondPack = shot("second-pack.png");
    EXPECT_EQ(noAdsBullets(secondPack), "oo@oooooo");
    EXPECT_GT(noAdsCount(secondPack, kCharacterSpot, kPackCharacter), 9000) << "arrived";

    const Screenshot opened = shot("opened.png");
    EXPECT_EQ(noAdsBullets(opened), "ooo@ooooo");
    EXPECT_GT(noAdsCount(opened, box, kThirdPackIcon), 30000);
    const int lock[] = {200, 300, 440, 520};
    EXPECT_LT(noAdsCount(opened, lock, kLockSign), 100) << "the lock has gone";
    EXPECT_GT(noAdsCount(opened, kCharacterSpot, kPackCharacter), 9000);

    const Screenshot locked = shot("locked.png");
    EXPECT_GT(noAdsCount(locked, lock, kLockSign), 3000);
    EXPECT_GT(noAdsCount(locked, lock, kUnlockButton), 5000);
    EXPECT_EQ(noAdsCount(locked, kCharacterSpot, kPackCharacter), 0) << "a locked pack is not walked to";
    const int corner[] = {440, 860, 640, 960};
    EXPECT_GT(noAdsCount(locked, corner, kUnlockAllFrame), 10000);

    const Screenshot popup = shot("popup.png");
    const int panel[] = {40, 380, 600, 580};
    EXPECT_GT(noAdsCount(popup, panel, kPopupPanel), 60000);
    // the star picture after the text puts the line one line higher
    const int figure[] = {205, 426, 268, 456};
    EXPECT_EQ(readDigits(popup, figure, isPopupInk, kPopupFigurePixels), "130") << "stars still missing";
    const int star[] = {330, 455, 400, 510};
    EXPECT_GT(noAdsCount(popup, star, kStarPicture), 300) << "the star in the text";

    const Screenshot bought = shot("pack-bought.png");
    for (const char* pack : {"PREFS_PACK_STATUS__2", "PREFS_PACK_STATUS__3"})
        EXPECT_EQ(storedPreference(folder / "home", pack).int64Value(), 2) << pack;
    EXPECT_EQ(noAdsCount(bought, panel, kPopupPanel), 0) << "the popup closed";
    EXPECT_LT(noAdsCount(bought, lock, kLockSign), 100);
    EXPECT_EQ(noAdsCount(bought, lock, kUnlockButton), 0);
    EXPECT_GT(noAdsCount(bought, box, kFourthPackIcon), 30000);
    EXPECT_GT(noAdsCount(bought, kCharacterSpot, kPackCharacter), 9000) << "walked to the pack just opened";
    EXPECT_GT(noAdsCount(bought, corner, kStoreButton), 5000) << "the store button back";
    EXPECT_EQ(noAdsCount(bought, corner, kUnlockAllFrame), 0);

    const Screenshot menu = shot("menu-again.png");
    EXPECT_TRUE(near(menu.at(250, 780), kNoAdsPlay)) << menu.at(250, 780);
}

// The edition's own art in the no-ads program: the first pack's box on its page; the store button opens the
// overlay with the store's back, and a row's buy button buys that hat from the fake store. Closed, the first box
// opens its level grid: the first four levels playable, with their stars and numbers, the rest locked, the clover
// lock over the special levels and the cartoon's button in the last place.
TEST_F(NoAdsProgramTest, TheStoreOverlayBuysThroughTheFakeStore)
{
    writeProgress([] {
        setLastWatchedPack(0);
        winFirstLevels(3);
    });
    const std::string text = runNoAds(demoScriptFlag("no-ads-store") + " --fake-store " + NX_BUNDLE_DIR +
                                          "/../fake-store.json",
                                      840, folder / "levels.png");
    const Screenshot packs = shot("packs-art.png");
    const Screenshot store = shot("store.png");
    ASSERT_TRUE(packs.loaded()) << text.substr(0, 2000);
    ASSERT_TRUE(store.loaded());
    EXPECT_GT(packs.countInRect(240, 270, 400, 430, [](Rgb c) { return near(c, kFirstPackIcon); }), 10000)
        << "the first pack's box";
    EXPECT_EQ(noAdsBullets(packs), "@ooooooo") << "eight pages without the more-games page";
    EXPECT_GT(store.countInRect(0, 0, 640, 100, [](Rgb c) { return near(c, kStoreBack); }), 30000)
        << "the store overlay over the pack selection";
    EXPECT_EQ(packs.countInRect(0, 0, 640, 100, [](Rgb c) { return near(c, kStoreBack); }), 0);
    EXPECT_NE(text.find("Bought org.nxkit.mok2.hat2 in the store of"), std::string::npos) << text.substr(0, 4000);

    const Screenshot levels = shot("levels.png");
    struct Cell {
        const char* name = nullptr;
        int x = 0, y = 0;
        Rgb colour;
    };
    const Cell cells[] = {
        {"level 1", 110, 290, Rgb{208, 181, 152}},       {"level 4", 440, 290, Rgb{208, 181, 152}},
        {"level 5", 550, 290, Rgb{168, 199, 177}},       {"level 6", 110, 400, Rgb{168, 199, 177}},
        {"the clover lock", 275, 720, Rgb{151, 150, 178}}, {"the cartoon", 550, 710, Rgb{171, 215, 236}},
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.name);
        EXPECT_TRUE(near(levels.at(cell.x, cell.y), cell.colour)) << levels.at(cell.x, cell.y);
    }
}

// A stored page past the pages (the more-games page has gone since) opens the last page, the coming-soon page,
// with its decorations in, its buttons, eight bullets and no next arrow. Its cartoons button opens the video screen;
// the screen's back key returns to the coming-soon page, and the previous arrow goes to the last pack.
TEST_F(NoAdsProgramTest, TheCartoonsButtonOpensTheVideoScreenAndBackReturns)
{
    writeProgress([] {
        setLevelUnlocked(0, 1, true);
        setLastWatchedPack(8);
    });
    const std::string text = runNoAds(demoScriptFlag("no-ads-cartoons"), 880, folder / "last-pack.png");
    const Screenshot comingSoon = shot("coming-soon.png");
    ASSERT_TRUE(comingSoon.loaded()) << text.substr(0, 2000);
    const Screenshot video = shot("video.png");
    const Screenshot again = shot("packs-again.png");
    const Screenshot lastPack = shot("last-pack.png");
    const int decoration[] = {40, 200, 140, 300};
    const int buttons[] = {155, 615, 485, 715};
    for (const Screenshot* page : {&comingSoon, &again}) {
        EXPECT_EQ(noAdsBullets(*page), "ooooooo@");
        EXPECT_EQ(noAdsCount(*page, kNextArrow, kArrow), 0);
        EXPECT_GT(noAdsCount(*page, decoration, kComingSoonDecoration), 9000);
        EXPECT_GT(noAdsCount(*page, buttons, kUnlockButton), 26000) << "both networks and the cartoons (round-cornered faces)";
    }
    const int screen[] = {0, 200, 640, 800};
    EXPECT_GT(noAdsCount(video, screen, kVideoScreenBack), 350000) << "the video screen";
    EXPECT_GT(noAdsCount(lastPack, kNextArrow, kArrow), 4000);
    // still locked: the lock hangs over the middle of the picture
    const int box[] = {220, 250, 420, 450};
    EXPECT_GT(noAdsCount(lastPack, box, kLastPackIcon), 20000);
}

// The level grid's cartoon button takes the root, through the loading screen, to the video screen with the cartoon
// of the grid's pack from the settings, and the grid to come back to.
TEST_F(NoAdsProgramTest, TheLevelGridsCartoonIsThePacksVideo)
{
    writeProgress([] {});
    relaunch();
    ASSERT_TRUE(runUntilChild(ScreenIndex::Menu)) << "a returning player's menu";
    BuildSettings settings;
    settings.cartoonVideoIds = "first-cartoon,second-cartoon,third-cartoon";
    applyBuildSettings(settings);
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
    setCurrentPack(2);
    auto* grid = LevelSelectController::create();
    grid->initWithParent(root(), 2);
    grid->onButtonPressed(LevelSelectController::Cartoon);
    ZDictionary* parameters = root()->getSwitchParameters();
    ASSERT_NE(parameters, nullptr);
    for (const auto& [key, value] : {std::pair<const char*, const char*>{"videoId", "third-cartoon"},
                                     {"prevSubView", "levelSelect"}}) {
        auto* text = dynamic_cast<ZString*>(parameters->objectForKey(ZString::createWithUtf8(key)));
        ASSERT_NE(text, nullptr) << key;
        EXPECT_EQ(text->getUtf8String(), value) << key;
    }
    EXPECT_TRUE(runUntilChild(ScreenIndex::VideoPlayer));
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
    applyBuildSettings(BuildSettings());
}
