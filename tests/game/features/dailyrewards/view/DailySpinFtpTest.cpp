#include "game/features/dailyrewards/DSFSupport.h"
#include "game/level/hud/PowerList.h"
#include "game/map/statusbar/AnimatedMoney.h"
#include "game/shell/CoinsWallet.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/game/features/dailyrewards/view/DailyGiftFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using R = Rewards::Result;

/// Coins every day: the coin counter, no booster list.
const std::vector<R> kCoinDays = {{1, 120, ""}, {1, 200, ""}, {1, 300, ""}, {1, 400, ""}, {4, 2, ""}};
/// Balloons on day 1, bombs in the chest.
const std::vector<R> kBoosterDays = {{1, 120, ""}, {2, 3, ""}, {1, 300, ""}, {1, 400, ""}, {4, 2, ""}};

bool differs(Pixel a, Pixel b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12;
}

float distance(Vector a, Vector b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

class DailySpinFtpTest : public DailyGiftTest {
protected:
    /// The cell's appearing clip started: its animation shows.
    bool cellShown(int32_t index) const
    {
        return gift->getCells()[static_cast<size_t>(index)]->getCellAnimation().element->visible;
    }
    Vector rewardPosition() const { return Vector {gift->getRewardElement()->x, gift->getRewardElement()->y}; }
    void claim() { gift->onButtonPressed(DailySpinFtp::kClaimButtonId); }
};

// The cells appear one after the other in day order, then the day's gift plays its intro; only then the claim
// button is enabled, and the back key takes the gift.
TEST_F(DailySpinFtpTest, TheCellsRevealInDayOrderThenTheGiftThenTheButton)
{
    open(2, kCoinDays);
    for (int32_t index = 0; index < 5; ++index)
        EXPECT_FALSE(cellShown(index)) << index;
    EXPECT_FALSE(gift->getClaimButton()->visible);

    std::vector<int32_t> order;
    runUntil([&] {
        for (int32_t index = 0; index < 5; ++index) {
            if (cellShown(index) && std::find(order.begin(), order.end(), index) == order.end())
                order.push_back(index);
        }
        return gift->getRevealIndex() == 5;
    });
    EXPECT_EQ(order, (std::vector<int32_t> {0, 1, 2, 3, 4}));
    EXPECT_TRUE(playing(gift->getGiftAnimation(), 6)) << "day 2's intro plays after the last cell";
    EXPECT_FALSE(gift->isClaimable()) << "not before the intro ends";

    const size_t soundsBefore = sounds->played.size();
    gift->onKeyDown(0);
    EXPECT_TRUE(granted.empty()) << "the back key before the button is enabled takes nothing";
    ASSERT_EQ(sounds->played.size(), soundsBefore + 1);
    EXPECT_TRUE(sounds->played.back() == SND_MENU_TAP_01 || sounds->played.back() == SND_MENU_TAP_02);

    ASSERT_TRUE(waitForClaim());
    EXPECT_TRUE(playing(gift->getGiftAnimation(), 7)) << "the idle loop";
    EXPECT_TRUE(playing(gift->getClaimButtonArt(), DailySpinFtp::ClaimAppear));
    EXPECT_TRUE(playing(gift->getCells()[2]->getCellAnimation().element, 1)) << "the day's cell highlighted";
    gift->onKeyDown(0);
    EXPECT_FALSE(gift->isClaimable());
    EXPECT_TRUE(gift->getCells()[2]->isTaken());
    ASSERT_TRUE(runUntil([this] { return closes == 1; }));
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].count, 300);
}

// While the gift waits for the player the button's art pulses every 3 s, between pulses posed at its rest.
TEST_F(DailySpinFtpTest, TheWaitingClaimButtonPulsesEveryThreeSeconds)
{
    open(0, kCoinDays);
    ASSERT_TRUE(waitForClaim());
    FlashAnimation* art = gift->getClaimButtonArt();
    std::vector<float> pulses;
    float t = 0.0f;
    bool wasPulsing = false;
    for (; t < 10.0f; t += kFrame) {
        root->update(kFrame);
        const bool pulsing = playing(art, DailySpinFtp::ClaimPulse);
        if (pulsing && !wasPulsing)
            pulses.push_back(t);
        wasPulsing = pulsing;
    }
    // the appearing clip ends about 0.4 s in, and each pulse comes 3 s after the last one's start
    ASSERT_GE(pulses.size(), 2u);
    EXPECT_NEAR(pulses[0], 3.4f, 0.1f);
    EXPECT_NEAR(pulses[1] - pulses[0], 3.4f, 0.1f) << "3 s after the 0.4 s pulse ended";
    EXPECT_TRUE(granted.empty());
}

