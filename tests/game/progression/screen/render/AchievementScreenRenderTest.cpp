/*
 * Opens the achievements screen over the test bundle and checks its rows, reward areas, scroll
 * position and exits, partly through the controller's own state and partly by counting pixels of
 * known colours. SetUp stores progress and reward entries for four achievements before a screen
 * exists, because open() builds its rows from them. The application's root only records where it
 * was asked to go, so a screen stays in place after asking to leave. Seen marks and granted
 * rewards carry over from one open() to the next within a test, and some tests depend on that
 * order.
 */
#include "game/shell/PurchaseHelper.h"
#include "game/effects/ScissorElementEx.h"
#include "game/menus/ChestGiftPopup.h"
#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/progression/achievements/Mok2LocalAchievements.h"
#include "game/progression/screen/AchievementController.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/shell/view/ScreenSwitcher.h"
#include "game/widgets/CategoryScrollableContainer.h"
#include "game/shell/LabelDefaults.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/game/progression/missions/render/MissionRenderFixture.h"
#include "tests/game/widgets/render/PopupProbes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// the bundle's claim button amber, collected mark green, new mark red and the gauge's full ring
const Pixel kClaimButton{138, 64, 0, 255};
const Pixel kCollected{63, 163, 77, 255};
const Pixel kNewMark{232, 48, 58, 255};

/// A root that keeps the screens it was asked to switch to.
class SwitchingRoot : public View, public ScreenSwitcher {
public:
    // Only notes the index and leaves the current screen up, so one test can ask to leave several
    // times and then read the whole sequence.
    void switchToChild(int32_t index, ZDictionary*) override { switches.push_back(index); }
    ZDictionary* getSwitchParameters() override { return nullptr; }
    void setSwitchParameters(ZDictionary*) override {}
    std::vector<int32_t> switches;
};

// Supplies the recording root, which is what makes the static_cast in root() valid.
class SwitchingApplication : public NX::Application {
public:
    View* createRootController() override
    {
        auto* root = new SwitchingRoot();
        root->init();
        return root;
    }
};

/// The achievements screen over the bundle with a list the test sets; the screen's groups loaded at once.
class AchievementScreenRenderTest : public MissionRenderTest {
protected:
    // Swaps the application first, then fills it with resources, and only then creates
    // achievements, progress and entries. The base's start() is not called here, so the tests get
    // their screen from open().
    void SetUp() override
    {
        MissionRenderTest::SetUp();
        // in place of the base's plain application
        delete app;
        app = new SwitchingApplication();
        app->init(640.0f, 960.0f);
        ResourceMgr* manager = app->getResourceMgr();
        // The table and the hooks are in place before the first load, since all the loads below go
        // through this manager.
        manager->setResourceTable(ResourceCatalogue);
        installResourceHooks(manager);
        for (const std::vector<int64_t>* group : {&GROUP_common, &GROUP_map_common, &GROUP_achievements})
            loadResourceGroupNow(manager, *group);
        manager->loadResource(FNT_SMALL_FONT, true);
        manager->loadResource(FNT_BIG_FONT, true);
        manager->loadResource(STR_MENU, true);
        // The lambda holds this fixture and looks the root up at each call. TearDown has to clear
        // it while the fixture still exists.
        WidgetHooks::rootView = [this] { return static_cast<View*>(root()); };
        installLabelDefaults();
        createScreenAchievements();
        ropes = acRopes200()->getAchievement();
        air = acAir10()->getAchievement();
        curiosity = acCuriosity()->getAchievement();
        catches = acCatch10()->getAchievement();
        // Together with the entries below this gives one achievement for each kind of reward area:
        // ropes at 100 with an entry can be claimed, air at 40 only previews its reward, curiosity
        // at 100 offers a store item, and catches at 100 has no entry and so counts as collected.
        Achievement::storeProgress(ropes->identifier, 100.0);
        Achievement::storeProgress(air->identifier, 40.0);
        Achievement::storeProgress(curiosity->identifier, 100.0);
        Achievement::storeProgress(catches->identifier, 100.0);
        // The fourth value picks the kind of reward and the last one its amount: kind 1 with 50
        // pays 50 coins, while kind 6 takes the item's name from the string. The two zeros before
        // the kind put no level in the way of the row.
        config().setEntries({{achievementId(ropes), 0, 0, 1, "", 50},
                                       {achievementId(air), 0, 0, 2, "", 3},
                                       {achievementId(curiosity), 0, 0, 6, "hat_sample", 0}});
    }

