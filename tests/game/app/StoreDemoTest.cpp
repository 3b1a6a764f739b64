#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/ShellApp.h"

#include "game/app/ShellSettings.h"
#include "nxkit/core/ApplicationDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The store through the real start-up path: a returning player (the intro played) starts the program with the
// fake platform store and the generator's catalogue, passes the age gate, opens the store from the menu stand-in,
// buys a coins pack and a balloons pack; a second run on the same data folder shows what was bought.
class StoreDemoTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        folder = demoRunFolder();
        std::filesystem::remove_all(folder);
        launch();
        ShellSettings::setBool("PREFS_PLAY_INTRO", false);
        ShellSettings::save();
        app->onWillResignActive();
        if (Preferences::instance)
            Preferences::instance->savePreferences();
        seeded = folder / "seeded";
        std::filesystem::create_directories(seeded);
        std::filesystem::copy(NX3::applicationDataFolder(), seeded, std::filesystem::copy_options::recursive);
    }

    void TearDown() override
    {
        ShellAppTest::TearDown();
        if (!std::getenv("NX_STORE_DEMO_KEEP"))
            std::filesystem::remove_all(folder);
    }

    /// Runs the program once over the data folder (a copy of the seeded one when it does not exist yet), shooting
    /// `frames` (ascending) and ending on the last; pictures and log go to the run's own folder, `name`.
    void run(const std::string& name, const char* script, const std::vector<int>& frames,
             const std::filesystem::path& data, const std::filesystem::path& fakeStore = sampleFakeStore()) const
    {
        if (!std::filesystem::exists(data)) {
            std::filesystem::create_directories(data);
            std::filesystem::copy(seeded, data, std::filesystem::copy_options::recursive);
        }
        std::filesystem::create_directories(folder / name);
        runProgramToFrames(data.parent_path(), demoScriptPath(script),
                           "--fake-store " + fakeStore.string(), frames, folder / name,
                           folder / name / "run.log");
    }

    Screenshot shot(const std::string& name, int frame) const { return shotOf(folder / name, frame); }

    /// What the run logged up to the end of `frame`.
    std::string log(const std::string& name, int frame) const
    {
        return logUntilFrame(readLog(folder / name / "run.log"), frame);
    }

    std::filesystem::path fresh(const std::string& name) const { return folder / ("home-" + name) / "data"; }

    static std::filesystem::path sampleFakeStore() { return std::filesystem::path(NX_BUNDLE_DIR) / ".." / "fake-store.json"; }

    /// The sample fake store with the outcomes given ({"<id>": "<outcome>", ...}), written into the test's folder.
    std::filesystem::path fakeStoreWith(const std::string& outcomes) const
    {
        return fakeStoreWithKeys("\"outcomes\": " + outcomes, "fake-store.json");
    }

    /// The sample fake store with more keys ("\"key\": value, ..."), written into the test's folder as `name`.
    std::filesystem::path fakeStoreWithKeys(const std::string& keys, const std::string& name) const
    {
        std::ifstream in(sampleFakeStore());
        std::string catalogue((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t open = catalogue.find('{');
        EXPECT_NE(open, std::string::npos);
        catalogue.insert(open + 1, keys + ",");
        const std::filesystem::path file = folder / name;
        std::ofstream(file) << catalogue;
        return file;
    }

    std::filesystem::path folder;
    std::filesystem::path seeded;
};

// the store's sample colours
constexpr Rgb kStoreBackground{159, 211, 230};
constexpr Rgb kCategoryButton{246, 213, 142};
constexpr Rgb kCategoryTitle{46, 86, 114};
constexpr Rgb kCard{255, 241, 208};
constexpr Rgb kCustomizationCard{255, 233, 196};
constexpr Rgb kWornFrame{124, 203, 92};
constexpr Rgb kOwnedMark{79, 168, 61};
constexpr Rgb kDefaultMark{142, 124, 224};
constexpr Rgb kRoyalCard{232, 194, 240};
constexpr Rgb kOffersBadge{255, 211, 77};
constexpr Rgb kOffersGift{232, 80, 58};
constexpr Rgb kHeart{232, 48, 74};
constexpr Rgb kRibbon{255, 244, 214};
constexpr Rgb kIris{17, 17, 17};
constexpr Rgb kNotice{246, 235, 210};
constexpr Rgb kBusyCaption{255, 246, 213};
// the store background under a popup's dimming alone; the busy overlay would darken it to about a sixth
constexpr Rgb kHalfDimmedBackground{79, 105, 115};

} // namespace

