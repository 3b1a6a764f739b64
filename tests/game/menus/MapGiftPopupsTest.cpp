/*
 * Checks the gift popups that the map opens for chests and cartoons: their icon and count, their
 * drawing and closing, and the hooks through which the map nodes reach them. Popups are either
 * built directly or opened through the static hooks that installMapGiftPopups() fills, which add
 * them to the view given by WidgetHooks::rootView. That view therefore has to be set before a hook
 * is called, and the fixture clears the hooks after each test because they outlive it.
 */
#include "game/map/CartoonNode.h"
#include "game/map/ChestNode.h"
#include "game/menus/ChestGiftPopup.h"
#include "game/menus/CoinsGiftPopup.h"
#include "game/menus/MapGiftPopups.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/game/level/hud/HudFixture.h"
#include "tests/game/menus/MenuPopupsFixture.h"
#include "tests/game/widgets/render/PopupProbes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const Pixel kPopupFrame{0xF6, 0xEB, 0xD2, 255};

class MapGiftPopupsTest : public HudTest {
protected:
    /// A screen as the root view, with the program's map popups installed; released at tear-down.
    View* screenWithMapPopups()
    {
        screen = View::create();
        // The screen is not put under the root, so the test holds a reference of its own, which
        // the tear-down gives back.
        screen->retain();
        screen->setSize(kScreenWidth, kScreenHeight);
        View* shown = screen;
        // Captures a copy of the pointer, not the fixture, so the hook does not depend on the
        // member.
        WidgetHooks::rootView = [shown] { return shown; };
        installMapGiftPopups();
        return screen;
    }

    void TearDown() override
    {
        // Null in the tests that never asked for a screen.
        if (screen)
            screen->release();
        // The hooks are static: left in place, they would open popups in a later test, and the
        // root view would lead to a view already released.
        ChestNode::showGiftPopup = nullptr;
        CartoonNode::showQuestionPopup = nullptr;
        CartoonNode::showRewardPopup = nullptr;
        WidgetHooks::rootView = nullptr;
        HudTest::TearDown();
    }

    View* screen = nullptr;
};

TEST_F(MapGiftPopupsTest, AChestShowsItsRewardsIconAndCount)
{
    struct Row {
        const char* name;
        ChestReward reward;
        ResourceId icon;
        std::string count;
        bool itemIcon = false;
    };
    // The last two rows carry the counts 1 and 4 and still expect "(none)", so the type decides
    // whether a count shows at all.
    const Row rows[] = {
        {"coins", {1, 40, ""}, IMG_STORE_F2P_candy_coins, "40"},
        {"balloons", {2, 3, ""}, IMG_STORE_F2P_balloon, "3"},
        {"teleports", {3, 2, ""}, IMG_STORE_F2P_teleport, "2"},
        {"bombs", {4, 1, ""}, IMG_STORE_F2P_bomb, "1"},
        {"hints", {5, 5, ""}, IMG_STORE_F2P_hints, "5"},
        {"a store item: its own icon, never a count", {6, 1, "hat2"}, ResourceId(), "(none)", true},
        {"an unknown type: neither", {9, 4, ""}, ResourceId(), "(none)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ChestGiftPopup* popup = ChestGiftPopup::alloc();
        popup->autorelease();
        ASSERT_EQ(popup->initWith(row.reward), popup);
        EXPECT_STREQ(popup->className(), "ChestGiftPopup");
        if (row.itemIcon) {
            EXPECT_NE(popup->getIcon(), nullptr);
        } else {
            // A missing icon is read as the default id, so the unknown type's row matches through
            // the icon's absence and needs no branch of its own.
            EXPECT_EQ(popup->getIcon() ? popup->getIcon()->getResourceId().value : ResourceId().value, row.icon.value);
        }
        EXPECT_EQ(giftCountText(popup), row.count);
    }
}

TEST_F(MapGiftPopupsTest, CoinsArePaintedInTheFramedPopupAndOkClosesIt)
{
    CoinsGiftPopup* popup = CoinsGiftPopup::alloc();
    popup->autorelease();
    ASSERT_EQ(popup->initWith(70), popup);
    EXPECT_EQ(giftCountText(popup), "70");
    const std::vector<std::string> texts = labelTexts(popup);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "A gift for you!"), texts.end()) << "the gift title";
    EXPECT_EQ(popup->getIcon()->getResourceId().value, IMG_STORE_F2P_candy_coins.value);
    popup->showIn(root);
    // Gives the popup time to appear, since OK is ignored until then.
    advance(1.0f);
    drawFrame();
    // The popup is centred on y 480, so half its height up is its top edge. With a height of 400
    // the top is 280 and the pixel is read at y 320, inside the frame.
    const float top = 480.0f - popup->height / 2.0f;
    EXPECT_PIXEL(readPixel(320, int32_t(top) + 40), kPopupFrame, 3);
    popup->onButtonPressed(0);
    EXPECT_TRUE(popup->isClosing());
    advance(2.0f);
    EXPECT_TRUE(popup->markedForRemoval) << "the gift closed, then the popup hid";
}

