/*
 * Drives the candy skin button with simulated touches and checks both what it shows and what
 * PurchaseHelper stores. The skins' purchase states are set before the changer is built. A tap
 * either selects the next owned skin and starts a short pop, during which further taps are
 * ignored, or calls the delegate when there is no other skin to wear.
 */
#include "game/shell/PurchaseHelper.h"
#include "game/menus/CandyChanger.h"
#include "nxkit/core/ZString.h"
#include "tests/game/menus/MenuFixture.h"

#include <string>

namespace {

struct StoreAsker : CandyChangerDelegate {
    void onCandyChangerPressed() override { ++asked; }
    int asked = 0;
};

class CandyChangerTest : public MenuTest {
protected:
    static ZString* skin(const char* name) { return PurchaseHelper::makeItemId(name); }

    /// Owns exactly the skins, the last one selected.
    void own(std::initializer_list<const char*> owned, const char* selected)
    {
        // Every skin is cleared first, so states left from before cannot add a skin to the walk.
        // The selected one is written last, so it wins even if the list names it too.
        for (ZString* id : PurchaseHelper::getCandySkinIds())
            PurchaseHelper::setState(id, PurchaseHelper::NotOwned, false);
        for (const char* name : owned)
            PurchaseHelper::setState(skin(name), PurchaseHelper::Owned, false);
        PurchaseHelper::setState(skin(selected), PurchaseHelper::Selected, false);
    }

    CandyChanger* make()
    {
        CandyChanger* changer = CandyChanger::create(&asker);
        // Top-left anchors put the changer's corner at (200, 200), so the tests' taps at (220,
        // 220) land inside it.
        changer->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
        changer->setPosition(200.0f, 200.0f);
        root->addChild(changer);
        drawFrame();
        return changer;
    }

    static std::string shown(CandyChanger* changer)
    {
        // Cuts the full id down to the short name after its last dot. With no dot, rfind gives
        // npos and adding 1 wraps to 0, so the whole id is returned.
        const std::string id = changer->getCurrentSkin()->getUtf8String();
        return id.substr(id.rfind('.') + 1);
    }

    StoreAsker asker;
};

} // namespace

TEST_F(CandyChangerTest, TapsWalkTheOwnedSkinsInListOrderWrapping)
{
    own({"candyskin1", "candyskin9"}, "candyskin3");
    CandyChanger* changer = make();
    EXPECT_EQ(shown(changer), "candyskin3");
    // The walk goes forward from candyskin3 to 9, wraps to 1 and comes back to 3.
    for (const char* expected : {"candyskin9", "candyskin1", "candyskin3"}) {
        tap(220.0f, 220.0f);
        EXPECT_EQ(shown(changer), expected);
        EXPECT_EQ(PurchaseHelper::getAmount(skin(expected)), PurchaseHelper::Selected);
        EXPECT_TRUE(changer->isBusy());
        // The pop is over within 0.45 s; without this wait the next tap would be ignored.
        advance(0.45f);
        EXPECT_FALSE(changer->isBusy());
    }
    EXPECT_EQ(asker.asked, 0);
}

TEST_F(CandyChangerTest, ATapDuringThePopIsIgnored)
{
    own({"candyskin1", "candyskin9"}, "candyskin3");
    CandyChanger* changer = make();
    tap(220.0f, 220.0f);
    // 0.2 s is still within the pop, so the second tap must not move on to candyskin1, which stays
    // merely owned.
    advance(0.2f);
    tap(220.0f, 220.0f);
    EXPECT_EQ(shown(changer), "candyskin9");
    EXPECT_EQ(PurchaseHelper::getAmount(skin("candyskin1")), PurchaseHelper::Owned);
}

TEST_F(CandyChangerTest, OwningOnlyTheWornSkinAsksForTheStore)
{
    own({}, "candyskin3");
    CandyChanger* changer = make();
    tap(220.0f, 220.0f);
    EXPECT_EQ(asker.asked, 1);
    EXPECT_EQ(shown(changer), "candyskin3");
    EXPECT_FALSE(changer->isBusy());
    // a release outside after a press inside does nothing
    root->onTouchDown(touchAt(220.0f, 220.0f));
    root->onTouchUp(touchAt(600.0f, 900.0f));
    EXPECT_EQ(asker.asked, 1);
}

TEST_F(CandyChangerTest, ASelectionMadeElsewhereShowsAtOnce)
{
    own({"candyskin5"}, "candyskin1");
    CandyChanger* changer = make();
    PurchaseHelper::setState(skin("candyskin5"), PurchaseHelper::Selected, false);
    EXPECT_EQ(shown(changer), "candyskin5");
    EXPECT_EQ(CandyChanger::skinPicture(skin("candyskin5")), IMG_MAIN_MENU_BUTTONS_mok2_candy_4);
    EXPECT_EQ(CandyChanger::skinPicture(skin("candyskin6")), ResourceId()) << "not in the table";
}

// The fault: with no skin worn the first one is shown, and the search for the next owned skin skipped that very
// skin, so owning only it asked for the store instead of wearing it.
TEST_F(CandyChangerTest, WithNoSkinWornATapFindsAnOwnedSkinFromTheFirstOnward)
{
    // Leaves no skin selected, the state in which the changer falls back to the first of the list.
    for (ZString* id : PurchaseHelper::getCandySkinIds())
        PurchaseHelper::setState(id, PurchaseHelper::NotOwned, false);
    const std::string first = PurchaseHelper::getCandySkinIds().front()->getUtf8String();
    PurchaseHelper::setState(PurchaseHelper::getCandySkinIds().front(), PurchaseHelper::Owned, false);
    CandyChanger* changer = make();
    EXPECT_EQ(changer->getCurrentSkin()->getUtf8String(), first) << "the first skin stands in";
    tap(220.0f, 220.0f);
    EXPECT_EQ(asker.asked, 0);
    EXPECT_EQ(PurchaseHelper::getAmount(PurchaseHelper::getCandySkinIds().front()), PurchaseHelper::Selected);
}