TEST_F(StoreDemoTest, TheStoreFromTheMenuItsPurchasesAndASecondRun)
{
    const std::filesystem::path played = fresh("played");
    run("store", "store", {470, 556, 560, 580, 1000}, played);
    {
        SCOPED_TRACE("the main page: category buttons over the store's background, the offers badge");
        const Screenshot main = shot("store", 470);
        ASSERT_TRUE(main.loaded());
        EXPECT_TRUE(near(main.at(20, 140), kStoreBackground)) << main.at(20, 140);
        EXPECT_TRUE(near(main.at(400, 380), kCategoryButton)) << main.at(400, 380);
        EXPECT_TRUE(near(main.at(545, 215), kOffersBadge)) << "the badge " << main.at(545, 215);
        // the badge whole on the card's corner, below the list's top edge (which ends at 178)
        const auto isBadge = [](Rgb c) { return near(c, kOffersBadge); };
        EXPECT_EQ(main.countInRect(520, 170, 600, 183, isBadge), 0) << "nothing of the badge at or under the edge";
        EXPECT_GT(main.countInRect(520, 183, 600, 260, isBadge), 2200) << "the badge's whole disc";
        EXPECT_GT(main.countInRect(70, 190, 190, 310, [](Rgb c) { return near(c, kOffersGift); }), 3000)
            << "the special offers card's gift";
        // a category's title stands 10 units up, level with its icon: the coins card's title ink lies in the band
        // of its coin and none lies below it
        const auto isTitle = [](Rgb c) { return near(c, kCategoryTitle, 30); };
        EXPECT_GT(main.countInRect(215, 394, 305, 404, isTitle), 30) << "the coins title beside its coin";
        EXPECT_EQ(main.countInRect(215, 420, 305, 432, isTitle), 0) << "nothing of the title below the coin";
        EXPECT_NE(log("store", 470).find("Store opened: menu_button_shop, category 5"), std::string::npos);
        EXPECT_NE(log("store", 470).find("Store balance: 0 coins; hints 0, bombs 0, balloons 0"), std::string::npos);
    }
    {
        SCOPED_TRACE("a coins pack bought: the thank-you over the coins category");
        const Screenshot thanks = shot("store", 580);
        ASSERT_TRUE(thanks.loaded());
        EXPECT_TRUE(near(thanks.at(320, 470), kHeart)) << thanks.at(320, 470);
        EXPECT_NE(log("store", 580).find("Coins pack coins1 bought: 150 coins"), std::string::npos);
        // while the busy overlay's dimming fades under the thank-you, its caption is gone: left of the heart,
        // where "Please wait..." stood, only the dimmed cards
        for (int frame : {556, 560}) {
            const Screenshot fading = shot("store", frame);
            ASSERT_TRUE(fading.loaded());
            EXPECT_LT(fading.countInRect(130, 485, 235, 535, [](Rgb c) { return near(c, kBusyCaption, 20); }), 20)
                << "frame " << frame;
        }
    }
    {
        SCOPED_TRACE("a balloons pack bought for coins in the power-ups, under the category's ribbon");
        const Screenshot bought = shot("store", 1000);
        ASSERT_TRUE(bought.loaded());
        EXPECT_TRUE(near(bought.at(100, 640), kCard)) << bought.at(100, 640);
        EXPECT_TRUE(near(bought.at(320, 127), kRibbon, 40)) << "the category's ribbon under its title " << bought.at(320, 127);
        // the band just under "Power" is the ribbon's own cream: no shade is laid over it
        EXPECT_GT(bought.countInRect(236, 112, 340, 115, [](Rgb c) { return near(c, kRibbon, 12); }), 280)
            << "the ribbon under the title's first letters " << bought.at(260, 113);
        EXPECT_NE(log("store", 1000).find("Power-up pack balloons5 bought: 5 for 100 coins"), std::string::npos);
    }
    {
        SCOPED_TRACE("a second run on the same data folder: the same balance and counters");
        run("second-run", "store-second-run", {300}, played);
        const Screenshot again = shot("second-run", 300);
        ASSERT_TRUE(again.loaded());
        EXPECT_TRUE(near(again.at(400, 380), kCategoryButton)) << again.at(400, 380);
        EXPECT_NE(log("second-run", 300).find("Store balance: 50 coins; hints 0, bombs 0, balloons 5, teleports 0"),
                  std::string::npos);
    }
}

