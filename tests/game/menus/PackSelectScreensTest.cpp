#include "game/banners/BannerSystemManager.h"
#include "game/banners/BaseBanner.h"
#include "game/banners/MoreGamesBannerSystem.h"
#include "game/economy/InAppHelper.h"
#include "game/menus/MoreGamesElement.h"
#include "game/menus/MoreGamesScrollableContainer.h"
#include "game/menus/LevelSelectController.h"
#include "game/menus/PackSelectController.h"
#include "game/menus/PackSelectView.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/widgets/BulletBar.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Services.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZData.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/platform/host/FakeStore.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/host/StoreBackend.h"
#include "nxkit/platform/host/UrlLauncher.h"
#include "nxkit/text/FontProvider.h"
#include "nxkit/text/NX2FontTextureManager.h"
#include "nxkit/text/SkylineAtlasPacker.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/game/menus/MenuPopupsFixture.h"
#include "tests/ui/render/RenderTest.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

class PackSelectScreensTest : public MenuPopupsTest {
protected:
    PackSelectController* packScreen()
    {
        PackSelectController* screen = PackSelectController::create();
        screen->initWithParent(view);
        view->addChildViewWithIndex(screen, kPackChild);
        view->activateChild(kPackChild);
        run(1.0f);
        return screen;
    }

    /// The pages scroll to the page and settle there.
    void scrollTo(PackSelectController* screen, int32_t page)
    {
        screen->getPages()->scrollToPage(static_cast<uint32_t>(page), true);
        while (screen->getPages()->isSnapping())
            run(0.25f);
    }

    /// A fake store selling pack 3's unlock box with the outcome.
    void sellPackThree(const std::string& outcome) { sellItem(getUnlockBoxItemId(3)->getUtf8String(), outcome); }

    /// Registers the more-games banners (type 2, the menu) of the feeder body; `cached` image ids get a picture.
    void registerMoreGames(const std::string& body, const std::vector<int32_t>& cached)
    {
        // the manager empties an outdated picture cache when it first starts: it starts before the pictures come
        BannerSystemManager* manager = BannerSystemManager::instance();
        // the page shows in the no-ads edition only, whose table gives its art a file; the menu loads it before the
        // pack screen opens
        this->manager->setResourceTable(NoAdsResourceCatalogue);
        for (int64_t resource : {IMG_MENU_MORE_GAMES, FNT_BIG_FONT})
            ASSERT_NE(this->manager->loadResource(resource, true), nullptr) << resource;
        for (int32_t imageId : cached)
            ASSERT_TRUE(writePng(bannerImagePath(imageId), 2, 2, std::vector<uint8_t>(16, 200)));
        const std::string xml = "<remotedata><response>change</response>" + body + "</remotedata>";
        auto* parsed = new XMLDocument();
        parsed->init();
        parsed->parseData(
            ZData::createWithBytes(reinterpret_cast<const uint8_t*>(xml.data()), static_cast<int32_t>(xml.size())));
        auto* system = new MoreGamesBannerSystem();
        system->initWithId(2, 0);
        system->cacheWithXMLNode(parsed->root);
        manager->registerBannerSystem(system);
        system->release();
        // the system an earlier call fed is replaced now, and its document with it
        zReleaseAndSet(document, parsed);
        images = cached;
    }

