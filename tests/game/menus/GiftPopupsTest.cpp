#include "game/map/ChestNode.h"
#include "game/menus/ChestGiftPopup.h"
#include "game/menus/CoinsGiftPopup.h"
#include "game/menus/EnergyGiftPopup.h"
#include "game/menus/WinterSetGiftPopup.h"
#include "game/store/screen/StoreFaces.h"
#include "nxkit/text/RichText.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "tests/game/menus/MenuPopupsFixture.h"
#include "tests/game/widgets/render/PopupProbes.h"

namespace {

class GiftPopupsTest : public MenuPopupsTest {
protected:
    ChestGiftPopup* chest(int32_t type, int32_t count, const char* item = "")
    {
        ChestGiftPopup* popup = ChestGiftPopup::alloc();
        popup->autorelease();
        EXPECT_EQ(popup->initWith(ChestReward{type, count, item}), popup);
        return popup;
    }
};

// The count decides the chest's clips: 0 is a count like any other; only −1 hides it and picks clips 2 and 3.
TEST_F(GiftPopupsTest, OnlyMinusOneHidesTheCountAndPicksTheCountlessClips)
{
    struct Row {
        const char* name;
        int32_t type;
        int32_t count;
        const char* item;
        std::string shown;
        int32_t open;
        int32_t close;
    };
    const Row rows[] = {
        {"coins 0", 1, 0, "", "0", 0, 1},
        {"balloons 3", 2, 3, "", "3", 0, 1},
        {"teleports 2", 3, 2, "", "2", 0, 1},
        {"bombs 1", 4, 1, "", "1", 0, 1},
        {"hints 5", 5, 5, "", "5", 0, 1},
        {"hints −1", 5, -1, "", "(none)", 2, 3},
        {"a hat, whatever its count", 6, 4, "hat2", "(none)", 2, 3},
        {"type 7: nothing", 7, 4, "", "(none)", 2, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ChestGiftPopup* popup = chest(row.type, row.count, row.item);
        EXPECT_EQ(giftCountText(popup), row.shown);
        EXPECT_EQ(popup->getOpenTimeline(), row.open);
        EXPECT_EQ(popup->getCloseTimeline(), row.close);
        ASSERT_NE(popup->getGiftAnimation(), nullptr) << "the chest is loaded";
        EXPECT_EQ(popup->getIcon() != nullptr, row.type <= 6);
        if (popup->getIcon()) {
            EXPECT_EQ(popup->getIcon()->parent->name->getUtf8String(), "_icon");
        }
        if (popup->getCountLabel()) {
            EXPECT_EQ(popup->getCountLabel()->parent->name->getUtf8String(), "_number");
        }
    }
}

// Shown: OK and the back key do nothing until the popup has appeared; then the chest opens and the rays come in,
// then shine on and turn. OK closes the chest (no touch gets through any more), then the popup hides: the delegate
// hears the close, then the hide.
TEST_F(GiftPopupsTest, TheChestOpensTurnsItsRaysAndClosesBeforeThePopupHides)
{
    RecordingPopupDelegate delegate;
    ChestGiftPopup* popup = chest(1, 40);
    popup->delegate = &delegate;
    popup->showIn(view);
    run(1.0f / 60.0f);
    popup->onButtonPressed(Popup::kCloseButtonId);
    popup->onKeyDown(0);
    EXPECT_FALSE(popup->isClosing()) << "ignored while the popup appears";
    run(1.0f);
    ASSERT_NE(popup->getRays(), nullptr);
    run(1.0f);
    EXPECT_TRUE(popup->getRaysHolder()->isTimelinePlaying(0)) << "the rays turn once they are in";
    const float angle = popup->getRaysHolder()->rotation;
    run(1.0f);
    EXPECT_NEAR(popup->getRaysHolder()->rotation - angle, 360.0f / CommonGiftPopup::kTurnTime, 1.0f);
    drawView();
    keepScreenshot("gift_chest");

    tap(popup->getOkButton());
    run(0.5f);
    EXPECT_TRUE(popup->isClosing());
    EXPECT_TRUE(popup->touchLock);
    EXPECT_FALSE(popup->getRaysHolder()->isTimelinePlaying(0));
    EXPECT_EQ(popup->getRaysHolder()->rotation, 0.0f);
    const size_t heard = delegate.events.size();
    tap(popup->getOkButton());
    EXPECT_LE(delegate.events.size(), heard + 1) << "a tap while closing presses nothing more";
    run(2.0f);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"close", "hidden"}));
    EXPECT_FALSE(showing("ChestGiftPopup"));
}