// A coins day: the reward flies from the cell to the coin counter, is granted once, the counter counts up to the
// new balance, and the gift closes when the count-up ends.
TEST_F(DailySpinFtpTest, CoinsFlyToTheCounterAndCountUpBeforeTheClose)
{
    const int32_t balance = getCoinsBalance();
    open(0, kCoinDays);
    ASSERT_NE(gift->getCoinsCounter(), nullptr);
    EXPECT_EQ(gift->getBoosterList(), nullptr);
    ASSERT_TRUE(waitForClaim());
    const Vector start = rewardPosition();
    claim();
    EXPECT_TRUE(gift->getRewardElement()->visible);
    root->update(kFrame);
    const float length = gift->getRewardElement()->getTimeline(DailySpinFtp::FallingRewardClip)->getLength();
    runUntil([] { return false; }, length * 0.45f);
    EXPECT_LT(distance(rewardPosition(), start), 1.0f) << "the first half plays in the cell";
    runUntil([] { return false; }, length * 0.4f);
    const Vector late = rewardPosition();
    EXPECT_GT(distance(late, start), 20.0f) << "then it flies";
    EXPECT_GT(late.x, start.x) << "towards the counter at the bottom right";
    EXPECT_GT(late.y, start.y);

    ASSERT_TRUE(runUntil([this] { return !granted.empty(); }));
    EXPECT_EQ(getCoinsBalance(), balance + 120);
    EXPECT_FALSE(gift->getRewardElement()->visible);
    EXPECT_NE(gift->getCoinsText()->getTarget(), nullptr) << "counting up";
    EXPECT_EQ(closes, 0) << "not before the count-up ends";
    ASSERT_TRUE(runUntil([this] { return closes == 1; }, 5.0f));
    EXPECT_EQ(gift->getCoinsText()->getString()->getUtf8String(), std::to_string(balance + 120));
    runUntil([] { return false; }, 2.0f);
    EXPECT_EQ(granted.size(), 1u);
    EXPECT_EQ(closes, 1);
}

// A booster day: taking the gift opens the power list first (the player cannot toggle it any more); the reward
// flies to its button once the list is open.
TEST_F(DailySpinFtpTest, ABoosterOpensThePowerListBeforeItFlies)
{
    const int32_t balloons = amountOf("balloons");
    open(1, kBoosterDays);
    PowerList* list = gift->getBoosterList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(gift->getCoinsCounter(), nullptr);
    ASSERT_TRUE(waitForClaim());
    gift->onButtonPressed(PowerListUtils::ID_EXPAND);
    EXPECT_EQ(list->getState(), PowerList::STATE_EXPANDING) << "the player may open it while waiting";
    ASSERT_TRUE(runUntil([list] { return list->getState() == PowerList::STATE_EXPANDED; }));
    gift->onButtonPressed(PowerListUtils::ID_EXPAND);
    ASSERT_TRUE(runUntil([list] { return list->getState() == PowerList::STATE_COLLAPSED; }));

    claim();
    EXPECT_EQ(list->getState(), PowerList::STATE_EXPANDING);
    EXPECT_FALSE(gift->getRewardElement()->visible) << "waits for the list";
    gift->onButtonPressed(PowerListUtils::ID_EXPAND);
    EXPECT_EQ(list->getState(), PowerList::STATE_EXPANDING) << "no toggling once the presentation began";
    ASSERT_TRUE(runUntil([this] { return gift->getRewardElement()->visible; }));
    EXPECT_EQ(list->getState(), PowerList::STATE_EXPANDED);

    const Vector start = rewardPosition();
    BaseElement* button = list->getButton(PowerListUtils::ID_BALLOONS);
    button->calculateDrawPosition(true);
    const Vector target {button->drawX + button->width, button->drawY + button->height / 2};
    float closest = distance(start, target);
    runUntil([&] {
        closest = std::min(closest, distance(rewardPosition(), target));
        return !granted.empty();
    });
    EXPECT_LT(closest, 0.2f * distance(start, target)) << "it reached the balloons button";
    EXPECT_EQ(amountOf("balloons"), balloons + 3);
    ASSERT_TRUE(runUntil([this] { return closes == 1; }, 2.0f));
}