    /// A fake store selling the item (a full store id) with the outcome.
    void sellItem(const std::string& item, const std::string& outcome)
    {
        store = std::make_shared<FakeStore>(R"({"products": [{"id": ")" + item +
                                            R"(", "price": 0.99, "locale": "en_US", "currency": "USD", "symbol": "$"}],
                                                "outcomes": {")" + item + R"(": ")" + outcome + R"("}})");
        NX3::Host::setStoreBackend(store);
        InAppHelper::destroyInstance();
        InAppHelper::instance()->requestProductsData();
        store->deliver();
    }

    /// Whether a popup shows on the screen.
    static bool showsPopup(BaseElement* screen)
    {
        for (int32_t i = 0; i < screen->childrenCount(); ++i)
            if (auto* popup = dynamic_cast<Popup*>(screen->getChild(i)); popup && !popup->markedForRemoval)
                return true;
        return false;
    }

    void TearDown() override
    {
        NX3::Host::setUrlOpener({});
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        applyBuildSettings(BuildSettings());
        // an empty system in its place, so later screens have no more-games page
        auto* empty = new MoreGamesBannerSystem();
        empty->initWithId(2, 0);
        BannerSystemManager::instance()->registerBannerSystem(empty);
        empty->release();
        for (int32_t imageId : images)
            std::filesystem::remove(bannerImagePath(imageId));
        MenuPopupsTest::TearDown();
        if (document)
            document->release();
    }

    static std::string moreGamesBanner(int32_t id, int32_t imageId, const std::string& text = "A rope game")
    {
        return "<banner id=\"" + std::to_string(id) + "\" type=\"more_games\" location=\"main_menu\" image_id=\"" +
               std::to_string(imageId) + "\"><url>https://example.invalid/" + std::to_string(id) + "</url><text><en>" +
               text + "</en></text></banner>";
    }

    /// The resting face of the more-games entry at that place in the list (the first is 1, after the spacer).
    BaseElement* moreGamesCard(PackSelectController* screen, int32_t place)
    {
        return screen->getMoreGames()->getEntries()->getChild(place)->getChild(0);
    }

    /// With NX_MENU_SCREENSHOTS naming a folder, the frame drawn last is kept there for a look.
    static void keepMenuScreenshot(const std::string& name)
    {
        if (const char* folder = std::getenv("NX_MENU_SCREENSHOTS"))
            writeFramebufferPng(std::string(folder) + "/" + name + ".png", 640, 960);
    }

    /// The colour the screen pixel at an element's point carries, the point in design units from the element's top
    /// left corner. The screen's veil over the page leaves part alpha in the frame, which scales the colour.
    static Pixel carriedPixel(BaseElement* element, float x, float y)
    {
        const Pixel at = readPixel(static_cast<int32_t>(element->drawX + x), static_cast<int32_t>(element->drawY + y));
        auto carried = [&at](uint8_t channel) { return static_cast<uint8_t>(at.a ? channel * 255 / at.a : 0); };
        return Pixel{carried(at.r), carried(at.g), carried(at.b), 255};
    }

    /// Which of the list's colours (an entry's top, middle and bottom bands and its light, the list ends' lip) is
    /// nearest to the colour at an element's point; "other" when none is near.
    static std::string cardColour(BaseElement* element, float x, float y)
    {
        const Pixel at = carriedPixel(element, x, y);
        const std::pair<const char*, Pixel> colours[] = {{"top", {0xB0, 0x69, 0x2E, 255}},
                                                         {"middle", {0x7A, 0x4A, 0x28, 255}},
                                                         {"bottom", {0x4E, 0x2C, 0x14, 255}},
                                                         {"light", {0x94, 0x60, 0x3A, 255}},
                                                         {"lip", {0x2E, 0x1A, 0x0C, 255}}};
        std::string nearest;
        int32_t best = 3 * 255;
        for (const auto& [name, colour] : colours) {
            const int32_t distance =
                std::abs(at.r - colour.r) + std::abs(at.g - colour.g) + std::abs(at.b - colour.b);
            if (distance < best) {
                best = distance;
                nearest = name;
            }
        }
        return best < 40 ? nearest : "other";
    }

    /// The no-ads edition's pack screen art (each picture before the element files built of it), its background
    /// and vignette, and the fonts with the services a start-up installs for their glyphs.
    void loadEditionArt()
    {
        const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
        services->set<NX3::IIncrementalAtlasPackerFactory>(std::make_shared<NX3::SkylineAtlasPackerFactory>());
        services->set<NX3::IFontProvider>(std::make_shared<NX2::FontProvider>());
        services->set<NX3::IFontTextureManager>(std::make_shared<NX2::FontTextureManager>(services));
        manager->unloadResource(FNT_BIG_FONT);
        manager->setResourceTable(NoAdsResourceCatalogue);
        for (int64_t resource :
             {IMG_MENU_PACK_SELECT, IMG_MENU_PACK_SELECT_ICONS, IMG_MENU_PACK_SELECT_GUBBO, FL_MENU_PACK_SELECT_UNLOCK,
              FL_MENU_PACK_SELECT_UNLOCK_FRAME, FL_MENU_PACK_SELECT_COMING_SOON, FL_MENU_PACK_SELECT_GUBBO,
              IMG_MENU_BUTTON_ROUND, FL_MENU_BUTTON_ROUND, IMG_MENU_GENERAL_BGR, IMG_VIGNETTE, FNT_BIG_FONT,
              FNT_SMALL_FONT})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
    }

    static constexpr int32_t kPackChild = 2;
    XMLDocument* document = nullptr;
    std::vector<int32_t> images;
};

} // namespace

// The page the screen opens on: the stored page, clamped at both ends (a negative page used to index the titles
// before their start).
TEST_F(PackSelectScreensTest, TheStoredPageIsClampedAtBothEnds)
{
    struct Row {
        const char* name;
        int32_t stored;
        int32_t opened;
    };
    const Row rows[] = {
        {"first pack", 0, 0},
        {"a pack in the middle", 3, 3},
        {"the coming-soon page", 7, 7},
        {"one past the pages (the more-games page has gone)", 8, 7},
        {"negative", -1, 0},
        {"far negative", -50, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setLastWatchedPack(row.stored);
        PackSelectController* screen = packScreen();
        ASSERT_EQ(screen->getPageCount(), 8);
        EXPECT_EQ(screen->getCurrentPage(), row.opened);
        EXPECT_EQ(screen->getPages()->getCurrentPageIndex(), row.opened);
        EXPECT_EQ(screen->getBullets()->getActiveIndex(), row.opened);
        EXPECT_EQ(screen->getTitle(row.opened)->color.a, 1.0f);
        EXPECT_EQ(screen->getPreviousArrow()->color.a, row.opened == 0 ? 0.0f : 1.0f);
        EXPECT_EQ(screen->getNextArrow()->color.a, row.opened == 7 ? 0.0f : 1.0f);
        view->removeChildView(kPackChild);
    }
    EXPECT_EQ(PackSelectController::clampPage(5, 9), 5);
    EXPECT_EQ(PackSelectController::clampPage(12, 9), 8);
}

// The arrows move a page only while the pages rest; the settled page is stored, and the arrows and titles follow.
TEST_F(PackSelectScreensTest, ArrowsActOnlyWhileThePagesRest)
{
    setLastWatchedPack(0);
    PackSelectController* screen = packScreen();
    screen->onButtonPressed(PackSelectController::Next);
    run(0.05f);
    ASSERT_TRUE(screen->getPages()->isSnapping());
    screen->onButtonPressed(PackSelectController::Next);
    run(2.0f);
    EXPECT_EQ(screen->getPages()->getCurrentPageIndex(), 1) << "the tap while snapping did nothing";
    EXPECT_EQ(getLastWatchedPack(), 1);
    EXPECT_EQ(screen->getPreviousArrow()->color.a, 1.0f);
    EXPECT_EQ(screen->getTitle(0)->color.a, 0.0f);
    EXPECT_EQ(screen->getTitle(1)->color.a, 1.0f);

    scrollTo(screen, 7);
    EXPECT_EQ(screen->getNextArrow()->color.a, 0.0f) << "no page after the coming-soon page";
    screen->onButtonPressed(PackSelectController::Next);
    run(1.0f);
    EXPECT_FALSE(screen->getPages()->isSnapping());
    EXPECT_EQ(screen->getPages()->getCurrentPageIndex(), 7);
    screen->onButtonPressed(PackSelectController::Previous);
    run(2.0f);
    EXPECT_EQ(screen->getPages()->getCurrentPageIndex(), 6);
    EXPECT_EQ(screen->getNextArrow()->color.a, 1.0f);
}

// An open box opens its levels; a closed one leaves the level grid closed. A pack opened while another page
// showed plays its opening when its page next settles, and the status records it.
TEST_F(PackSelectScreensTest, BoxesOpenTheirLevelsAndLateOpeningsPlayOnSettling)
{
    setLastWatchedPack(0);
    setPackStatus(2, 1);
    setPackStatus(3, 0);
    PackSelectController* screen = packScreen();
    screen->onPackSelected(screen->getBox(3));
    run(1.0f);
    EXPECT_EQ(screen->getActiveChildView(), nullptr) << "a closed pack shows what it still needs";

    ASSERT_TRUE(screen->getBox(2)->isLocked());
    scrollTo(screen, 2);
    EXPECT_FALSE(screen->getBox(2)->isLocked());
    EXPECT_EQ(getPackStatus(2), 2);

    screen->onPackSelected(screen->getBox(2));
    run(1.0f);
    auto* levels = dynamic_cast<LevelSelectController*>(screen->getActiveChildView());
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getPack(), 2);
    EXPECT_EQ(getCurrentPack(), 2);
    levels->onButtonPressed(LevelSelectController::Back);
    run(1.0f);
    EXPECT_EQ(screen->getChildView(PackSelectController::kLevelSelectChild), nullptr);
}