    // The configuration is a shared instance that outlives the test, so its entries are emptied
    // for the next one. The root hook goes before the base takes the rest down.
    void TearDown() override
    {
        config().setEntries({});
        WidgetHooks::rootView = nullptr;
        MissionRenderTest::TearDown();
    }

    static Mok2AchievementsConfig& config() { return Mok2AchievementsConfig::instance(); }
    SwitchingRoot* root() const { return static_cast<SwitchingRoot*>(app->getRootController()); }

    /// A new screen shown as the root's active view, after a frame.
    AchievementController* open()
    {
        // A second call takes the previous screen out of the root before adding its successor, so
        // pixel counts see one screen. Pointers to the old screen or its rows must not be used
        // after that.
        if (screen)
            root()->removeChildView(root()->indexOfChildView(screen));
        auto* made = AchievementController::create();
        made->initWithParent(root());
        root()->addChildView(made);
        root()->activateChildView(made);
        screen = made;
        frames(2);
        return made;
    }

    // Finds the row by the achievement it shows, or gives -1 if there is none. The matching button
    // id is one higher, because id 0 is the back button.
    int32_t rowOf(const Achievement* achievement) const
    {
        auto* shown = static_cast<AchievementController*>(screen);
        for (int32_t i = 0; i < shown->getRowCount(); ++i) {
            if (shown->findRow(i)->achievement == achievement)
                return i;
        }
        return -1;
    }

    // Lists the available achievements in the order of the walk, which is the reverse of the rows
    // on the screen.
    std::vector<Achievement*> visibleInOrder() const
    {
        std::vector<Achievement*> order;
        Mok2LocalAchievements::instance()->forEachAvailable([&order](Achievement* a) { order.push_back(a); });
        return order;
    }

    // Collects the images below the element and keeps those showing the given quad, so a test can
    // tell a preview from a collected mark without reading pixels.
    static std::vector<Image*> imagesOf(BaseElement* root, ResourceId quad)
    {
        std::vector<Image*> all;
        collectElements(root, all);
        std::vector<Image*> matching;
        for (Image* image : all) {
            if (image->getResourceId() == quad)
                matching.push_back(image);
        }
        return matching;
    }

    // Looked up in SetUp and not released by the fixture.
    Achievement* ropes = nullptr;
    Achievement* air = nullptr;
    Achievement* curiosity = nullptr;
    Achievement* catches = nullptr;
};

} // namespace