// Day 5: no coin counter and no list; the chest opens, then shows its reward where it stands.
TEST_F(DailySpinFtpTest, TheChestDayOpensTheChestAndShowsTheRewardInPlace)
{
    const int32_t bombs = amountOf("bombs");
    open(4, kCoinDays);
    EXPECT_EQ(gift->getCoinsCounter(), nullptr);
    EXPECT_EQ(gift->getBoosterList(), nullptr);
    EXPECT_STREQ(gift->getCells()[4]->className(), "DSFSupportDefault");
    EXPECT_EQ(gift->getCells()[4]->getFrameDecoration(), nullptr) << "the chest has no decorations";
    EXPECT_EQ(gift->getCells()[4]->getIcon(), nullptr);
    ASSERT_TRUE(waitForClaim());
    claim();
    FlashAnimation* chest = gift->getCells()[4]->getCellAnimation().element;
    EXPECT_TRUE(playing(chest, 24)) << "the chest opens";
    EXPECT_FALSE(gift->getRewardElement()->visible);
    ASSERT_TRUE(runUntil([this] { return gift->getRewardElement()->visible; }));
    EXPECT_TRUE(playing(gift->getRewardElement(), DailySpinFtp::ChestRewardClip));
    const Vector start = rewardPosition();
    ASSERT_TRUE(runUntil([this] { return !granted.empty(); }));
    EXPECT_LT(distance(rewardPosition(), start), 0.01f) << "the chest's reward does not fly";
    EXPECT_EQ(amountOf("bombs"), bombs + 2);
    EXPECT_EQ(closes, 1);
}

// With a bonus candy skin the coins count up, then the bonus message shows; it hides itself after 5 s (or at a
// touch), its booster is granted then, and only then the gift closes.
TEST_F(DailySpinFtpTest, ABonusSkinShowsItsMessageAndTheGiftClosesAfterIt)
{
    PurchaseHelper::setState(PurchaseHelper::makeItemId("candyskin5"), PurchaseHelper::Selected, false);
    const int32_t bombs = amountOf("bombs");
    open(0, kCoinDays);
    ASSERT_NE(gift->getBoosterList(), nullptr) << "the bonus booster needs the list";
    ASSERT_TRUE(waitForClaim());
    claim();
    ASSERT_TRUE(runUntil([this] { return gift->getBonusMessage().isShowing(); }));
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].type, Rewards::Gold);
    runUntil([] { return false; }, 3.0f);
    EXPECT_EQ(gift->getCoinsText()->getTarget(), nullptr) << "the count-up has ended";
    EXPECT_EQ(closes, 0) << "the message keeps the gift open";
    EXPECT_EQ(amountOf("bombs"), bombs);
    ASSERT_TRUE(runUntil([this] { return !gift->getBonusMessage().isShowing(); }, 2.5f)) << "hidden after 5 s";
    ASSERT_TRUE(runUntil([this] { return closes == 1; }, 1.0f));
    ASSERT_EQ(granted.size(), 2u);
    EXPECT_EQ(granted[1].type, Rewards::Bomb);
    EXPECT_EQ(amountOf("bombs"), bombs + 1);
}