TEST_F(GiftPopupsTest, WithoutADelegateThePopupStillCloses)
{
    CoinsGiftPopup* popup = CoinsGiftPopup::alloc();
    popup->autorelease();
    ASSERT_EQ(popup->initWith(0), popup);
    EXPECT_EQ(giftCountText(popup), "0");
    shown(popup)->onKeyDown(0);
    EXPECT_TRUE(popup->isClosing());
    run(2.0f);
    EXPECT_FALSE(showing("CoinsGiftPopup"));
}

TEST_F(GiftPopupsTest, EnergyShowsTheGlowingFullIcon)
{
    mok2::EnergyGiftPopup* popup = mok2::EnergyGiftPopup::alloc();
    popup->autorelease();
    ASSERT_EQ(popup->initWith(5), popup);
    EXPECT_STREQ(popup->className(), "EnergyGiftPopup");
    EXPECT_EQ(giftCountText(popup), "5");
    BaseElement* icon = popup->getIcon();
    ASSERT_EQ(icon->childrenCount(), 2);
    EXPECT_EQ(icon->getChild(0)->getResourceId().value, IMG_STORE_F2P_energy_full_glow.value);
    EXPECT_FLOAT_EQ(icon->getChild(0)->scaleX, 1.6f);
    EXPECT_EQ(icon->getChild(1)->getResourceId().value, IMG_STORE_F2P_energy_full.value);
    EXPECT_FLOAT_EQ(icon->getChild(1)->scaleX, 0.8f);
}

// This bundle has no store art: the winter set shows its title, description and closing line with both buttons,
// and with no cargo to close, OK hides it at once (the close heard, then the hide).
TEST_F(GiftPopupsTest, TheWinterSetWithoutItsArtShowsItsTextsAndButtons)
{
    RecordingPopupDelegate delegate;
    WinterSetGiftPopup* popup = WinterSetGiftPopup::alloc();
    popup->autorelease();
    ASSERT_EQ(popup->init(), popup);
    EXPECT_STREQ(popup->className(), "WinterSetGiftPopup");
    EXPECT_EQ(popup->getGiftAnimation(), nullptr);
    std::vector<std::string> texts = labelTexts(popup);
    for (int32_t id : {WinterSetGiftPopup::kTitleText, WinterSetGiftPopup::kDescriptionText,
                       WinterSetGiftPopup::kBottomText, WinterSetGiftPopup::kOkText}) {
        const std::string text = storeText(id)->getUtf8String();
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    }
    popup->delegate = &delegate;
    shown(popup);
    EXPECT_GT(popup->width, 0.0f);
    drawView();
    keepScreenshot("gift_winter_set");
    popup->onButtonPressed(Popup::kCloseButtonId);
    EXPECT_TRUE(popup->isClosing());
    run(2.0f);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"close", "hidden"}));
    EXPECT_FALSE(showing("WinterSetGiftPopup"));
}

// Over the no-ads edition's table the store's art has files: the cargo carries the set's preview in, and OK lets it
// carry the set away before the popup closes (the close heard, then the hide).
TEST_F(GiftPopupsTest, TheWinterSetWithItsArtCarriesThePreview)
{
    manager->setResourceTable(NoAdsResourceCatalogue);
    for (int64_t resource : {IMG_STORE_ASSETS, FL_STORE_ANIMATIONS})
        ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
    RecordingPopupDelegate delegate;
    WinterSetGiftPopup* popup = WinterSetGiftPopup::alloc();
    popup->autorelease();
    ASSERT_EQ(popup->init(), popup);
    BaseElement* cargo = popup->getGiftAnimation();
    ASSERT_NE(cargo, nullptr);
    BaseElement* holder = cargo->getChildWithName(ZString::createWithUtf8("_prewiev_custom"));
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->childrenCount(), 1);
    EXPECT_EQ(holder->getChild(0)->getResourceId().value, IMG_STORE_ASSETS_custset_3_prewiev.value);
    popup->delegate = &delegate;
    shown(popup);
    EXPECT_GT(holder->color.a, 0.0f) << "the cargo's clip brought the set in";
    drawView();
    keepScreenshot("gift_winter_set_with_art");
    popup->onButtonPressed(Popup::kCloseButtonId);
    EXPECT_TRUE(popup->isClosing());
    run(2.0f);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"close", "hidden"}));
    EXPECT_FALSE(showing("WinterSetGiftPopup"));
}

} // namespace