TEST_F(AchievementScreenRenderTest, RowsInReverseOrderWithTheirRewardAreas)
{
    AchievementController* shown = open();
    const std::vector<Achievement*> order = visibleInOrder();
    ASSERT_EQ(shown->getRowCount(), static_cast<int32_t>(order.size()));
    // With five available achievements, row 0 has to show order[4] and row 4 order[0].
    for (int32_t i = 0; i < shown->getRowCount(); ++i)
        EXPECT_EQ(shown->findRow(i)->achievement, order[order.size() - 1 - i]) << "row " << i;
    // listed ones come last in the walk, so first on the screen
    const AchievementController::Row* ropesRow = shown->findRow(rowOf(ropes));
    ASSERT_NE(ropesRow, nullptr);
    ASSERT_NE(ropesRow->claim, nullptr) << "complete, listed, unclaimed: a claim button";
    // Row 0 has button id 1, which leaves 0 free for going back.
    EXPECT_EQ(ropesRow->claim->buttonId, rowOf(ropes) + 1);
    // The expected place is computed from the marker quad relative to the row's background, so it
    // follows the artwork instead of fixed numbers.
    const Vector centre = Image::getRelativeQuadCenter(IMG_ACHIEVEMENTS_achiev_back, IMG_ACHIEVEMENTS_M_marker_reward);
    EXPECT_FLOAT_EQ(ropesRow->claim->x, centre.x);
    EXPECT_FLOAT_EQ(ropesRow->claim->y, centre.y);
    EXPECT_EQ(shown->findRow(rowOf(air))->claim, nullptr) << "incomplete: the preview";
    EXPECT_EQ(imagesOf(shown->findRow(rowOf(air))->element, IMG_ACHIEVEMENTS_reward).size(), 1u);
    EXPECT_EQ(imagesOf(shown->findRow(rowOf(catches))->element, IMG_ACHIEVEMENTS_collected_reward).size(), 1u)
        << "complete without entry: collected at once";
    EXPECT_TRUE(imagesOf(shown->findRow(rowOf(catches))->element, IMG_ACHIEVEMENTS_reward).empty());
    // every ring's gauge sits in a clip of its frame's size
    std::vector<ScissorElementEx*> clips;
    collectElements(shown, clips);
    EXPECT_EQ(static_cast<int32_t>(clips.size()), shown->getRowCount());
    shot("achievements-screen");
    // The area runs from y 140 to 840 over the full width. The threshold only asks for a clear
    // presence of the colour, not for an exact button size.
    EXPECT_GT(countPixels(0, 140, 640, 700, [](const Pixel& p) { return near(p, kClaimButton, 24); }), 400)
        << "the claim buttons";
}

// The first open() uses up the new marks, so the same count over the same area must fall to zero
// at the second.
TEST_F(AchievementScreenRenderTest, NewMarksShowOnTheFirstOpeningOnly)
{
    open();
    const int first = countPixels(0, 140, 640, 700, [](const Pixel& p) { return near(p, kNewMark, 24); });
    EXPECT_GT(first, 200);
    open();
    EXPECT_EQ(countPixels(0, 140, 640, 700, [](const Pixel& p) { return near(p, kNewMark, 24); }), 0);
}

// The three blocks build on each other. The first opening consumes the new marks, which leaves the
// claims to decide the second; granting both rewards then leaves nothing to scroll to.
TEST_F(AchievementScreenRenderTest, TheListOpensOnTheTopmostClaimableElseTheTopmostNewRow)
{
    {
        SCOPED_TRACE("all new: the topmost new row");
        AchievementController* shown = open();
        EXPECT_FLOAT_EQ(shown->getScrollTarget(), shown->findRow(0)->element->y);
        // The list stops 30 short of the row, so a target of 200 gives a position of 170.
        EXPECT_FLOAT_EQ(shown->getList()->getScrollPosition().y, shown->getScrollTarget() - 30.0f);
    }
    {
        SCOPED_TRACE("seen, with claims: the topmost claimable row");
        AchievementController* shown = open();
        // Row numbers grow downwards, so the smaller of the two is the higher row.
        const int32_t topmost = std::min(rowOf(ropes), rowOf(curiosity));
        EXPECT_FLOAT_EQ(shown->getScrollTarget(), shown->findRow(topmost)->element->y);
    }
    {
        SCOPED_TRACE("nothing new, nothing to claim: unscrolled");
        Mok2LocalAchievements::instance()->grantReward(ropes);
        Mok2LocalAchievements::instance()->grantReward(curiosity);
        AchievementController* shown = open();
        // A target of -1 means that no row was chosen.
        EXPECT_EQ(shown->getScrollTarget(), -1.0f);
        EXPECT_EQ(shown->getList()->getScrollPosition().y, 0.0f);
    }
}

