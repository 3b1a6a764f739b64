/*
 * Drives the in-game row of power-up buttons frame by frame and compares button places,
 * visibility, badges and stored preferences with the slot markers of the HUD atlas. Each test
 * builds its own row through makeRow or the display variant, starts slides by toggling, expanding
 * or picking, and lets settle run them out before reading positions. Slides, badges and the start
 * state also depend on preferences, purchase counters and the levels mode, so a test that needs
 * them sets them before building the row or calls reset or updateAmounts afterwards.
 */
#include "game/shell/PurchaseHelper.h"
#include "game/level/hud/AmountContainer.h"
#include "game/level/hud/PowerList.h"
#include "game/scene/LevelNeighbours.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/Image.h"
#include "tests/game/level/hud/HudFixture.h"

#include <string>

namespace {

// Swallows presses: the row needs a button delegate, but these tests call the row's methods
// directly.
struct NoButtons : ButtonDelegate {
    void onButtonPressed(int32_t) override {}
};

// The row made by alloc belongs to the test, which gives it up once in TearDown. A test that
// releases it earlier has to set the pointer to null, or it would be released twice.
class PowerListTest : public HudTest {
protected:
    void TearDown() override
    {
        // The badge test builds no row, so the pointer may still be null here.
        if (row)
            row->release();
        // The levels mode is static and would carry over into the next test.
        LevelNeighbours::setLevelsMode(0);
        HudTest::TearDown();
    }

    // The tutorial flag is read from the current pack and level at this moment, so a test must
    // choose its level before calling this. The reset then places the buttons as the stored
    // preferences ask.
    PowerList* makeRow()
    {
        row = PowerList::alloc()->initWith(root, &buttons, GameState::instance()->isHintTutorialLevel());
        row->reset();
        return row;
    }

    /// Whole frames until the slides end.
    void settle()
    {
        // Thirty frames are half a second; a slide lasting longer would still be running when the
        // positions are compared.
        for (int32_t i = 0; i < 30; ++i)
            root->update(1.0f / 60.0f);
    }

    // Finds the badge by its child name. The button itself must exist, which does not hold for id
    // 7 on the introduction level; a child that is absent or of another class gives null.
    AmountContainer* amount(int32_t id)
    {
        return dynamic_cast<AmountContainer*>(row->getButton(id)->getChildWithName(ZString::createWithUtf8("amount")));
    }

    // Tells which of the two badge faces is showing. The text is looked at first, so "check" also
    // means the text is hidden; an empty result means that there is no badge or that neither face
    // is visible.
    std::string shownAmount(int32_t id)
    {
        AmountContainer* badge = amount(id);
        if (!badge || !badge->getAmountText()->visible)
            return badge && badge->getCheckImage()->visible ? "check" : "";
        return "text";
    }

    static Vector expanded(ResourceId quad) { return Image::getQuadCenter(quad); }

