/*
 * Checks the gift popup and the power-up announcement by calling them directly and stepping time,
 * with no drawing or pixel reads. The delegate's callbacks go into one list of strings, so a
 * single comparison covers both which callbacks came and in what order. The popup tests follow the
 * gift's own timelines next to the popup's, since opening and closing chain the two. Time moves
 * only when the root is updated, in steps of 1/60 s.
 */
#include "game/level/hud/PowerGiftPopup.h"
#include "game/level/hud/PowerupPopup.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/PopupDelegate.h"
#include "tests/game/level/hud/HudFixture.h"

#include <string>
#include <vector>

namespace {

struct RecordingPopupDelegate : PopupDelegate {
    void popupDismissed(Popup*) override { events.push_back("hidden"); }
    void popupCloseButtonPressed(Popup*) override { events.push_back("closing"); }
    void popupCustomButtonPressed(Popup*, int32_t id) override { events.push_back("button " + std::to_string(id)); }
    std::vector<std::string> events;
};

class GiftPopupsTest : public HudTest {
protected:
    RecordingPopupDelegate delegate;
};

TEST_F(GiftPopupsTest, OnlyTheFourPowerUpsMakeAGift)
{
    // 1 and 6 are the nearest kinds on either side of the accepted range 2 to 5; 0 and -3 lie
    // further out.
    for (int32_t kind : {0, 1, 6, -3})
        EXPECT_EQ(PowerGiftPopup::create(kind), nullptr) << kind;
    const ResourceId icons[] = {IMG_STORE_F2P_balloon, IMG_STORE_F2P_hints, IMG_STORE_F2P_teleport,
                                IMG_STORE_F2P_bomb};
    for (int32_t kind = 2; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        PowerGiftPopup* popup = PowerGiftPopup::create(kind);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getKind(), kind);
        EXPECT_STREQ(popup->className(), "PowerGiftPopup");
        BaseElement* cargo = popup->getGiftAnimation()->getChildWithName(ZString::createWithUtf8("_cargo_1"));
        ASSERT_NE(cargo, nullptr);
        ASSERT_EQ(cargo->childrenCount(), 1);
        // The table starts at kind 2, so kind 2 reads index 0, the balloon, and kind 5 reads index
        // 3, the bomb.
        EXPECT_EQ(cargo->getChild(0)->getResourceId().value, icons[kind - 2].value);
        EXPECT_FLOAT_EQ(popup->height, 360.0f);
    }
}

TEST_F(GiftPopupsTest, TheGiftOpensAfterTheShowAndClosesBeforeTheHide)
{
    PowerGiftPopup* popup = PowerGiftPopup::create(3);
    ASSERT_NE(popup, nullptr);
    popup->delegate = &delegate;
    popup->showIn(root);
    popup->onButtonPressed(0);
    EXPECT_FALSE(popup->isClosing()) << "a close while the popup appears is ignored";
    // At most 120 updates, two seconds, so a show that never ends fails the check below instead of
    // hanging the test. Leaving the loop on the frame the show ends catches the gift's timeline 2
    // while it is still playing.
    int32_t frames = 0;
    while (popup->isTimelinePlaying(popup->showTimelineIndex) && frames++ < 120)
        root->update(1.0f / 60.0f);
    EXPECT_TRUE(popup->getGiftAnimation()->isTimelinePlaying(2)) << "the gift opens as the show ends";
    EXPECT_FALSE(popup->isClosing());

    popup->onButtonPressed(PowerGiftPopup::kConfirmButtonId);
    EXPECT_EQ(delegate.events, std::vector<std::string>{"button 1"});
    advance(1.0f);
    EXPECT_FALSE(popup->isClosing()) << "the confirm button leaves the popup open";
    EXPECT_FALSE(popup->markedForRemoval);

    popup->onButtonPressed(0);
    EXPECT_TRUE(popup->isClosing());
    EXPECT_TRUE(popup->getGiftAnimation()->isTimelinePlaying(1));
    EXPECT_EQ(delegate.events.size(), 1u) << "nothing until the gift has closed";
    // Two seconds cover the gift's closing timeline and then the popup's own hide, so both
    // remaining events are in.
    advance(2.0f);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"button 1", "closing", "hidden"}));
    EXPECT_TRUE(popup->markedForRemoval);
    EXPECT_EQ(popup->delegate, nullptr);
}

TEST_F(GiftPopupsTest, TheAnnouncementPlaysItsKindsTimelineAndGoes)
{
    // Indexed by kind: kind 2 plays timeline 0 and kind 4 plays timeline 2. The -1 at kinds 0 and
    // 6 means that no timeline belongs to them.
    const int32_t kTimelines[] = {-1, 1, 0, 2, 5, 4, -1};
    for (int32_t kind = 0; kind <= 6; ++kind)
        EXPECT_EQ(PowerupPopup::timelineOfKind(kind), kTimelines[kind]) << kind;

    PowerupPopup* balloons = PowerupPopup::alloc()->initWith(2);
    balloons->autorelease();
    balloons->delegate = &delegate;
    root->addChild(balloons);
    EXPECT_TRUE(balloons->getAnimation()->isTimelinePlaying(0));
    advance(1.0f);
    EXPECT_EQ(delegate.events, std::vector<std::string>{"hidden"});
    EXPECT_TRUE(balloons->markedForRemoval);

    PowerupPopup* unknown = PowerupPopup::alloc()->initWith(7);
    unknown->autorelease();
    root->addChild(unknown);
    // Twice the time in which the balloons' announcement had already gone.
    advance(2.0f);
    EXPECT_FALSE(unknown->markedForRemoval) << "no timeline ends: it stays until its owner removes it";
}

} // namespace
