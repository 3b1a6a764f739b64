/*
 * Opens the debug screen's popup list and its energy tuning, presses entries by id and checks
 * which popup appears, whom it reports to and how it closes. A press goes from pressEntry to the
 * screen's popupCustomButtonPressed, and popupsShownBy finds the result by comparing the root
 * view's children before and after. openShowcase must run before pressEntry, which passes the open
 * list on as the sender. Alternation turns, the installed builder and the loaded map outlast a
 * single test, so the fixture resets them.
 */
#include "game/devtools/screen/showcase/PopupShowcase.h"

#include "game/devtools/screen/DebugController.h"
#include "game/devtools/screen/PopupCloser.h"
#include "game/map/MapStructure.h"
#include "game/menus/CoinsGiftPopup.h"
#include "game/shell/EnergyHelper.h"
#include "game/widgets/Mok2Popup.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/VBox.h"
#include "tests/game/map/MapTestSupport.h"
#include "tests/game/menus/MenuPopupsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The debug screen's showcase and energy tuning on the root view of the menu popups' fixture, the builder installed
// as start-up installs it, a map with one gate.
class PopupShowcaseTest : public MenuPopupsTest {
protected:
    void SetUp() override
    {
        MenuPopupsTest::SetUp();
        loadMapDocument(mapDocument(levelChain({"1-1"}) + R"(<gates id="gates_1" medals="3" cost="10"/>)"));
        PopupShowcase::install();
        // Without the reset an earlier test could leave an entry on its second turn, and the first
        // "0" expected from it would be "42".
        PopupShowcase::resetAlternations();
        screen = DebugController::create();
        screen->retain();
        screen->initWithParent(nullptr);
    }
    void TearDown() override
    {
        // Popups can have the screen as their delegate, so they are removed and the pool is
        // drained while the screen still exists.
        view->removeAllChildren();
        ZAutoreleasePool::drain();
        screen->release();
        DebugController::showcaseEntry = nullptr;
        loadEmptyMap();
        MenuPopupsTest::TearDown();
    }

    // The popups on the root view that were not there before the call.
    std::vector<Popup*> popupsShownBy(const std::function<void()>& action)
    {
        // The open list is among the children noted here, so it is not taken for a new popup when
        // one of its entries is pressed.
        std::vector<BaseElement*> before;
        for (int32_t i = 0; i < view->childrenCount(); ++i)
            before.push_back(view->getChild(i));
        action();
        std::vector<Popup*> added;
        for (int32_t i = 0; i < view->childrenCount(); ++i) {
            auto* popup = dynamic_cast<Popup*>(view->getChild(i));
            if (popup && std::find(before.begin(), before.end(), popup) == before.end())
                added.push_back(popup);
        }
        return added;
    }

    // Calls the handler without looking for a button, so ids that the list does not offer can be
    // tried as well. Null means that the entry showed nothing.
    Popup* pressEntry(int32_t id)
    {
        const std::vector<Popup*> shown = popupsShownBy([&] { screen->popupCustomButtonPressed(showcase, id); });
        EXPECT_LE(shown.size(), 1u);
        return shown.empty() ? nullptr : shown.front();
    }

    // Shown, its show animation over.
    Mok2Popup* openShowcase()
    {
        showcase = screen->createPopupShowcase();
        showcase->showIn(view);
        run(1.0f);
        return showcase;
    }

    static std::vector<std::string> entryCaptions(Popup* list)
    {
        std::vector<Button*> buttons;
        collectElements(list, buttons);
        std::vector<std::string> captions;
        for (Button* button : buttons)
            if (button->buttonId > 0 && button->name)
                captions.push_back(button->name->getUtf8String());
        return captions;
    }

    DebugController* screen = nullptr;
    Mok2Popup* showcase = nullptr;
};

TEST_F(PopupShowcaseTest, ListsFiftyOneEntriesWithTheEditionFlagOff)
{
    const std::vector<std::string> captions = entryCaptions(openShowcase());
    // Entry 0, the 33 from 4 to 36 and the 17 from 38 to 54 make 51. Index 33 is therefore entry
    // 36, and the gap at 37 makes index 34 entry 38.
    ASSERT_EQ(captions.size(), 51u) << "0, 4 to 36 and 38 to 54";
    EXPECT_EQ(captions.front(), "0. Connection problem");
    EXPECT_EQ(captions[1], "4. Game completed") << "1 to 3 belong to the edition";
    EXPECT_EQ(captions[33], "36. IAP warning");
    EXPECT_EQ(captions[34], "38. Superiour bundle") << "37 only in the device maker's store build";
    EXPECT_EQ(captions.back(), "54. TOS popup updated");
    std::vector<Button*> buttons;
    collectElements(showcase, buttons);
    for (Button* button : buttons)
        if (button->buttonId > 0) {
            // The dot belongs to the prefix: without it, "3" for id 4 would also match a caption
            // that starts with "36.".
            const std::string number = std::to_string(button->buttonId - 1) + ".";
            EXPECT_EQ(button->name->getUtf8String().rfind(number, 0), 0u) << "entry N has id N + 1";
        }
}