// The arrows click when they move the pages, not while the pages still snap; a box clicks when tapped, open or not.
TEST_F(PackSelectScreensTest, ArrowsAndBoxesClickWhenTheyAct)
{
    struct Taps : SoundMgr {
        using SoundMgr::play;
        void play(int64_t number) override { taps += number == SND_MENU_TAP_01 || number == SND_MENU_TAP_02; }
        int taps = 0;
    };
    auto* sounds = new Taps();
    sounds->init();
    NX3::Services::instance()->set<SoundMgr>(std::shared_ptr<SoundMgr>(sounds, [](SoundMgr* m) { m->release(); }));
    setLastWatchedPack(0);
    setPackStatus(3, 0);
    PackSelectController* screen = packScreen();
    struct Step {
        const char* what;
        std::function<void()> act;
        int taps;
    };
    const Step steps[] = {
        {"next arrow at rest", [screen] { screen->onButtonPressed(PackSelectController::Next); }, 1},
        {"next arrow while snapping", [screen] { screen->onButtonPressed(PackSelectController::Next); }, 0},
        {"a locked box", [screen] { screen->onPackSelected(screen->getBox(3)); }, 1},
        {"an open box", [screen] { screen->onPackSelected(screen->getBox(0)); }, 1},
    };
    for (const Step& step : steps) {
        const int before = sounds->taps;
        step.act();
        EXPECT_EQ(sounds->taps - before, step.taps) << step.what;
        run(0.05f);
    }
    NX3::Services::instance()->set<SoundMgr>(nullptr);
}

// A pack bought in the store while its page shows opens there at once.
TEST_F(PackSelectScreensTest, APackBoughtOnItsPageOpensAtOnce)
{
    sellPackThree("purchased");
    setPackStatus(3, 0);
    setLastWatchedPack(3);
    PackSelectController* screen = packScreen();
    screen->onPackUnlockRequested(screen->getBox(3));
    store->deliver();
    run(0.5f);
    EXPECT_FALSE(screen->getBox(3)->isLocked());
    EXPECT_EQ(getPackStatus(3), 2);
    EXPECT_TRUE(isLevelUnlocked(3, 0));
    EXPECT_FALSE(Mok2ProcessingSupervisor::instance().isShown());
}

// A pack held for approval ends the wait with the notice and stays locked; the back key leaves a wait.
TEST_F(PackSelectScreensTest, APackHeldForApprovalOrLeftWithTheBackKeyStaysLocked)
{
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "the back key" : "held for approval");
        sellPackThree(backKey ? "cancelled" : "deferred");
        setPackStatus(3, 0);
        setLastWatchedPack(3);
        PackSelectController* screen = packScreen();
        screen->onPackUnlockRequested(screen->getBox(3));
        ASSERT_TRUE(Mok2ProcessingSupervisor::instance().isShown());
        if (backKey) {
            EXPECT_TRUE(Mok2ProcessingSupervisor::instance().backPressed());
        }
        store->deliver();
        run(0.5f);
        EXPECT_FALSE(Mok2ProcessingSupervisor::instance().isShown());
        EXPECT_TRUE(Mok2ProcessingSupervisor::instance().leavableWaits.empty());
        EXPECT_TRUE(screen->getBox(3)->isLocked());
        EXPECT_EQ(getPackStatus(3), 0);
        EXPECT_EQ(showsPopup(view->getDeepestActiveView()), !backKey) << "the notice";
        view->removeChildView(kPackChild);
    }
}

// Bought from the locked-pack popup while another page shows (the page moved on meanwhile): the box opens when its
// page next settles.
TEST_F(PackSelectScreensTest, APackBoughtElsewhereOpensWhenItsPageSettles)
{
    sellPackThree("purchased");
    setPackStatus(3, 0);
    setLastWatchedPack(3);
    PackSelectController* screen = packScreen();
    screen->onPackSelected(screen->getBox(3));
    run(1.0f);
    bool popupShown = false;
    for (int32_t i = 0; i < screen->childrenCount(); ++i)
        popupShown = popupShown || dynamic_cast<Popup*>(screen->getChild(i)) != nullptr;
    EXPECT_TRUE(popupShown) << "the locked pack's popup";
    screen->onPackUnlockRequested(screen->getBox(3));
    scrollTo(screen, 1);
    store->deliver();
    run(0.5f);
    EXPECT_TRUE(screen->getBox(3)->isLocked()) << "its page is not shown";
    EXPECT_EQ(getPackStatus(3), 1);
    scrollTo(screen, 3);
    EXPECT_FALSE(screen->getBox(3)->isLocked());
    EXPECT_EQ(getPackStatus(3), 2);
}