TEST_F(StoreDemoTest, SpecialOffersTheIrisAndDressingUp)
{
    run("offers", "store-offers", {496, 560}, fresh("offers"));
    {
        SCOPED_TRACE("the iris half closed over the main page on the way to the special offers");
        const Screenshot iris = shot("offers", 496);
        ASSERT_TRUE(iris.loaded());
        EXPECT_TRUE(near(iris.at(10, 480), kIris)) << iris.at(10, 480);
        EXPECT_TRUE(near(iris.at(320, 420), kCategoryButton)) << iris.at(320, 420);
    }
    {
        SCOPED_TRACE("the royal bundle's card with its price, title and text; the bombs pack on sale below");
        const Screenshot offers = shot("offers", 560);
        ASSERT_TRUE(offers.loaded());
        EXPECT_TRUE(near(offers.at(60, 300), kRoyalCard)) << offers.at(60, 300);
        EXPECT_GT(offers.countInRect(220, 305, 420, 335, isLight), 100) << "the white title";
        EXPECT_GT(offers.countInRect(100, 370, 400, 490, [](Rgb c) { return c.r < 140 && c.g < 40; }), 200)
            << "the dark red text";
        EXPECT_GT(offers.countInRect(450, 520, 520, 550, [](Rgb c) { return c.g > c.r + 30 && c.g > c.b + 30; }), 20)
            << "the green price";
        EXPECT_GT(offers.countInRect(360, 650, 440, 680, [](Rgb c) { return c.r > 180 && c.g > 90 && c.b < 60; }), 20)
            << "the sale card's tag";
    }
    {
        SCOPED_TRACE("hats in each state: the first owned, the second bought and worn, the rest for sale");
        run("dress-up", "store-dress-up", {1000}, fresh("hats"));
        const Screenshot hats = shot("dress-up", 1000);
        ASSERT_TRUE(hats.loaded());
        EXPECT_TRUE(near(hats.at(275, 356), kOwnedMark)) << "owned " << hats.at(275, 356);
        EXPECT_TRUE(near(hats.at(287, 372), {255, 255, 255})) << "the owned mark's check " << hats.at(287, 372);
        EXPECT_TRUE(near(hats.at(360, 500), kWornFrame)) << "worn " << hats.at(360, 500);
        EXPECT_TRUE(near(hats.at(80, 360), kDefaultMark)) << "the default hat's mark " << hats.at(80, 360);
        EXPECT_TRUE(near(hats.at(120, 500), kCustomizationCard)) << "owned, not worn " << hats.at(120, 500);
        const Rgb description = hats.darkestIn(80, 540, 300, 590);
        EXPECT_GE(contrast(description, kCustomizationCard), 4.5) << "the card's description " << description;
        EXPECT_NE(log("dress-up", 1000).find("hat2 bought for 150 coins"), std::string::npos);
    }
}

TEST_F(StoreDemoTest, APackHeldForApprovalEndsTheWaitWithANoticeAndTheNextPackSells)
{
    run("deferred", "store-deferred", {600, 660, 900}, fresh("deferred"),
        fakeStoreWith(R"({"org.nxkit.mok2.coins1": "deferred"})"));
    {
        SCOPED_TRACE("the notice over the coins page, dimmed by the popup alone");
        const Screenshot notice = shot("deferred", 600);
        ASSERT_TRUE(notice.loaded());
        EXPECT_TRUE(near(notice.at(320, 380), kNotice)) << notice.at(320, 380);
        EXPECT_GT(notice.countInRect(100, 415, 540, 515, isDark), 500) << "its three lines";
        EXPECT_TRUE(near(notice.at(20, 140), kHalfDimmedBackground)) << notice.at(20, 140);
        EXPECT_EQ(log("deferred", 600).find("Coins pack coins1 bought"), std::string::npos);
    }
    {
        SCOPED_TRACE("OK closed it: the coins page as it was");
        const Screenshot page = shot("deferred", 660);
        ASSERT_TRUE(page.loaded());
        EXPECT_TRUE(near(page.at(60, 300), kCard)) << page.at(60, 300);
        EXPECT_TRUE(near(page.at(20, 140), kStoreBackground)) << page.at(20, 140);
    }
    EXPECT_NE(log("deferred", 900).find("Coins pack coins2 bought: 500 coins"), std::string::npos);
    EXPECT_EQ(log("deferred", 900).find("Coins pack coins1 bought"), std::string::npos);
}