TEST_F(AchievementScreenRenderTest, AClaimIsMarkedAtOnceAndGrantedOnceForTwoPresses)
{
    AchievementController* shown = open();
    const int32_t row = rowOf(ropes);
    Button* claim = shown->findRow(row)->claim;
    ASSERT_NE(claim, nullptr);
    // Taken before the press, because the collected mark is looked for in the button's parent once
    // the button is on its way out.
    BaseElement* back = claim->parent;
    const int32_t coins = getCoinsBalance();
    // two fingers, or two taps in one frame, before the button goes
    shown->onButtonPressed(row + 1);
    // No frame runs between the two presses, so the button is still in the tree, merely marked for
    // removal. The second press must find the claim already gone from the row.
    shown->onButtonPressed(row + 1);
    EXPECT_EQ(getCoinsBalance(), coins + 50) << "granted once";
    EXPECT_EQ(shown->findRow(row)->claim, nullptr);
    EXPECT_TRUE(claim->markedForRemoval);
    EXPECT_EQ(imagesOf(back, IMG_ACHIEVEMENTS_collected_reward).size(), 1u) << "the collected mark at once";
    EXPECT_TRUE(Mok2LocalAchievements::isRewarded(achievementId(ropes)));
    std::vector<ChestGiftPopup*> popups;
    collectElements(shown, popups);
    // One popup for two presses is a further sign that the second did nothing.
    ASSERT_EQ(popups.size(), 1u);
    ASSERT_NE(popups[0]->getCountLabel(), nullptr);
    EXPECT_EQ(labelTexts(popups[0]->getCountLabel()).front(), "50");
    EXPECT_NE(popups[0]->getIcon(), nullptr) << "the coins";
    // The popup is disabled before the next frame, so that the count below is about the collected
    // marks on the list.
    popups[0]->setEnabled(false);
    frames(1);
    EXPECT_GT(countPixels(0, 140, 640, 700, [](const Pixel& p) { return near(p, kCollected, 24); }), 400)
        << "the collected mark drawn";

    // a store item: the popup is told kind 0, so it shows neither icon nor count
    const int32_t itemRow = rowOf(curiosity);
    shown->onButtonPressed(itemRow + 1);
    popups.clear();
    collectElements(shown, popups);
    // The first popup is still in the tree, so the item's popup is the second one found.
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1]->getIcon(), nullptr);
    EXPECT_EQ(popups[1]->getCountLabel(), nullptr);
    EXPECT_EQ(PurchaseHelper::getAmount(PurchaseHelper::makeItemId("hat_sample")), 1);

    // ids without a row or out of range do nothing
    shown->onButtonPressed(100);
    // Valid row ids run from 1 to the row count, which makes this the first id past the end.
    shown->onButtonPressed(shown->getRowCount() + 1);
    EXPECT_EQ(getCoinsBalance(), coins + 50);
}

// Two different key codes and the back button each add one switch to screen 8. All three can be
// sent to the same screen because the root never really leaves it.
TEST_F(AchievementScreenRenderTest, BackAndAnyKeyLeadToTheMap)
{
    AchievementController* shown = open();
    EXPECT_TRUE(shown->onKeyDown(27));
    EXPECT_TRUE(shown->onKeyDown(0));
    shown->onButtonPressed(0);
    EXPECT_EQ(root()->switches, (std::vector<int32_t>{8, 8, 8}));
}

TEST_F(AchievementScreenRenderTest, WithNothingVisibleOnlyTheSummaryLineShows)
{
    // every achievement listed behind a level nobody reached
    std::vector<Mok2LocalAchievement> hidden;
    ZArray<Achievement>* all = Achievement::getAll();
    for (int32_t i = 0; i < all->count(); ++i)
        hidden.push_back({achievementId(all->objectAtIndex(i)), 6, 23, 1, "", 1});
    // Replaces the entries from SetUp. The 6 and 23 stand where SetUp has zeros and hold every
    // achievement back, even those with full progress.
    config().setEntries(hidden);
    AchievementController* shown = open();
    EXPECT_EQ(shown->getRowCount(), 0);
    EXPECT_EQ(shown->getScrollTarget(), -1.0f);
}
