/*
 * Checks that two thank-you popups stack over the root view, take touches and the key, and remove
 * themselves when their animation ends. Frames are run by hand, first to just past the burst and
 * then well past the end.
 */
#include "game/store/screen/ThanksPopup.h"
#include "nxkit/ui/PopupDelegate.h"
#include "nxkit/ui/Touch.h"
#include "tests/game/store/screen/StoreScreensFixture.h"

namespace {

struct Told : PopupDelegate {
    void popupDismissed(Popup*) override { ++dismissed; }
    void popupCustomButtonPressed(Popup*, int32_t) override {}
    int32_t dismissed = 0;
};

int32_t shownOver(View* screen)
{
    int32_t count = 0;
    for (int32_t i = 0; i < screen->childrenCount(); ++i) {
        if (dynamic_cast<ThanksPopup*>(screen->getChild(i)))
            ++count;
    }
    return count;
}

} // namespace

TEST_F(StoreScreensTest, ThankYousSwallowEveryInputAndRemoveThemselvesWhenTheirAnimationEnds)
{
    Told told;
    ThanksPopup* first = ThanksPopup::sayThanks(&told);
    // This one lies on top and has no delegate, so the single dismissal counted at the end can
    // only come from the first.
    ThanksPopup::sayThanks(nullptr);
    ASSERT_EQ(shownOver(view), 2) << "stacked over the active screen";
    NX::Touch touch;
    touch.x = 320;
    touch.y = 480;
    EXPECT_TRUE(view->onTouchDown(touch)) << "taken by the top popup";
    EXPECT_TRUE(first->onTouchUp(touch));
    EXPECT_TRUE(first->onKeyDown(0)) << "the back key is consumed";
    EXPECT_EQ(shownOver(view), 2) << "and does nothing";

    run(ThanksPopup::kBurstTime + 0.05f);
    EXPECT_GT(first->getParticles()->particleCount, 0) << "the burst";
    run(2.0f);
    EXPECT_EQ(shownOver(view), 0) << "both gone, with and without a delegate";
    EXPECT_EQ(told.dismissed, 1);
}