TEST_F(DailySpinFtpTest, ATouchHidesTheBonusMessageEarly)
{
    PurchaseHelper::setState(PurchaseHelper::makeItemId("candyskin3"), PurchaseHelper::Selected, false);
    open(1, kBoosterDays);
    ASSERT_TRUE(waitForClaim());
    claim();
    ASSERT_TRUE(runUntil([this] { return gift->getBonusMessage().isShowing(); }));
    EXPECT_TRUE(gift->onTouchDown(NX::Touch {0, 10.0f, 10.0f}));
    EXPECT_FALSE(gift->getBonusMessage().isShowing());
    ASSERT_TRUE(runUntil([this] { return closes == 1; }, 1.0f));
    ASSERT_EQ(granted.size(), 2u);
    EXPECT_EQ(granted[1].type, Rewards::Teleport);
}

// The screen probed before and after each step: the cells, the gift, the claim button and the coin counter draw.
TEST_F(DailySpinFtpTest, CellsGiftButtonAndCounterAreDrawn)
{
    open(1, kCoinDays);
    root->update(kFrame);
    const auto at = [](ResourceId quad) { return DSFSupport::screenPoint(quad, Vector {640, 960}); };
    const Vector cell = at(IMG_DAILY_SPIN_FTP_M_day_03);
    const Vector giftPoint = at(IMG_DAILY_SPIN_FTP_monster_01);
    const Vector button = at(IMG_DAILY_SPIN_FTP_M_collect_btn);
    drawFrame();
    const Pixel cellBefore = readPixel(cell.x, cell.y);
    const Pixel giftBefore = readPixel(giftPoint.x, giftPoint.y);
    const Pixel buttonBefore = readPixel(button.x, button.y);
    ASSERT_TRUE(waitForClaim());
    runUntil([] { return false; }, 0.5f);
    drawFrame();
    keepScreenshot("daily_gift_waiting");
    EXPECT_TRUE(differs(readPixel(cell.x, cell.y), cellBefore)) << "day 3's cell";
    EXPECT_TRUE(differs(readPixel(giftPoint.x, giftPoint.y), giftBefore)) << "the gift";
    EXPECT_TRUE(differs(readPixel(button.x, button.y), buttonBefore)) << "the claim button";
    BaseElement* counter = gift->getCoinsCounter();
    counter->calculateDrawPosition(true);
    const Pixel counterPixel = readPixel(counter->drawX + counter->width * 0.25f, counter->drawY + counter->height / 2);
    EXPECT_TRUE(differs(counterPixel, readPixel(320, 950)) || counterPixel.a > 0) << "the coin counter";
}

// A screen whose safe area leaves a band at the top puts the design below the screen's centre: the gift animation
// follows the screen's centre, not its place on the design.
TEST_F(DailySpinFtpTest, TheGiftAnimationFollowsTheScreensCentre)
{
    const Vector giftPoint = DSFSupport::screenPoint(IMG_DAILY_SPIN_FTP_monster_01, Vector {640, 960});
    const Vector designPlace {giftPoint.x - 320, giftPoint.y - 480};
    ScreenSizeMgr::setSafeAreaInsets(160.0f, 0.0f, 0.0f, 0.0f);
    ScreenSizeMgr::setDrawableSize(640, 960);
    ScreenSizeMgr::setSafeAreaMode(ScreenSizeMgr::SAFE_AREA_FIT);
    const ScreenSizeMgr::AnchorRect d =
        ScreenSizeMgr::getRectDifference(ScreenSizeMgr::ANCHOR_DESIGN, ScreenSizeMgr::ANCHOR_SCREEN);
    const float shift = (d.bottom - d.top) * 0.5f;
    open(1, kCoinDays);
    FlashAnimation* animation = gift->getGiftAnimation();
    const Vector placed {animation->x, animation->y};
    ScreenSizeMgr::setSafeAreaInsets(0.0f, 0.0f, 0.0f, 0.0f);
    ScreenSizeMgr::setDrawableSize(640, 960);
    ScreenSizeMgr::setSafeAreaMode(ScreenSizeMgr::SAFE_AREA_FIT);
    ASSERT_GT(std::abs(shift), 10.0f) << "the band moves the design off the screen's centre";
    EXPECT_NEAR(placed.x, designPlace.x, 0.5f);
    EXPECT_NEAR(placed.y, designPlace.y + shift, 0.5f);
    EXPECT_NEAR(animation->y, designPlace.y, 0.5f) << "back on a plain screen, back on its design place";
}

} // namespace