// The pack held for approval in the first run is approved while the program is closed: the next launch receives it
// from the store, the bridge grants and saves it before the store is told it is finished, and the store shows both
// packs' coins.
TEST_F(StoreDemoTest, APackHeldForApprovalIsGrantedAtTheLaunchAfterItsApproval)
{
    const std::filesystem::path home = fresh("approval");
    const std::string queue = R"("queue": "approval-queue.json")";
    run("held", "store-deferred", {900}, home,
        fakeStoreWithKeys(R"("outcomes": {"org.nxkit.mok2.coins1": "deferred"}, )" + queue, "holding.json"));
    EXPECT_NE(log("held", 900).find("Coins pack coins2 bought: 500 coins"), std::string::npos);
    run("approved", "store-second-run", {300}, home,
        fakeStoreWithKeys(R"("approve": ["org.nxkit.mok2.coins1"], )" + queue, "approving.json"));
    const std::string approved = log("approved", 300);
    const size_t approval = approved.find("of org.nxkit.mok2.coins1 approved");
    ASSERT_NE(approval, std::string::npos) << approved;
    const size_t finish = approved.find(" finished", approval);
    EXPECT_NE(finish, std::string::npos) << "the approved payment is finished once granted";
    EXPECT_NE(approved.find("Store balance: 650 coins"), std::string::npos) << "150 approved, 500 bought before";
    const Screenshot store = shot("approved", 300);
    ASSERT_TRUE(store.loaded());
    EXPECT_TRUE(near(store.at(400, 380), kCategoryButton)) << store.at(400, 380);
    {
        SCOPED_TRACE("one launch later: nothing comes again");
        run("after", "store-second-run", {300}, home,
            fakeStoreWithKeys(R"("approve": ["org.nxkit.mok2.coins1"], )" + queue, "approving.json"));
        EXPECT_EQ(log("after", 300).find("approved"), std::string::npos);
        EXPECT_NE(log("after", 300).find("Store balance: 650 coins"), std::string::npos);
    }
}

// the coins popup's cream frame, its dark message, the pack card's pink and the blue button
constexpr Rgb kPopupFrame{246, 235, 210};
constexpr Rgb kPackCard{240, 165, 200};
constexpr Rgb kBlueButton{40, 114, 171};

bool isPopupFrame(Rgb c)
{
    return near(c, kPopupFrame);
}
bool isPackCard(Rgb c)
{
    return near(c, kPackCard, 20);
}
bool isBlueButton(Rgb c)
{
    return near(c, kBlueButton, 20);
}

// A player with no coins taps the 150-coin hat in Dress up: the coins popup fits the screen, its message reads in
// a few lines above the pack's card, its "Get coins" button lies below the card, and the button buys the pack,
// which pays for the hat.
TEST_F(StoreDemoTest, TooFewCoinsForAHatOpenTheCoinsPopupWhoseButtonBuysThePack)
{
    run("coins-popup", "store-coins-popup", {660, 900}, fresh("coins-popup"));
    const Screenshot popup = shot("coins-popup", 660);
    ASSERT_TRUE(popup.loaded());
    EXPECT_TRUE(isPopupFrame(popup.at(60, 480))) << popup.at(60, 480);
    for (int y : {20, 940})
        EXPECT_FALSE(isPopupFrame(popup.at(60, y))) << "the popup ends inside the screen, at " << y << " " << popup.at(60, y);
    // the card's pink frame from its top (about 300) to its bottom (about 740)
    int cardTop = -1, cardBottom = -1;
    for (int y = 0; y < popup.height(); ++y) {
        if (isPackCard(popup.at(180, y))) {
            cardTop = cardTop < 0 ? y : cardTop;
            cardBottom = y;
        }
    }
    ASSERT_GE(cardTop, 0) << "the pack's card";
    int frameTop = 0;
    while (frameTop < cardTop && !isPopupFrame(popup.at(60, frameTop)))
        ++frameTop;
    int inkTop = -1, inkBottom = -1;
    for (int y = frameTop; y < cardTop; ++y) {
        if (popup.countInRect(60, y, 580, y + 1, isDark) > 0) {
            inkTop = inkTop < 0 ? y : inkTop;
            inkBottom = y;
        }
    }
    EXPECT_GT(popup.countInRect(60, frameTop, 580, cardTop, isDark), 2000) << "the message above the card";
    EXPECT_LT(inkBottom - inkTop, 170) << "in at most three lines, from " << inkTop << " to " << inkBottom;
    EXPECT_EQ(popup.countInRect(150, cardTop, 490, cardBottom, isBlueButton), 0) << "no button over the card";
    EXPECT_GT(popup.countInRect(150, cardBottom, 490, 960, isBlueButton), 15000) << "the button below it";

    const std::string log = this->log("coins-popup", 900);
    EXPECT_NE(log.find("Coins pack coins1 bought: 150 coins"), std::string::npos) << "the popup's button bought the pack";
    EXPECT_NE(log.find("hat2 bought for 150 coins"), std::string::npos) << "which paid for the hat";
    const Screenshot after = shot("coins-popup", 900);
    ASSERT_TRUE(after.loaded());
    EXPECT_LT(after.countInRect(150, 700, 490, 900, isBlueButton), 1000) << "the popup closed";
}