struct ShowcaseEntryCase {
    int32_t id;
    // null: the entry shows nothing with the closer
    const char* shownClass;
};

TEST_F(PopupShowcaseTest, EveryListedEntryShowsItsPopupAndAnyButtonClosesIt)
{
    // Id 33 is left out, because its popup does not report to the closer; it has a test of its
    // own.
    const ShowcaseEntryCase cases[] = {
        {1, "Mok2Popup"}, {5, "Mok2Popup"}, {6, "Mok2Popup"}, {7, "Mok2Popup"}, {8, "Mok2Popup"},
        {9, "PowerGiftPopup"}, {10, "PowerGiftPopup"}, {11, "PowerGiftPopup"}, {12, "PowerGiftPopup"},
        {13, nullptr}, {14, "FingertraceSalePopup"}, {15, "CoinsSalePopup"}, {16, "PowerupSalePopup"},
        {17, "PowerupSalePopup"}, {18, "PowerupSalePopup"}, {19, "PowerupSalePopup"}, {20, "HatSalePopup"},
        {21, "Mok2Popup"}, {22, "OutOfEnergyPopup"}, {23, "ChestGiftPopup"}, {24, "CoinsGiftPopup"},
        {25, "Mok2Popup"}, {26, "Mok2Popup"}, {27, "Mok2Popup"}, {28, "Mok2Popup"}, {29, "Mok2Popup"},
        {30, "CoinsGiftPopup"}, {31, "ThanksPopup"}, {32, "Mok2Popup"}, {34, "Mok2Popup"}, {35, "Mok2Popup"},
        {36, "Mok2Popup"}, {37, "Mok2Popup"}, {39, "SuperiorBundlePopup"}, {40, "Mok2Popup"},
        {41, "MissionCompletedPopup"}, {42, "Mok2Popup"}, {43, "Mok2Popup"}, {44, "Mok2Popup"},
        {45, "StoreF2pCoinsPopup"}, {46, nullptr}, {47, "FreeHintsPopup"}, {48, "DoubleHintsPopup"},
        {49, "HintsForAdPopup"}, {50, "DoubleHintsInterruptedPopup"}, {51, "HintsForAdInterruptedPopup"},
        {52, "Mok2Popup"}, {53, "PresentPopup"}, {54, "Mok2Popup"}, {55, "Mok2Popup"},
    };
    openShowcase();
    for (const ShowcaseEntryCase& row : cases) {
        SCOPED_TRACE(row.id);
        Popup* popup = pressEntry(row.id);
        if (!row.shownClass) {
            EXPECT_EQ(popup, nullptr);
            continue;
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_STREQ(popup->className(), row.shownClass);
        EXPECT_EQ(popup->delegate, PopupCloser::instance());
        // Lets the show animation end before the popup is closed. The run after the press does the
        // same for the closing.
        run(1.0f);
        // Closing can take the popup off the view and drop the view's hold on it, so the test
        // keeps its own until the flags have been read.
        popup->retain();
        PopupCloser::instance()->popupCustomButtonPressed(popup, 7);
        run(1.0f);
        EXPECT_TRUE(popup->markedForRemoval || !popup->parent) << "closed as through its close button";
        popup->release();
    }
    EXPECT_TRUE(showing("Mok2Popup")) << "the list stays open";
}

// Share of the box's pixels near one of the colours.
double shareNear(const Rect& box, const std::vector<Pixel>& colours)
{
    // Samples every third pixel each way, 2 pixels inside the edges, so blended borders do not
    // count. A box 100 high at a whole position gives 32 rows, at offsets 2 to 95. A box too small
    // for a sample gives 0.0, which avoids a division by zero.
    int32_t near = 0;
    int32_t total = 0;
    for (int32_t y = int32_t(box.y) + 2; y < int32_t(box.y + box.height) - 2; y += 3)
        for (int32_t x = int32_t(box.x) + 2; x < int32_t(box.x + box.width) - 2; x += 3) {
            const Pixel p = readPixel(x, y);
            ++total;
            // Each channel may differ by 12 either way and alpha is not compared. A pixel near
            // several colours counts once.
            near += std::any_of(colours.begin(), colours.end(), [&](const Pixel& c) {
                return std::abs(p.r - c.r) <= 12 && std::abs(p.g - c.g) <= 12 && std::abs(p.b - c.b) <= 12;
            });
        }
    return total > 0 ? double(near) / total : 0.0;
}

// "43." and, with the edition flag off, "1." show the promo code's gift: the gift's picture drawn over its text and a
// "Claim" that closes it through the closer.
TEST_F(PopupShowcaseTest, ThePromoRedeemGiftShowsTheGiftPictureItsTextAndClaim)
{
    openShowcase();
    // Ids are one above the caption numbers. The list has no button for 2 with the edition flag
    // off, but the handler still answers to it.
    for (const int32_t id : {44, 2}) {
        SCOPED_TRACE(id);
        Popup* popup = pressEntry(id);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->delegate, PopupCloser::instance());
        const std::vector<std::string> texts = labelTexts(popup);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Your promo code worked! This gift is yours."), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Claim"), texts.end());
        run(1.0f);
        // shareNear reads back pixels, so the view has to be drawn after the animation and before
        // the measuring.
        drawView();
        keepScreenshot("showcase-promo-redeem-gift");
        std::vector<Image*> images;
        collectElements(popup, images);
        const auto gift = std::find_if(images.begin(), images.end(),
                                       [](Image* i) { return i->getResourceId().value == IMG_POPUP_pic_gift.value; });
        ASSERT_NE(gift, images.end());
        const Rect box = (*gift)->drawnScreenBox();
        EXPECT_NEAR(box.height, 100.0f, 1.0f) << "the picture is made 100 high";
        EXPECT_GT(shareNear(box, {{0xE8, 0x50, 0x3A, 255}, {0xF2, 0xC2, 0x30, 255}}), 0.3)
            << "the gift's red and gold are drawn, not a blank box";

        std::vector<Button*> buttons;
        collectElements(popup, buttons);
        // The button is pressed through its own delegate, so the way from the button to the closer
        // is covered too.
        const auto claim = std::find_if(buttons.begin(), buttons.end(), [](Button* b) { return b->buttonId == 1; });
        ASSERT_NE(claim, buttons.end());
        popup->retain();
        (*claim)->delegate->onButtonPressed((*claim)->buttonId);
        run(1.0f);
        EXPECT_TRUE(popup->markedForRemoval || !popup->parent) << "Claim closes it";
        popup->release();
    }
}