TEST_F(MapGiftPopupsTest, TheStartUpGivesTheMapItsPopups)
{
    View* view = screenWithMapPopups();
    ChestNode chest;
    ChestNode::showGiftPopup(&chest, ChestReward{2, 3, ""});
    ASSERT_EQ(view->childrenCount(), 1);
    EXPECT_STREQ(view->getChild(0)->className(), "ChestGiftPopup");
    EXPECT_EQ(static_cast<Popup*>(view->getChild(0))->delegate, &chest) << "the map hears when the chest's popup goes";
    CartoonNode cartoon;
    // The question and reward hooks return the popup they opened, while the chest's is found
    // through the view.
    Popup* question = CartoonNode::showQuestionPopup(&cartoon, 50);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->delegate, &cartoon);
    Popup* reward = CartoonNode::showRewardPopup(&cartoon, 50);
    ASSERT_NE(reward, nullptr);
    EXPECT_STREQ(reward->className(), "CoinsGiftPopup");
    // The chest's popup, the question and the reward are all still there: opening one does not
    // replace another.
    EXPECT_EQ(view->childrenCount(), 3);
}

TEST_F(MapGiftPopupsTest, ACartoonsQuestionOpensInTheActiveScreenUnderItsName)
{
    View* view = screenWithMapPopups();
    CartoonNode cartoon;
    // Goes through the node's own method instead of calling the hook, so the path from node to
    // popup is covered too.
    cartoon.showQuestion();
    ASSERT_EQ(view->childrenCount(), 1);
    BaseElement* question = view->getChild(0);
    ASSERT_NE(question->name, nullptr);
    EXPECT_EQ(question->name->getUtf8String(), "CartoonQuestionPopup");
    EXPECT_EQ(static_cast<Popup*>(question)->delegate, &cartoon);
}

// The chest's popup closed on the map: once it has gone the map hears it, so the chest hides its treasure and the
// walk goes on; before, the popup had no delegate and the map never heard.
TEST_F(MapGiftPopupsTest, TheMapHearsWhenAChestsPopupHasGone)
{
    // Counts closings only; the other calls are there because the interface demands them.
    struct Map : ChestNodeDelegate {
        void onChestAppeared(ChestNode*) override {}
        void onChestOpened(ChestNode*, const ChestReward&) override {}
        void onChestClosed(ChestNode*) override { ++closed; }
        bool canInteract(ChestNode*) override { return true; }
        int32_t closed = 0;
    } map;
    View* view = View::create();
    view->setSize(kScreenWidth, kScreenHeight);
    // Unlike the fixture's screen, this view hangs under the root, so that advancing time also
    // runs the popup's animations to their end.
    root->addChild(view);
    WidgetHooks::rootView = [view] { return view; };
    installMapGiftPopups();
    ChestNode chest;
    chest.setDelegate(&map);
    ChestNode::showGiftPopup(&chest, ChestReward{1, 40, ""});
    ASSERT_EQ(view->childrenCount(), 1);
    auto* popup = static_cast<ChestGiftPopup*>(view->getChild(0));
    advance(1.0f);
    // The press only starts the closing. The map's count is still 0 right after it and becomes 1
    // once 2 s have let the popup go.
    popup->onButtonPressed(0);
    EXPECT_EQ(map.closed, 0) << "not while the chest closes";
    advance(2.0f);
    EXPECT_EQ(map.closed, 1);
}

} // namespace