// The level grid: locked levels are untouchable, closed special levels too; level 1 of pack 0 alone asks for
// the intro.
TEST_F(PackSelectScreensTest, TheLevelGridFollowsTheProgress)
{
    setLevelUnlocked(1, 0, true);
    setLevelUnlocked(1, 21, true);
    setSecretLevelStatus(1, 0);
    auto* levels = LevelSelectController::create();
    levels->initWithParent(view, 1);
    EXPECT_TRUE(levels->getCell(0)->hasFlag(BaseElement::FLAG_TOUCHABLE));
    EXPECT_FALSE(levels->getCell(1)->hasFlag(BaseElement::FLAG_TOUCHABLE)) << "locked";
    EXPECT_FALSE(levels->getCell(21)->hasFlag(BaseElement::FLAG_TOUCHABLE)) << "special levels closed";

    setSecretLevelStatus(4, 1);
    setLevelUnlocked(4, 21, true);
    auto* opened = LevelSelectController::create();
    opened->initWithParent(view, 4);
    EXPECT_TRUE(opened->getCell(21)->hasFlag(BaseElement::FLAG_TOUCHABLE));
    EXPECT_EQ(getSecretLevelStatus(4), 2) << "the lock opens once";

    struct Row {
        const char* name;
        int32_t pack;
        int32_t level;
        bool intro;
    };
    const Row rows[] = {{"pack 0 level 1", 0, 0, true}, {"pack 0 level 2", 0, 1, false}, {"pack 1 level 1", 1, 0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Preferences::instance->setBooleanForKey(false, PREFS_PLAY_INTRO, false);
        auto* grid = LevelSelectController::create();
        grid->initWithParent(view, row.pack);
        grid->onButtonPressed(LevelSelectController::FirstLevel + row.level);
        EXPECT_EQ(Preferences::instance->getBooleanForKey(PREFS_PLAY_INTRO, false), row.intro);
        EXPECT_EQ(getCurrentLevel(), row.level);
    }
}

// More-games banners with a cached picture add a first page: 9 pages, pack 0 on page 1, the list's title first,
// no bullets and no previous arrow on it; an entry per banner with a picture, its id the banner's. Banners
// without a cached picture add no page.
TEST_F(PackSelectScreensTest, CachedMoreGamesBannersAddTheFirstPage)
{
    registerMoreGames(moreGamesBanner(1, 9101), {});
    setLastWatchedPack(0);
    PackSelectController* without = packScreen();
    EXPECT_EQ(without->getPageCount(), 8) << "no cached picture, no page";
    EXPECT_EQ(without->getMoreGames(), nullptr);
    view->removeChildView(kPackChild);

    registerMoreGames(moreGamesBanner(1, 9101) + moreGamesBanner(2, 9102) + moreGamesBanner(3, 9103), {9101, 9103});
    setLastWatchedPack(0);
    PackSelectController* screen = packScreen();
    ASSERT_EQ(screen->getPageCount(), 9);
    ASSERT_NE(screen->getMoreGames(), nullptr);
    EXPECT_EQ(screen->getCurrentPage(), 0);
    EXPECT_EQ(screen->getBullets()->color.a, 0.0f);
    EXPECT_EQ(screen->getPreviousArrow()->color.a, 0.0f);
    EXPECT_EQ(screen->getTitle(0)->color.a, 1.0f) << "the list's title";
    EXPECT_EQ(screen->getTitle(1)->color.a, 0.0f);
    EXPECT_NE(screen->getTitle(8), nullptr);
    BaseElement* entries = screen->getMoreGames()->getEntries();
    ASSERT_EQ(entries->childrenCount(), 4) << "two spacers and the two banners with a picture";
    EXPECT_EQ(dynamic_cast<Button*>(entries->getChild(1))->buttonId, 1);
    EXPECT_EQ(dynamic_cast<Button*>(entries->getChild(2))->buttonId, 3);
    EXPECT_EQ(screen->getMoreGames()->getList()->horizontalTarget, screen->getPages());

    scrollTo(screen, 1);
    EXPECT_EQ(screen->getBullets()->color.a, 1.0f);
    EXPECT_EQ(screen->getPreviousArrow()->color.a, 1.0f);
    EXPECT_EQ(getLastWatchedPack(), 1);
    screen->onPackSelected(screen->getBox(0));
    run(1.0f);
    EXPECT_EQ(getCurrentPack(), 0) << "pack 0 stands on page 1";
}

// Five sparkles rise over each entry's picture; each rise ends in a new one along one of five paths, so they keep
// rising for as long as the page shows, fading in and out as they go.
TEST_F(PackSelectScreensTest, TheMoreGamesSparklesKeepRising)
{
    registerMoreGames(moreGamesBanner(1, 9111), {9111});
    setLastWatchedPack(0);
    PackSelectController* screen = packScreen();
    ASSERT_NE(screen->getMoreGames(), nullptr);
    // the entry's button, its resting face, the picture's area (its last part): the picture, the sparkles, the frame
    BaseElement* face = screen->getMoreGames()->getEntries()->getChild(1)->getChild(0);
    BaseElement* area = face->getChild(face->childrenCount() - 1);
    ASSERT_EQ(area->childrenCount(), MoreGamesElement::kSparkles + 2);
    std::vector<BaseElement*> movers;
    for (int32_t i = 1; i <= MoreGamesElement::kSparkles; ++i)
        movers.push_back(area->getChild(i)->getChild(0));
    bool faded = false;
    bool lit = false;
    // the longest rise is 1.3 s: each sparkle has risen several times
    for (int step = 0; step < 240; ++step) {
        run(1.0f / 60.0f);
        for (BaseElement* mover : movers) {
            const float alpha = mover->getChild(0)->color.a;
            faded = faded || alpha < 0.1f;
            lit = lit || alpha > 0.9f;
        }
    }
    for (BaseElement* mover : movers) {
        int32_t rising = 0;
        for (int32_t variant = 0; variant < MoreGamesElement::kSparkleVariants; ++variant)
            rising += mover->isTimelinePlaying(variant) ? 1 : 0;
        EXPECT_EQ(rising, 1) << "one path at a time, still rising";
        EXPECT_LE(mover->y, 0.0f) << "above the picture's bottom";
    }
    EXPECT_TRUE(faded);
    EXPECT_TRUE(lit);
}

// A tap on a more-games entry, through the screen's own touch handling, opens its banner's link.
TEST_F(PackSelectScreensTest, ATappedMoreGamesEntryOpensItsLink)
{
    std::vector<std::string> opened;
    NX3::Host::setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    registerMoreGames(moreGamesBanner(1, 9121) + moreGamesBanner(2, 9122), {9121, 9122});
    setLastWatchedPack(0);
    PackSelectController* screen = packScreen();
    ASSERT_NE(screen->getMoreGames(), nullptr);
    // the pages hold a touch-down back a moment, in case it starts a swipe
    tap(screen->getMoreGames()->getEntries()->getChild(2));
    run(0.5f);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.invalid/2"});
}

// Each more-games entry is a card: the frame's top, middle and bottom bands, as tall as the bands' layout (136 from
// the top band to the bottom one, which is 24 high), the light in its middle, and the banner's text at 0.7 in the
// text area beside the picture, wrapped at the area's width. A text taller than the area makes its card taller by
// the difference, its bottom band still at its foot, and the text never runs past the scaled area's right edge.
TEST_F(PackSelectScreensTest, AMoreGamesEntryIsACardAroundItsText)
{
    const std::string longText = "Swing the candy over spikes and bubbles, snip the ropes in the right order, and feed "
                                 "the little green friend in every one of the many boxes of this sibling game";
    registerMoreGames(moreGamesBanner(1, 9141) + moreGamesBanner(2, 9142, longText), {9141, 9142});
    setLastWatchedPack(0);
    PackSelectController* screen = packScreen();
    ASSERT_NE(screen->getMoreGames(), nullptr);
    BaseElement* shortCard = moreGamesCard(screen, 1);
    BaseElement* longCard = moreGamesCard(screen, 2);
    EXPECT_FLOAT_EQ(shortCard->height, 160.0f);
    ASSERT_GT(longCard->height, 200.0f) << "the long text's lines make the card taller";
    drawView();
    keepMenuScreenshot("more_games_cards");

    for (BaseElement* card : {shortCard, longCard}) {
        SCOPED_TRACE(card->height);
        const float right = card->width - 8.0f;
        EXPECT_EQ(cardColour(card, right, 6.0f), "top");
        EXPECT_EQ(cardColour(card, right, card->height / 2.0f), "middle");
        EXPECT_EQ(cardColour(card, right, card->height - 6.0f), "bottom");
    }
    EXPECT_EQ(cardColour(shortCard, 300.0f, 110.0f), "light") << "the light in the middle";

    // the text: in the text area 160 right of and 30 below the top band's corner, wrapped at its 420 units, at 0.7;
    // the long one's lines take the card's height beyond the area's 100 units
    for (BaseElement* card : {shortCard, longCard}) {
        auto* text = dynamic_cast<Text*>(card->getChild(1));
        ASSERT_NE(text, nullptr);
        EXPECT_FLOAT_EQ(text->drawX - card->drawX, 160.0f);
        EXPECT_FLOAT_EQ(text->drawY - card->drawY, 30.0f);
        EXPECT_FLOAT_EQ(text->scaleX, 0.7f);
        EXPECT_LE(text->width, 420.0f);
    }
    auto* longLines = dynamic_cast<Text*>(longCard->getChild(1));
    EXPECT_FLOAT_EQ(longCard->height, 160.0f + longLines->height * 0.7f - 100.0f);
}

// A list taller than its container has shades at both ends: the lip at the very edge, the veil darkening the entry
// beneath it. A list that fits has none: its first entry's top band shows plainly, and the page's foot is bare.
TEST_F(PackSelectScreensTest, TheMoreGamesListEndsAreShadedOnlyWhenItScrolls)
{
    struct Row {
        const char* name;
        int32_t banners;
        bool shaded;
    };
    const Row rows[] = {{"two entries fit", 2, false}, {"six entries scroll", 6, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string body;
        std::vector<int32_t> cached;
        for (int32_t i = 1; i <= row.banners; ++i) {
            body += moreGamesBanner(i, 9150 + i);
            cached.push_back(9150 + i);
        }
        registerMoreGames(body, cached);
        setLastWatchedPack(0);
        PackSelectController* screen = packScreen();
        ASSERT_NE(screen->getMoreGames(), nullptr);
        BaseElement* page = screen->getMoreGames();
        drawView();
        keepMenuScreenshot(std::string("more_games_ends_") + std::to_string(row.banners));
        const float centre = page->width / 2.0f;
        EXPECT_EQ(cardColour(page, centre, 4.0f) == "lip", row.shaded) << cardColour(page, centre, 4.0f);
        EXPECT_EQ(cardColour(page, centre, page->height - 4.0f) == "lip", row.shaded);
        // the first entry's top band, 29 below the page's top: a spacer of 5, the gap of 2, and the card 16 below
        // the middle of its button, which is 12 taller than the card
        const Pixel band = carriedPixel(page, centre, 36.0f);
        if (row.shaded)
            EXPECT_LT(band.r + band.g + band.b, (0xB0 + 0x69 + 0x2E) * 4 / 5) << band << ": veiled";
        else
            EXPECT_EQ(cardColour(page, centre, 36.0f), "top");
        view->removeChildView(kPackChild);
        run(0.1f);
    }
}

// A swipe on a pack's page, away from the more-games list, moves the pages one page on, as a swipe across the list
// does from the first page.
TEST_F(PackSelectScreensTest, SwipesMoveOnePageWithTheMoreGamesPageThere)
{
    registerMoreGames(moreGamesBanner(1, 9131), {9131});
    setLastWatchedPack(0);
    PackSelectController* screen = packScreen();
    ASSERT_EQ(screen->getPageCount(), 9);
    for (const int32_t page : {1, 2}) {
        SCOPED_TRACE(page);
        drawView();
        NX::Touch touch;
        touch.x = 500.0f;
        touch.y = 800.0f;
        view->onTouchDown(touch);
        for (int step = 0; step < 8; ++step) {
            touch.x -= 25.0f;
            view->onTouchMove(touch);
            run(1.0f / 60.0f);
        }
        view->onTouchUp(touch);
        run(0.1f);
        while (screen->getPages()->isSnapping())
            run(0.25f);
        EXPECT_EQ(screen->getPages()->getCurrentPageIndex(), page);
    }
}

// A pack opened while the screen was away (bought, or its stars earned) opens as soon as the screen opens on its
// page, and the page is stored.
TEST_F(PackSelectScreensTest, APackOpenedWhileAwayOpensWhenTheScreenOpensOnIt)
{
    setPackStatus(2, 1);
    setLastWatchedPack(2);
    PackSelectController* screen = packScreen();
    EXPECT_FALSE(screen->getBox(2)->isLocked());
    EXPECT_EQ(getPackStatus(2), 2);
    view->removeChildView(kPackChild);

    setLastWatchedPack(-3);
    packScreen();
    EXPECT_EQ(getLastWatchedPack(), 0) << "the page opened on is the one stored";
}

// A closed pack's box in the edition's art: the lock hangs on the picture with the stars the pack needs on its post,
// clear of the unlock button's frame at the box's foot.
TEST_F(PackSelectScreensTest, ALockedBoxShowsItsStarPriceAboveTheUnlockButton)
{
    loadEditionArt();
    setPackStatus(3, 0);
    setLastWatchedPack(3);
    PackSelectController* screen = packScreen();
    drawView();
    keepMenuScreenshot("locked_box");
    PackSelectElement* box = screen->getBox(3);
    ASSERT_NE(box->getUnlockFrame(), nullptr);
    EXPECT_EQ(labelTexts(box->getLockOverlay()), std::vector<std::string>{"130"});
    std::vector<NX::TextElement*> figures;
    collectElements(box->getLockOverlay(), figures);
    ASSERT_EQ(figures.size(), 1u);
    const BaseElement* starImage = figures[0]->parent->getChild(0);
    EXPECT_FLOAT_EQ(figures[0]->drawX - starImage->drawX - starImage->width, 8.0f) << "the layout's gap";
    // on the canvas: the star at 252,356 (48 square), the figure in 308,360 to 388,400, the frame from 415 down
    const Pixel star = readPixel(276, 380);
    EXPECT_GT(star.r, star.b + 60) << star << ": the star";
    int32_t ink = 0;
    for (int32_t y = 362; y < 400; ++y)
        for (int32_t x = 310; x < 388; ++x) {
            const Pixel p = readPixel(x, y);
            ink += p.r + p.g + p.b < 330 ? 1 : 0;
        }
    EXPECT_GT(ink, 150) << "the figure's strokes in the price area";
}

// The view draws its elements in an order of its own, batched, with what lies off the screen left out: the screen
// reads back the same as the base pass drawing the same tree, at rest and with pages half off the screen.
TEST_F(PackSelectScreensTest, TheViewsOwnOrderDrawsTheSamePixelsAsTheBasePass)
{
    loadEditionArt();
    setPackStatus(1, 2);
    setPackStatus(3, 0);
    setLastWatchedPack(1);
    PackSelectController* screen = packScreen();
    PackSelectView* packView = screen->getView();
    const auto expectSameFrames = [this, packView](const char* moment) {
        SCOPED_TRACE(moment);
        // the screen as it draws, the view in its own order; then the view's tree by the base pass
        drawView();
        const std::vector<uint8_t> own = readPixels(0, 0, 640, 960);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        TransformStack::instance.reset();
        packView->drawByBasePass();
        const std::vector<uint8_t> base = readPixels(0, 0, 640, 960);
        size_t differing = 0;
        size_t unlikeTheCorner = 0;
        for (size_t i = 0; i < own.size(); ++i) {
            differing += own[i] != base[i];
            unlikeTheCorner += own[i] != own[i % 4];
        }
        EXPECT_EQ(differing, 0u) << "bytes that differ";
        EXPECT_GT(unlikeTheCorner, own.size() / 10) << "the screen shows the pages";
        keepMenuScreenshot(std::string("own_order_") + moment);
    };
    expectSameFrames("at_rest");
    screen->getPages()->scrollToPage(2, true);
    run(0.1f);
    ASSERT_TRUE(screen->getPages()->isSnapping()) << "the pages move";
    expectSameFrames("between_pages");
}

// The character stands on the highest open pack when the page shows a locked one, and walks to an open pack's page
// once the pages settle there; a locked page does not move it.
TEST_F(PackSelectScreensTest, TheCharacterWalksToOpenPacks)
{
    setPackStatus(1, 2);
    setPackStatus(2, 2);
    setPackStatus(3, 0);
    setLastWatchedPack(3);
    PackSelectController* screen = packScreen();
    EXPECT_EQ(screen->getCharacterStandPage(), 2) << "the highest open pack";
    const float standX = screen->getCharacter()->x;

    scrollTo(screen, 0);
    while (screen->isCharacterWalking())
        run(0.25f);
    EXPECT_EQ(screen->getCharacterStandPage(), 0);
    EXPECT_NEAR(screen->getCharacter()->x, standX - 2.0f * ScreenSizeMgr::designWidth, 0.5f);

    scrollTo(screen, 3);
    run(1.0f);
    EXPECT_FALSE(screen->isCharacterWalking()) << "a locked pack is not walked to";
    EXPECT_EQ(screen->getCharacterStandPage(), 0);
}

// The store button shows off locked packs and the unlock-all button on them, swapping as the pages change; once
// the key is owned (or no pack is locked) the unlock-all button is off.
TEST_F(PackSelectScreensTest, TheShopButtonsFollowLockedPages)
{
    setPackStatus(1, 2);
    setPackStatus(2, 0);
    setLastWatchedPack(1);
    PackSelectController* screen = packScreen();
    EXPECT_EQ(screen->getStoreButton()->color.a, 1.0f);
    EXPECT_TRUE(screen->getStoreButton()->hasFlag(BaseElement::FLAG_TOUCHABLE));
    EXPECT_EQ(screen->getUnlockAll()->color.a, 0.0f);
    EXPECT_FALSE(screen->getUnlockAll()->hasFlag(BaseElement::FLAG_TOUCHABLE));
    EXPECT_TRUE(screen->getUnlockAllButton()->isEnabled()) << "packs are locked and the key is for sale";

    scrollTo(screen, 2);
    run(1.0f);
    EXPECT_EQ(screen->getStoreButton()->color.a, 0.0f);
    EXPECT_EQ(screen->getUnlockAll()->color.a, 1.0f);
    EXPECT_TRUE(screen->getUnlockAll()->hasFlag(BaseElement::FLAG_TOUCHABLE));
    scrollTo(screen, 7);
    run(1.0f);
    EXPECT_EQ(screen->getStoreButton()->color.a, 1.0f) << "the coming-soon page is no locked pack";
    view->removeChildView(kPackChild);

    for (int32_t pack = 1; pack < PackSelectController::kPacks; ++pack)
        setPackStatus(pack, 2);
    EXPECT_FALSE(PackSelectController::canBuyUnlockAll());
    EXPECT_FALSE(packScreen()->getUnlockAllButton()->isEnabled());
}

// The key bought from the unlock-all button opens the pack whose page shows at once, the others when their pages
// settle; the button is off afterwards and the store button back.
TEST_F(PackSelectScreensTest, TheKeyOpensEveryPack)
{
    sellItem(PurchaseHelper::makeItemId("key")->getUtf8String(), "purchased");
    for (int32_t pack = 1; pack < PackSelectController::kPacks; ++pack)
        setPackStatus(pack, 0);
    setLastWatchedPack(4);
    PackSelectController* screen = packScreen();
    screen->onButtonPressed(PackSelectController::UnlockAll);
    EXPECT_TRUE(Mok2ProcessingSupervisor::instance().isShown());
    store->deliver();
    run(1.0f);
    EXPECT_FALSE(Mok2ProcessingSupervisor::instance().isShown());
    EXPECT_FALSE(screen->getBox(4)->isLocked());
    EXPECT_EQ(getPackStatus(4), 2);
    EXPECT_EQ(getPackStatus(5), 1) << "opens when its page settles";
    EXPECT_FALSE(screen->getUnlockAllButton()->isEnabled());
    EXPECT_EQ(screen->getStoreButton()->color.a, 1.0f);
    scrollTo(screen, 5);
    EXPECT_FALSE(screen->getBox(5)->isLocked());
    EXPECT_EQ(getPackStatus(5), 2);
}

// The coming-soon page: both social pages and the cartoons for a player of age, the cartoons alone in the second
// network's place for an underage one. A social button opens its configured page and only logs without one; the
// cartoons need the network.
TEST_F(PackSelectScreensTest, TheComingSoonPageLinksOutAndHidesTheNetworksFromChildren)
{
    std::vector<std::string> opened;
    NX3::Host::setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    setUserAge(30);
    setLastWatchedPack(7);
    PackSelectController* screen = packScreen();
    ASSERT_NE(screen->getPageButton(PackSelectController::FirstSocial), nullptr);
    ASSERT_NE(screen->getPageButton(PackSelectController::SecondSocial), nullptr);
    ASSERT_NE(screen->getPageButton(PackSelectController::Cartoons), nullptr);
    const float secondX = screen->getPageButton(PackSelectController::SecondSocial)->x;
    screen->onButtonPressed(PackSelectController::FirstSocial);
    EXPECT_TRUE(opened.empty()) << "no page is configured";

    BuildSettings settings;
    settings.firstSocialPage = "https://social.example.test/candy";
    settings.secondSocialPage = "https://short.example.test/candy";
    applyBuildSettings(settings);
    screen->onButtonPressed(PackSelectController::FirstSocial);
    screen->onButtonPressed(PackSelectController::SecondSocial);
    EXPECT_EQ(opened, (std::vector<std::string>{settings.firstSocialPage, settings.secondSocialPage}));

    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    screen->onButtonPressed(PackSelectController::Cartoons);
    run(0.5f);
    EXPECT_TRUE(showsPopup(screen)) << "offline: the no-connection message";
    view->removeChildView(kPackChild);

    setUserAge(5);
    ASSERT_TRUE(isUserUnderage());
    PackSelectController* young = packScreen();
    EXPECT_EQ(young->getPageButton(PackSelectController::FirstSocial), nullptr);
    EXPECT_EQ(young->getPageButton(PackSelectController::SecondSocial), nullptr);
    ASSERT_NE(young->getPageButton(PackSelectController::Cartoons), nullptr);
    EXPECT_EQ(young->getPageButton(PackSelectController::Cartoons)->x, secondX);
}

// A finished game's outro plays when the screen activates (the movie stand-in reports it finished at once): the
// flag is cleared, the pages go to the coming-soon page and the end-of-game popup shows. A cloud merge made while
// no pack screen was open leaves its refresh asked; the new screen is built from the merged progress already and
// keeps what it shows.
TEST_F(PackSelectScreensTest, TheOutroEndsOnTheComingSoonPageWithTheEndOfGamePopup)
{
    for (const bool mergedBefore : {false, true}) {
        SCOPED_TRACE(mergedBefore ? "after a merge elsewhere" : "alone");
        Mok2CloudAccessor::instance()->packSelectNeedsRefresh = mergedBefore;
        setLastWatchedPack(2);
        setShouldPlayOutro(true);
        PackSelectController* screen = packScreen();
        while (screen->getPages()->isSnapping())
            run(0.25f);
        EXPECT_FALSE(shouldPlayOutro());
        EXPECT_EQ(screen->getPages()->getCurrentPageIndex(), 7);
        EXPECT_TRUE(showsPopup(screen));
        view->removeChildView(kPackChild);
    }
}

// A hat put on in the store is worn by the pack screen's character at once, in its three parts' holders.
TEST_F(PackSelectScreensTest, TheCharacterWearsTheHatSelected)
{
    for (int64_t resource : {IMG_GUBBO, IMG_MENU_PACK_SELECT_GUBBO, FL_MENU_PACK_SELECT_GUBBO})
        ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
    setLastWatchedPack(0);
    PackSelectController* screen = packScreen();
    BaseElement* front = screen->getCharacter()->getChildWithName(ZString::createWithUtf8("hat_front"));
    ASSERT_NE(front, nullptr) << "the character's element file holds the hat's parts";
    ZString* crown = PurchaseHelper::makeItemId("hat4");
    screen->onStateChanged(crown, PurchaseHelper::Selected);
    EXPECT_EQ(front->childrenCount(), 1);
    screen->onStateChanged(crown, PurchaseHelper::Selected);
    EXPECT_EQ(front->childrenCount(), 1) << "the old hat leaves";
}

// The special levels bought from the clover lock's popup: the closed cells open and the lock plays its opening,
// no longer touchable; a cancelled payment changes nothing and hides the busy overlay.
// Held for approval, the payment ends the wait with a notice and grants nothing yet; the back key leaves the wait,
// and the store's later answer is granted by the bridge alone.
TEST_F(PackSelectScreensTest, TheSpecialLevelsAreBoughtFromTheLock)
{
    struct Row {
        const char* outcome = nullptr;
        bool backKeyFirst = false;
        bool granted = false;
        bool gridOpens = false;
    };
    const Row rows[] = {
        {"cancelled", false, false, false},
        {"purchased", false, true, true},
        {"deferred", false, false, false},
        {"purchased", true, true, false},
    };
    const std::string item = getSpecialLevelsItemId(2)->getUtf8String();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.outcome) + (row.backKeyFirst ? " after the back key" : ""));
        sellItem(item, row.outcome);
        PurchaseHelper::setState(getSpecialLevelsItemId(2), PurchaseHelper::NotOwned, false);
        setSecretLevelStatus(2, 0);
        for (int32_t level = 0; level < LevelSelectController::kLevels; ++level)
            setLevelUnlocked(2, level, true);
        auto* levels = LevelSelectController::create();
        levels->initWithParent(view, 2);
        // kept past the frames the payment takes
        levels->retain();
        ASSERT_NE(levels->getSpecialLock(), nullptr);
        ASSERT_FALSE(levels->getCell(22)->hasFlag(BaseElement::FLAG_TOUCHABLE));
        levels->onButtonPressed(LevelSelectController::SpecialLock);
        Popup* popup = nullptr;
        for (int32_t i = 0; i < levels->childrenCount() && !popup; ++i)
            popup = dynamic_cast<Popup*>(levels->getChild(i));
        ASSERT_NE(popup, nullptr) << "the special levels' popup";
        levels->popupCustomButtonPressed(popup, 1);
        EXPECT_TRUE(Mok2ProcessingSupervisor::instance().isShown());
        if (row.backKeyFirst) {
            EXPECT_TRUE(Mok2ProcessingSupervisor::instance().backPressed());
            EXPECT_FALSE(Mok2ProcessingSupervisor::instance().isShown()) << "the back key leaves the wait";
        }
        store->deliver();
        run(0.5f);
        EXPECT_FALSE(Mok2ProcessingSupervisor::instance().isShown());
        EXPECT_TRUE(Mok2ProcessingSupervisor::instance().leavableWaits.empty());
        EXPECT_EQ(levels->getCell(22)->hasFlag(BaseElement::FLAG_TOUCHABLE), row.gridOpens);
        EXPECT_EQ(levels->getSpecialLockButton()->hasFlag(BaseElement::FLAG_TOUCHABLE), !row.gridOpens);
        EXPECT_EQ(getSecretLevelStatus(2), row.granted ? 2 : 0);
        const bool held = std::string(row.outcome) == "deferred";
        View* shown = view->getDeepestActiveView();
        EXPECT_EQ(showsPopup(shown), held) << "the notice of a payment held for approval";
        for (int32_t i = 0; i < shown->childrenCount(); ++i)
            if (auto* notice = dynamic_cast<Popup*>(shown->getChild(i)))
                notice->markedForRemoval = true;
        levels->release();
    }
}