TEST_F(PopupShowcaseTest, EntriesOutsideTheListAndAGateEntryWithoutAGateShowNothing)
{
    openShowcase();
    // Listed ids run from 1 to 55, so 0 and 56 are the nearest ones outside.
    for (const int32_t id : {0, 56, -1})
        EXPECT_EQ(pressEntry(id), nullptr) << id;
    // Ids 26 and 52 do show a popup while the fixture's gate is on the map, so the emptied map is
    // what makes them show nothing.
    loadEmptyMap();
    EXPECT_EQ(pressEntry(26), nullptr) << "closed gates with timer";
    EXPECT_EQ(pressEntry(52), nullptr) << "closed gates";
}

TEST_F(PopupShowcaseTest, MapMoreGamesWithoutBannersSaysSoWithoutTheCloser)
{
    openShowcase();
    const std::vector<Popup*> shown = popupsShownBy([&] { screen->popupCustomButtonPressed(showcase, 33); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0]->delegate, PopupCloser::instance());
    EXPECT_EQ(labelTexts(shown[0]).front(), "No more-games banners available");
}

TEST_F(PopupShowcaseTest, EachAlternatingEntryKeepsItsOwnTurn)
{
    openShowcase();
    // The press of 30 in between tells the turns apart. One shared turn would give 0, 42, 0, 42
    // over the four presses; with separate turns the third press of 24 is back at 0.
    auto coinsOf = [this](int32_t id) { return giftCountText(static_cast<CommonGiftPopup*>(pressEntry(id))); };
    EXPECT_EQ(coinsOf(24), "0") << "cartoon reward, first";
    EXPECT_EQ(coinsOf(24), "42") << "cartoon reward, second";
    EXPECT_EQ(coinsOf(30), "0") << "ads reward has its own turn";
    EXPECT_EQ(coinsOf(24), "0") << "cartoon reward, third";
}