    NoButtons buttons;
    PowerList* row = nullptr;
};

TEST_F(PowerListTest, CollapsedTheFrontButtonStandsWhereTheLastStandsExpanded)
{
    makeRow();
    EXPECT_EQ(row->getState(), PowerList::STATE_COLLAPSED);
    // Collapsing shifts the buttons by one common distance, from the front slot to the shop slot.
    // With the front slot at 300 and the shop slot at 60 it is 240: button 7 stands at 60, and
    // button 9, whose open place might be 240, stands at 0.
    const float distance = expanded(IMG_HUD_M_slot_01).x - expanded(IMG_HUD_M_slot_shop).x;
    EXPECT_FLOAT_EQ(row->getButton(7)->x, expanded(IMG_HUD_M_slot_shop).x);
    EXPECT_FLOAT_EQ(row->getButton(9)->x, expanded(IMG_HUD_M_slot_02).x - distance);
    EXPECT_FLOAT_EQ(row->getExpandButton()->x, expanded(IMG_HUD_M_slot_maximize).x - distance);
    row->toggle();
    EXPECT_EQ(row->getState(), PowerList::STATE_EXPANDING);
    EXPECT_FLOAT_EQ(row->getExpandButton()->scaleX, -1.0f) << "mirrored while open";
    row->toggle();
    EXPECT_EQ(row->getState(), PowerList::STATE_EXPANDING) << "a tap while the row slides does nothing";
    settle();
    EXPECT_EQ(row->getState(), PowerList::STATE_EXPANDED);
    EXPECT_TRUE(readPrefsBool(PREFS_HUD_POWERLIST_EXPANDED));
    // Ids do not follow the order of the slots: from front to last the row runs 7, 9, 11, 10, 12.
    for (const auto& [id, quad] : {std::pair{7, IMG_HUD_M_slot_01}, std::pair{9, IMG_HUD_M_slot_02},
                                    std::pair{11, IMG_HUD_M_slot_03}, std::pair{10, IMG_HUD_M_slot_04},
                                    std::pair{12, IMG_HUD_M_slot_shop}}) {
        SCOPED_TRACE(id);
        EXPECT_FLOAT_EQ(row->getButton(id)->x, expanded(quad).x);
        EXPECT_FLOAT_EQ(row->getButton(id)->y, expanded(quad).y);
    }
    row->toggle();
    EXPECT_EQ(row->getState(), PowerList::STATE_COLLAPSING);
    settle();
    EXPECT_EQ(row->getState(), PowerList::STATE_COLLAPSED);
    EXPECT_FALSE(readPrefsBool(PREFS_HUD_POWERLIST_EXPANDED));
}

TEST_F(PowerListTest, TheIntroductionRowHasNoHintButtonAndMovesTheOthersForward)
{
    // Pack 0, level 7 is the hint tutorial level; it has to be current before makeRow reads the
    // flag.
    setCurrentPackAndLevel({0, 7});
    makeRow();
    EXPECT_TRUE(row->isIntroLevel());
    EXPECT_EQ(row->getButton(7), nullptr);
    EXPECT_EQ(row->getNaLabel(), nullptr);
    row->expand();
    settle();
    EXPECT_FLOAT_EQ(row->getButton(9)->x, expanded(IMG_HUD_M_slot_01).x) << "balloons take the front place";
    EXPECT_FLOAT_EQ(row->getButton(11)->x, expanded(IMG_HUD_M_slot_02).x);
    EXPECT_FLOAT_EQ(row->getButton(10)->x, expanded(IMG_HUD_M_slot_03).x);
    EXPECT_FLOAT_EQ(row->getButton(12)->x, expanded(IMG_HUD_M_slot_04).x);

    // the next level is an ordinary one: the reset builds the hint button again
    setCurrentPackAndLevel({0, 8});
    // The tutorial flag is not fixed at construction: reset looks at the current level again, so
    // one row can serve levels of both kinds.
    row->reset();
    EXPECT_FALSE(row->isIntroLevel());
    ASSERT_NE(row->getButton(7), nullptr);
    EXPECT_TRUE(row->getNaLabel()->visible) << "no hint until the level says so";
    row->setHintsAvailable(true);
    EXPECT_FALSE(row->getNaLabel()->visible);
}

TEST_F(PowerListTest, ARowLeftOpenStartsTheNextLevelOpenWithoutASlide)
{
    makeRow();
    row->expand();
    settle();
    row->release();
    row = nullptr;
    // The root still holds the buttons of the first row; without this they would stand beside
    // those of the second.
    root->removeAllChildren();
    makeRow();
    EXPECT_EQ(row->getState(), PowerList::STATE_EXPANDED);
    EXPECT_FLOAT_EQ(row->getExpandButton()->scaleX, -1.0f);
    for (const auto& [id, button] : row->getButtons()) {
        SCOPED_TRACE(id);
        for (int32_t slide = 0; slide < 2; ++slide)
            EXPECT_FALSE(button->isTimelinePlaying(slide)) << "already in place";
    }
    EXPECT_FLOAT_EQ(row->getButton(12)->x, expanded(IMG_HUD_M_slot_shop).x);

    // a forced open row wins over a closed one once, then the closed one holds
    writePrefsBool(PREFS_HUD_POWERLIST_EXPANDED, false);
    // The two preferences contradict each other here, which shows that the forced one takes
    // precedence. The reset that obeys it also clears it, so it counts for a single start.
    writePrefsBool(PREFS_HUD_POWERLIST_FORCE_EXPAND, true);
    row->reset();
    EXPECT_EQ(row->getState(), PowerList::STATE_EXPANDED);
    EXPECT_FALSE(readPrefsBool(PREFS_HUD_POWERLIST_FORCE_EXPAND));
}

TEST_F(PowerListTest, AmountsShowTheCountTheUnlimitedSignAPlusOrTheCheckMark)
{
    // Three sources of the amount text: a plain count of 7, an owned unlimited item that turns the
    // bombs' text into the infinity sign, and teleports with nothing set, which give a plus.
    PurchaseHelper::setAmount(PurchaseHelper::makeItemId("balloons"), 7);
    PurchaseHelper::setAmount(PurchaseHelper::makeItemId("bombs_UNLIMITED"), 1);
    makeRow();
    EXPECT_EQ(PurchaseHelper::getAmountText(PurchaseHelper::makeItemId("balloons"))->getUtf8String(), "7");
    EXPECT_EQ(PurchaseHelper::getAmountText(PurchaseHelper::makeItemId("bombs"))->getUtf8String(), "\u221E");
    EXPECT_EQ(PurchaseHelper::getAmountText(PurchaseHelper::makeItemId("teleports"))->getUtf8String(), "+");
    EXPECT_EQ(shownAmount(9), "text");
    EXPECT_EQ(shownAmount(7), "text");

    // a counter change reaches the badge through the purchase listener
    PurchaseHelper::addAmount(PurchaseHelper::makeItemId("teleports"), 2, 0, false);
    EXPECT_EQ(PurchaseHelper::getAmountText(PurchaseHelper::makeItemId("teleports"))->getUtf8String(), "2");

    // a hint paid in this level and mode shows the check, in production levels only
    setHintUsed(1, 3, 0);
    row->updateAmounts();
    EXPECT_EQ(shownAmount(7), "text");
    LevelNeighbours::setLevelsMode(1);
    row->updateAmounts();
    EXPECT_EQ(shownAmount(7), "check");
    row->setGameMode(2);
    row->updateAmounts();
    EXPECT_EQ(shownAmount(7), "text") << "paid in mode 0, not in mode 2";
}

TEST_F(PowerListTest, PickingFromTheOpenRowClosesItAroundThePick)
{
    makeRow();
    row->expand();
    settle();
    row->selectPowerUp(11);
    EXPECT_TRUE(row->isSelected());
    EXPECT_EQ(row->getState(), PowerList::STATE_COLLAPSING);
    EXPECT_TRUE(row->getExpandButton()->isCancelMode());
    settle();
    EXPECT_EQ(row->getState(), PowerList::STATE_COLLAPSED);
    // The pick takes the front place of the collapsed row whatever its own slot is: slot 3 for
    // button 11, yet it ends at the front slot minus the distance.
    const float distance = expanded(IMG_HUD_M_slot_01).x - expanded(IMG_HUD_M_slot_shop).x;
    EXPECT_FLOAT_EQ(row->getButton(11)->x, expanded(IMG_HUD_M_slot_01).x - distance) << "in the front place";
    EXPECT_FLOAT_EQ(row->getButton(9)->color.a, 0.0f) << "the others faded out";

    row->toggle();
    EXPECT_EQ(row->getState(), PowerList::STATE_EXPANDING) << "the row opens around the pick";
    EXPECT_TRUE(row->isSelected()) << "which stays picked";
    settle();
    row->toggle();
    EXPECT_EQ(row->getState(), PowerList::STATE_COLLAPSING) << "a second toggle closes it again";
    settle();
    // Dropping the pick also ends its hold on the front place: the others fade in again and button
    // 11 goes to its own third slot of the open row.
    row->deselectPowerUp(true, true);
    EXPECT_FALSE(row->isSelected());
    EXPECT_FALSE(row->getExpandButton()->isCancelMode());
    settle();
    EXPECT_FLOAT_EQ(row->getButton(9)->color.a, 1.0f);
    EXPECT_FLOAT_EQ(row->getButton(11)->x, expanded(IMG_HUD_M_slot_03).x);
}

TEST_F(PowerListTest, APressBegunBeforeAModeSwitchDoesNotFire)
{
    makeRow();
    PowerListUtils::ExpandCollapseCancelButton* button = row->getExpandButton();
    button->setState(Button::STATE_PRESSED);
    button->setCancelMode(true);
    EXPECT_EQ(button->state, Button::STATE_RELEASED) << "the switch resets the look";
    // Pressing again stands for a finger still held down after the switch. Resetting the look
    // alone would not be enough, because lifting that finger would then fire the button in its new
    // meaning.
    button->setState(Button::STATE_PRESSED);
    NX::Touch touch{};
    EXPECT_TRUE(button->onTouchMove(touch));
    EXPECT_EQ(button->state, Button::STATE_RELEASED) << "the first move drops the press";
}

TEST_F(PowerListTest, BadgeShowsNothingUntilToldThenOneOfTextOrCheck)
{
    AmountContainer* badge = AmountContainer::create();
    // The helper amount looks the badge up by this very name; another name would make it return
    // null.
    EXPECT_STREQ(badge->name->getUtf8String().c_str(), "amount");
    EXPECT_FALSE(badge->getAmountText()->visible);
    EXPECT_FALSE(badge->getCheckImage()->visible);
    // The two faces exclude each other: each call shows its own and hides the other, whichever was
    // there before.
    badge->showCheck();
    badge->setAmount(ZString::createWithUtf8("12"));
    EXPECT_TRUE(badge->getAmountText()->visible);
    EXPECT_FALSE(badge->getCheckImage()->visible);
    badge->showCheck();
    EXPECT_FALSE(badge->getAmountText()->visible);
    EXPECT_TRUE(badge->getCheckImage()->visible);
    badge->setAmount(ZString::createWithUtf8("123456789"));
    // The text is scaled down, not cut: a text 90 wide would need a scale of one third. The small
    // margin allows for float rounding.
    EXPECT_LE(badge->getAmountText()->width * badge->getAmountText()->scaleX, 30.0f + 1e-3f)
        << "a wide text fits the 30 × 30 box";
}

TEST_F(PowerListTest, TheDisplayRowSlidesTheVariantDistanceAndShowsCountsOnly)
{
    // Production mode and a used hint are what bring up the check mark in a level; both are set so
    // that the plain text below can only come from the display variant.
    LevelNeighbours::setLevelsMode(1);
    setHintUsed(1, 3, 0);
    row = PowerList::alloc()->initForDisplay(root, &buttons);
    row->reset();
    ASSERT_NE(row->getButton(7), nullptr) << "outside a level the row keeps its hint button";
    EXPECT_EQ(shownAmount(7), "text") << "no check mark outside a level";
    // The display row measures its slide to slot 4 and not to the shop slot, so its collapsed
    // front button stands where slot 4 is.
    const float distance = expanded(IMG_HUD_M_slot_01).x - expanded(IMG_HUD_M_slot_04).x;
    EXPECT_FLOAT_EQ(row->getButton(7)->x, expanded(IMG_HUD_M_slot_01).x - distance);
}

TEST_F(PowerListTest, BounceAndVisibilityReachTheirButtons)
{
    makeRow();
    // the bounce takes the first free slot after the six slide timelines
    constexpr int32_t kBounce = 6;
    row->setBouncing(true);
    for (int32_t id : {9, 10, 11})
        EXPECT_TRUE(row->getButton(id)->isTimelinePlaying(kBounce)) << id << " bounces";
    EXPECT_EQ(row->getButton(7)->getTimeline(kBounce), nullptr) << "the hint never bounces";
    // Nine frames, 0.15 s, carry the bounce to the moment at which it plays the press animation on
    // the button's first child.
    for (int32_t i = 0; i < 9; ++i)
        root->update(1.0f / 60.0f);
    EXPECT_TRUE(row->getButton(9)->getChild(0)->isTimelinePlaying(5)) << "pressed, then springing back";
    row->setBouncing(false);
    EXPECT_FALSE(row->getButton(9)->isTimelinePlaying(kBounce));

    row->setButtonsVisible(false);
    EXPECT_FALSE(row->getExpandButton()->visible);
    EXPECT_TRUE(row->getButton(9)->visible) << "a collapsed row's buttons keep their visibility";
    row->expand();
    settle();
    // Asked again because the first request reached only the expand button; the buttons obey once
    // the row is open.
    row->setButtonsVisible(false);
    EXPECT_FALSE(row->getButton(9)->visible);
    EXPECT_FALSE(row->getButton(12)->visible);
}

} // namespace