// The clover lock by the special levels' status: closed (0) it stands with its button and the last four cells
// closed; earned (1) it plays its opening once on this build and is open from then on; open (2) there is none.
// A grid with every level locked shows no level it could start.
TEST_F(PackSelectScreensTest, TheCloverLockFollowsTheSpecialLevelsStatus)
{
    struct Row {
        const char* name;
        int32_t status;
        bool lock;
        bool button;
        int32_t statusAfter;
    };
    const Row rows[] = {{"closed", 0, true, true, 0}, {"earned", 1, true, false, 2}, {"open", 2, false, false, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setSecretLevelStatus(5, 0);
        setSecretLevelStatus(5, row.status);
        auto* levels = LevelSelectController::create();
        levels->initWithParent(view, 5);
        EXPECT_EQ(levels->getSpecialLock() != nullptr, row.lock);
        EXPECT_EQ(levels->getSpecialLockButton() != nullptr, row.button);
        EXPECT_EQ(getSecretLevelStatus(5), row.statusAfter);
        int32_t startable = 0;
        for (int32_t level = 0; level < LevelSelectController::kLevels; ++level)
            startable += levels->getCell(level)->hasFlag(BaseElement::FLAG_TOUCHABLE) ? 1 : 0;
        EXPECT_EQ(startable, 0) << "every level of the pack is locked";
    }
}

// A stored scroll request moves the pages, animated, to its pack's page once, and is cleared; one past the pages
// stops at the last page.
TEST_F(PackSelectScreensTest, AScrollRequestIsFollowedOnceAndStopsAtTheLastPage)
{
    struct Row {
        const char* name;
        int32_t request;
        int32_t page;
    };
    const Row rows[] = {{"pack 4", 4, 4}, {"past the pages", 20, 7}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setLastWatchedPack(0);
        setPackSelectScrollTo(row.request);
        PackSelectController* screen = packScreen();
        while (screen->getPages()->isSnapping())
            run(0.25f);
        EXPECT_EQ(screen->getPages()->getCurrentPageIndex(), row.page);
        EXPECT_EQ(getPackSelectScrollTo(), 0);
        view->removeChildView(kPackChild);
    }
}