TEST_F(PopupShowcaseTest, TheCloserUnloadsExactlyWhatItLoaded)
{
    PopupCloser* closer = PopupCloser::instance();
    ASSERT_EQ(closer->getEntries().size(), 9u);
    // the fixture loaded the chest art already; the mission and end-game art were not loaded
    ASSERT_TRUE(manager->isResourceLoaded(IMG_MAP_CHEST_UNLOCK_POPUP));
    ASSERT_FALSE(manager->isResourceLoaded(IMG_MAP_ASSETS));
    ASSERT_FALSE(manager->isResourceLoaded(IMG_MENU_END_GAME_POPUP));
    // Loading marks what was in memory already, so that unloading leaves it there. The chest art
    // is such a resource and the map assets are not.
    closer->loadResources(manager);
    for (const PopupCloser::Entry& entry : closer->getEntries())
        EXPECT_TRUE(manager->isResourceLoaded(entry.resource)) << entry.resource;

    closer->unloadResources(manager);
    EXPECT_FALSE(manager->isResourceLoaded(IMG_MAP_ASSETS));
    EXPECT_FALSE(manager->isResourceLoaded(IMG_MENU_END_GAME_POPUP));
    EXPECT_TRUE(manager->isResourceLoaded(IMG_MAP_CHEST_UNLOCK_POPUP)) << "loaded before, stays";
    EXPECT_TRUE(manager->isResourceLoaded(IMG_MAP_COMMON));

    // In the first round the closer loaded this resource itself, so a mark kept from then would
    // unload it now. Loaded beforehand this time, it must stay.
    ASSERT_NE(manager->loadResource(IMG_MAP_ASSETS, true), nullptr);
    closer->loadResources(manager);
    closer->unloadResources(manager);
    EXPECT_TRUE(manager->isResourceLoaded(IMG_MAP_ASSETS)) << "the marks are made anew at every load";
    EXPECT_FALSE(manager->isResourceLoaded(IMG_MENU_END_GAME_POPUP));
}

TEST_F(PopupShowcaseTest, TheScreensButtonsShowTheListAndTheTuningReportingToTheScreen)
{
    for (const int32_t id : {DebugController::Popups, DebugController::TuneEnergy}) {
        SCOPED_TRACE(id);
        const std::vector<Popup*> shown = popupsShownBy([&] { screen->onButtonPressed(id); });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->delegate, static_cast<PopupDelegate*>(screen));
        shown[0]->onButtonPressed(Popup::kCloseButtonId);
        run(1.0f);
    }
}

// The tuning panel's labels, pool, refuel level and refuel speed.
std::vector<std::string> tuningLines(BaseElement* popup)
{
    // Without the step buttons' signs the values have fixed places: 0 for the pool, 1 for the
    // refuel level, 2 for the speed.
    std::vector<std::string> lines;
    for (const std::string& text : labelTexts(popup))
        if (text != "-" && text != "+")
            lines.push_back(text);
    return lines;
}

TEST_F(PopupShowcaseTest, TuningStepsEachValueWithoutBounds)
{
    // setIntForKey takes the value before the key, while getIntForKey takes the key first.
    // Starting from 0 makes one step down go below zero.
    prefs->setIntForKey(0, ZString::createWithUtf8("ENERGY_REFUEL_LEVEL"), false);
    prefs->setIntForKey(0, ZString::createWithUtf8("ENERGY_REFUEL_SPEED"), false);
    Mok2Popup* popup = screen->createTuneEnergyPopup();
    std::vector<BaseElement*> panels;
    collectElements(popup, panels);
    auto found = std::find_if(panels.begin(), panels.end(),
                              [](BaseElement* e) { return std::string(e->className()) == "TuneEnergy"; });
    ASSERT_NE(found, panels.end());
    // A cast across from the element to its ButtonDelegate side, which lets the test send ids that
    // no button has, such as 99.
    auto* panel = dynamic_cast<ButtonDelegate*>(*found);
    ASSERT_NE(panel, nullptr);
    const int32_t pool = EnergyHelper::getMaxPool();
    EXPECT_EQ(tuningLines(popup),
              (std::vector<std::string>{"max pool " + std::to_string(pool), "refuel level 0", "refuel speed 0"}));

    panel->onButtonPressed(4);
    EXPECT_EQ(tuningLines(popup)[2], "refuel speed -10") << "below zero, no bound";
    EXPECT_EQ(prefs->getIntForKey(ZString::createWithUtf8("ENERGY_REFUEL_SPEED"), 0), -10);
    // Together the four presses leave the level at 5 and the pool 5 above its start. Id 0 then
    // takes those 5 back.
    for (const int32_t id : {3, 3, 2, 1})
        panel->onButtonPressed(id);
    EXPECT_EQ(tuningLines(popup)[1], "refuel level 5");
    EXPECT_EQ(tuningLines(popup)[0], "max pool " + std::to_string(pool + 5));
    panel->onButtonPressed(0);
    panel->onButtonPressed(99);
    EXPECT_EQ(tuningLines(popup)[0], "max pool " + std::to_string(pool)) << "any other id only refreshes";
}

} // namespace
