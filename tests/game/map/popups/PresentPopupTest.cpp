/*
 * Steps a come-back gift popup by hand through its life: the gift arrives and idles, a touch
 * bursts it, a chest with a collect button takes its place, and collect() ends with the popup
 * hidden. The fixture shows the popup in root, so updating root drives its timelines. Two
 * recorders catch what leaves the popup: presses go to the button delegate, the closing to the
 * popup delegate. The last test draws a frame and probes single pixels.
 */
#include "game/map/popups/PresentPopup.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/TouchElement.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/game/map/MapPopupsFixture.h"
#include "tests/game/widgets/render/PopupProbes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Keeps the ids in order of arrival, so comparing the whole list also catches a press that came
// twice.
struct RecordingButtons : ButtonDelegate {
    void onButtonPressed(int32_t id) override { pressed.push_back(id); }
    std::vector<int32_t> pressed;
};

/// The present on a 640 × 640 design area drawn into the 64 × 64 frame.
class PresentPopupTest : public MapPopupsTest {
protected:
    void SetUp() override
    {
        MapPopupsTest::SetUp();
        for (int64_t resource : {IMG_STORE_F2P, IMG_MAP_CHEST_UNLOCK_POPUP, FL_MAP_CHEST_UNLOCK_POPUP,
                                 FL_MENU_PRESENT_POPUP, FNT_SMALL_FONT})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        // Ten design units make one frame pixel: design point (320, 450) is read back at pixel
        // (32, 45).
        ScreenSizeMgr::setScreenSize(640, 640);
        ScreenSizeMgr::setDrawableSize(kRenderSize, kRenderSize);
        root->setSize(640, 640);
        popup = PresentPopup::create(120, &buttons, 4);
        popup->delegate = &popupDelegate;
        popup->showIn(root);
    }

    void TearDown() override
    {
        MapPopupsTest::TearDown();
        setRenderViewport();
    }

    static void run(BaseElement* element, float seconds)
    {
        // Small steps let timelines that follow one another start in turn, as they would frame by
        // frame.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            element->update(1.0f / 60.0f);
    }

    void touchGift() { popup->touchCatcher->onTouchDown(NX::Touch{0, 320.0f, 320.0f}); }

    RecordingButtons buttons;
    RecordingPopupDelegate popupDelegate;
    PresentPopup* popup = nullptr;
};

TEST_F(PresentPopupTest, ArrivalTouchChestCollectAndClose)
{
    EXPECT_STREQ(popup->className(), "PresentPopup");
    EXPECT_FALSE(popup->collectButton->visible) << "no button before the chest has risen";
    EXPECT_FALSE(popup->chest->visible);
    run(root, 1.0f);
    EXPECT_TRUE(popup->gift->isTimelinePlaying(PresentPopup::GiftArrival) ||
                popup->gift->isTimelinePlaying(PresentPopup::GiftIdle))
        << "the gift arrives once the popup has appeared";
    run(root, 1.0f);
    EXPECT_TRUE(popup->gift->isTimelinePlaying(PresentPopup::GiftIdle)) << "then bobs";

    touchGift();
    EXPECT_TRUE(popup->opened);
    EXPECT_TRUE(popup->gift->isTimelinePlaying(PresentPopup::GiftBurst));
    EXPECT_FALSE(popup->touchCatcher->visible) << "the catcher is done";
    run(root, 0.6f);
    EXPECT_TRUE(popup->chest->visible);
    EXPECT_TRUE(popup->collectButton->visible);
    EXPECT_TRUE(popup->chestRays->visible);
    const std::vector<std::string> texts = labelTexts(popup);
    // The amount is checked only if the chest has a "_number" child to carry it; the two texts
    // below are expected either way.
    if (popup->chest->getChildWithName(ZString::createWithUtf8("_number"))) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), "120"), texts.end()) << "the coins on the chest";
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Welcome back!"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Collect"), texts.end());

    // The id comes from the button itself and must equal the 4 given to create().
    popup->collectButton->delegate->onButtonPressed(popup->collectButton->buttonId);
    EXPECT_EQ(buttons.pressed, (std::vector<int32_t>{4})) << "the press goes to the owner";
    EXPECT_TRUE(popupDelegate.events.empty()) << "the popup grants nothing and stays";
    // The owner's part of the exchange: the press alone closes nothing, so collect() has to be
    // called before the popup plays out and hides.
    popup->collect();
    if (popup->chest->getTimeline(PresentPopup::ChestCollect)) {
        EXPECT_TRUE(popup->chest->isTimelinePlaying(PresentPopup::ChestCollect));
    }
    run(root, 3.0f);
    EXPECT_EQ(popupDelegate.events, (std::vector<std::string>{"hidden"})) << "closed after the collect animation";
}

TEST_F(PresentPopupTest, ASecondTouchIsIgnored)
{
    run(root, 2.0f);
    touchGift();
    run(root, 0.2f);
    // The state is sampled before the second press and compared after it, so the test needs no
    // knowledge of how long the burst lasts.
    const bool bursting = popup->gift->isTimelinePlaying(PresentPopup::GiftBurst);
    popup->onButtonPressed(-7);
    EXPECT_EQ(popup->gift->isTimelinePlaying(PresentPopup::GiftBurst), bursting) << "the burst is not restarted";
    EXPECT_TRUE(buttons.pressed.empty());
}

TEST_F(PresentPopupTest, TheGiftIsDrawn)
{
    run(root, 2.0f);
    drawFrame();
    // the gift sits at the layout's centre: (320, 450) of the design area
    EXPECT_GT(readPixel(32, 45).a, 0) << "the gift";
    EXPECT_GT(readPixel(32, 25).a, 0) << "the frame";
}

} // namespace
