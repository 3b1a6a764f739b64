/*
 * Tests a pack's box: the lock, star price and unlock button it gets from the stored pack status,
 * how its opening and bounce play, and which button ids reach its delegate. Each test builds its
 * boxes through the fixture, which stores the status before the box is initialised, and then reads
 * the box's parts or the delegate's events.
 */
#include "game/menus/PackSelectElement.h"
#include "game/shell/GameProgress.h"
#include "nxkit/ui/FlashAnimation.h"
#include "tests/game/menus/MenuPopupsFixture.h"
#include "tests/game/widgets/render/PopupProbes.h"

namespace {

struct RecordingPackDelegate : PackSelectElementDelegate {
    void onPackSelected(PackSelectElement* box) { events.push_back("selected " + std::to_string(box->getPack())); }
    void onPackUnlockRequested(PackSelectElement* box)
    {
        events.push_back("unlock " + std::to_string(box->getPack()));
    }
    // Both kinds of event share one list, so a comparison checks their order too.
    std::vector<std::string> events;
};

class PackSelectElementTest : public MenuPopupsTest {
protected:
    PackSelectElement* box(int32_t pack, int32_t status)
    {
        // Pack 0 has no status stored, so the status in its table row has no effect.
        if (pack > 0)
            setPackStatus(pack, status);
        PackSelectElement* element = PackSelectElement::alloc();
        // The caller does not own the box; a test that runs frames with it gives it a parent
        // first.
        element->autorelease();
        EXPECT_EQ(element->initWith(&delegate, pack), element);
        return element;
    }

    RecordingPackDelegate delegate;
};

// The lock by status: locked packs show the stars they need; only a pack still closed (0) that can be bought
// gets the unlock button; pack 0 is never locked. This build has no files for the edition's art: plain stand-ins.
TEST_F(PackSelectElementTest, TheLockFollowsThePacksStatus)
{
    struct Row {
        const char* name;
        int32_t pack;
        int32_t status;
        bool locked;
        bool unlockButton;
        std::string stars;
    };
    const Row rows[] = {
        {"pack 0", 0, 2, false, false, ""},
        {"pack 3 closed", 3, 0, true, true, "130"},
        {"pack 3 opened, not shown yet", 3, 1, true, false, "130"},
        {"pack 3 open", 3, 2, false, false, ""},
        {"pack 6 closed", 6, 0, true, true, "345"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PackSelectElement* element = box(row.pack, row.status);
        EXPECT_EQ(element->isLocked(), row.locked);
        EXPECT_EQ(element->getLockOverlay() != nullptr, row.locked);
        EXPECT_EQ(element->getUnlockFrame() != nullptr, row.unlockButton);
        if (row.locked) {
            const std::vector<std::string> texts = labelTexts(element->getLockOverlay());
            // Stops the test before the index below could read an empty list.
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], row.stars);
        }
    }
    // Pack numbers on either side of the priced ones cost 0.
    EXPECT_EQ(PackSelectElement::starPrice(-1), 0);
    EXPECT_EQ(PackSelectElement::starPrice(7), 0);
}

TEST_F(PackSelectElementTest, TheOpeningPlaysOnceAndAnOpenBoxHasNoButton)
{
    // Status 1 still builds a locked box, so the first call has a lock to open and the second must
    // change nothing.
    PackSelectElement* opened = box(2, 1);
    opened->playUnlock();
    EXPECT_FALSE(opened->isLocked());
    opened->playUnlock();
    EXPECT_FALSE(opened->isLocked());

    PackSelectElement* closed = box(2, 0);
    // The frame exists from the start and is shown or hidden through its alpha alone.
    FlashAnimation* frame = closed->getUnlockFrame();
    EXPECT_EQ(frame->color.a, 0.0f) << "hidden until its page shows it";
    closed->setUnlockButtonVisible(true);
    EXPECT_EQ(frame->color.a, 1.0f);
    closed->setUnlockButtonVisible(false);
    EXPECT_EQ(frame->color.a, 0.0f);
    closed->playUnlock();
    closed->setUnlockButtonVisible(true);
    EXPECT_EQ(frame->color.a, 0.0f) << "open now: the button stays hidden";
}

TEST_F(PackSelectElementTest, TapsGoToTheDelegateAndTheBoxBounces)
{
    PackSelectElement* element = box(4, 0);
    element->onButtonPressed(PackSelectElement::Box);
    element->onButtonPressed(PackSelectElement::Unlock);
    // An id that is neither button must add no event.
    element->onButtonPressed(7);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"selected 4", "unlock 4"}));
    element->bounce();
    EXPECT_TRUE(element->getBox()->isTimelinePlaying(0));
    // The box joins the view so that the frames run below advance its bounce, which must end at
    // full scale.
    view->addChild(element);
    run(0.7f);
    EXPECT_FALSE(element->getBox()->isTimelinePlaying(0));
    EXPECT_FLOAT_EQ(element->getBox()->scaleX, 1.0f);
}

} // namespace
