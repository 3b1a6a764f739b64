/*
 * Runs the cross promotion inside the launched application, from its opening sequence to the final
 * screen and the ways of leaving it. SetUp hands the banner system a banner from an XML string and
 * turns opened links and bus events into lines of text in one list, so a test compares both
 * content and order at once. showPromo() puts the view on the active screen, and touches then go
 * through that screen instead of straight to the view. Whether the full sequence or only the final
 * screen appears depends on a stored preference, which must be set before showPromo().
 */
#include "tests/game/app/ShellApp.h"

#include "game/banners/IronfrayBannerSystem.h"
#include "game/banners/views/IronfrayCrossPromo.h"
#include "game/shell/ScreenIndex.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "nxad/AdsEvents.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/host/UrlLauncher.h"
#include "nxkit/ui/FlashAnimation.h"

#include <string>
#include <vector>

namespace {

const Pixel kFinalLayer {255, 224, 64, 255};

/// The product past its start-up screen with the promotion put on the current screen,
/// the sibling-game banner configured, links recorded and the events noted as text.
class IronfrayCrossPromoTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        launch();
        ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
        const std::string xml = "<remotedata><banner id=\"77\" type=\"no_media\" code=\"ironfray\">"
                                "<url>https://ironfray.example.test/</url></banner></remotedata>";
        // The document is held until TearDown, so the root node given to the banner system stays
        // alive for the whole test.
        document = new XMLDocument();
        document->init();
        document->parseData(
            ZData::createWithBytes(reinterpret_cast<const uint8_t*>(xml.data()), static_cast<int32_t>(xml.size())));
        IronfrayBannerSystem::instance()->cacheWithXMLNode(document->root);
        NX3::Host::setUrlOpener([this](const std::string& url) {
            events.push_back("opened " + url);
            return true;
        });
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
        NX3::EventBus& bus = *NX3::getEventBus();
        // The text reads type/location/reason, then banner id and kind in brackets: "watched 6/5/0
        // [77:1]" is type 6, location 5, reason 0 for banner 77 of kind 1.
        subscriptions.push_back(bus.subscribeVoid<Events::AdsAdWatched>([this](const Events::AdsAdWatched& e) {
            events.push_back("watched " + std::to_string(e.type) + "/" + std::to_string(e.location) + "/"
                + std::to_string(e.reason) + " [" + e.bannerId + ":" + std::to_string(e.bannerKind) + "]");
        }));
        subscriptions.push_back(bus.subscribeVoid<Events::AdsAdPressed>([this](const Events::AdsAdPressed& e) {
            events.push_back("pressed " + std::to_string(e.type) + " [" + e.bannerId + "]");
        }));
        subscriptions.push_back(
            bus.subscribeVoid<Events::IronfrayCrossPromoShown>([this](const Events::IronfrayCrossPromoShown& e) {
                events.push_back("shown " + std::to_string(e.wentToGame) + " " + std::to_string(e.firstTime));
            }));
    }

    void TearDown() override
    {
        // The handlers and the link opener capture this fixture, so they are dropped before it
        // goes away; a later event would otherwise write into a destroyed list.
        subscriptions.clear();
        NX3::Host::setUrlOpener(nullptr);
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        if (document)
            document->release();
        ShellAppTest::TearDown();
    }

    IronfrayCrossPromo* showPromo()
    {
        View* screen = root()->getChildView(root()->getActiveChildIndex());
        promo = IronfrayCrossPromo::create()->init();
        promo->setAnchorAndParentAnchor(BaseElement::CENTER);
        screen->addChild(promo);
        // The callback captures the fixture and reads its promo member when the view closes, so
        // that member must still point to the view at that moment.
        promo->show([this] {
            ++closed;
            // what the result screen does: the view goes from its parent inside the callback
            if (removeOnClose)
                promo->parent->removeChild(promo);
        });
        return promo;
    }

    /// A design point inside the element as last drawn, or (-1, -1).
    static NX::Touch pointIn(BaseElement* element)
    {
        NX::Touch touch;
        touch.x = -1;
        touch.y = -1;
        // Samples a grid with a spacing of 10 from (5, 5), row by row, and returns the first hit,
        // which lies near the element's top edge. A narrow element can slip between samples: one
        // reaching from x 96 to 104 misses both 95 and 105.
        for (float y = 5; y < 960; y += 10) {
            for (float x = 5; x < 640; x += 10) {
                if (element->containsPoint(x, y)) {
                    touch.x = x;
                    touch.y = y;
                    return touch;
                }
            }
        }
        return touch;
    }

    /// A tap through the screen the promotion lies on.
    void tap(BaseElement* element)
    {
        const NX::Touch touch = pointIn(element);
        ASSERT_GE(touch.x, 0) << "not on screen";
        promo->parent->onTouchDown(touch);
        promo->parent->onTouchUp(touch);
    }

    void moveAt(float x, float y)
    {
        NX::Touch touch;
        touch.x = x;
        touch.y = y;
        promo->parent->onTouchMove(touch);
    }

    // The condition is tested before each frame, so nothing runs if it already holds, and once
    // more at the end, so a condition met by the last allowed frame still counts.
    template <typename Done>
    bool runUntil(Done done, int limit = 900)
    {
        for (int i = 0; i < limit && !done(); ++i)
            frames(1);
        return done();
    }

    // Walks up from the element and succeeds at the first View, provided that everything on the
    // way, the View included, is visible. An element that was never attached, or was removed, runs
    // out of parents and counts as not on screen.
    static bool isOn(BaseElement* element)
    {
        for (BaseElement* at = element; at; at = at->parent) {
            if (!at->visible)
                return false;
            if (dynamic_cast<View*>(at))
                return true;
        }
        return false;
    }

    XMLDocument* document = nullptr;
    IronfrayCrossPromo* promo = nullptr;
    std::vector<std::string> events;
    std::vector<NX3::Subscription> subscriptions;
    int closed = 0;
    // While this is false the closed view stays attached, which lets a test go on asking it for
    // its state after the callback.
    bool removeOnClose = false;
};

} // namespace

TEST_F(IronfrayCrossPromoTest, TheFirstShowingPlaysItsSequenceToTheFinalScreen)
{
    SoundMgr::instance()->setMusicVolume(0.9f);
    // The volume is read back instead of being assumed to be 0.9, so the final comparison holds
    // even if the manager adjusts the value it is given.
    const float before = SoundMgr::instance()->getMusicVolume();
    showPromo();
    EXPECT_EQ(events, (std::vector<std::string> {"watched 6/5/0 [77:1]"}));
    EXPECT_FALSE(promo->getTouchArea()->hasFlag(BaseElement::FLAG_TOUCHABLE)) << "no swipe before the prompt";

    ASSERT_TRUE(runUntil([&] { return promo->getTouchArea()->hasFlag(BaseElement::FLAG_TOUCHABLE); }))
        << "timelines 6 and 7 never ended";
    // a tap without movement does nothing; the first move inside advances once
    promo->parent->onTouchDown(NX::Touch {0, 320, 480});
    promo->parent->onTouchUp(NX::Touch {0, 320, 480});
    frames(2);
    EXPECT_TRUE(promo->getTouchArea()->hasFlag(BaseElement::FLAG_TOUCHABLE));
    moveAt(330, 470);
    EXPECT_FALSE(promo->getTouchArea()->hasFlag(BaseElement::FLAG_TOUCHABLE)) << "the handler goes at once";
    // A second move arrives when the area is no longer touchable, as happens in a real swipe,
    // which is made of many moves.
    moveAt(340, 460);

    // Being visible is not enough, as the button can still be fading in; the test waits until its
    // alpha is practically full.
    ASSERT_TRUE(runUntil([&] { return isOn(promo->getFirstButton()) && promo->getFirstButton()->color.a > 0.99f; }))
        << "the first button never came";
    // One more frame draws the button where it now stands, since pointIn() relies on the position
    // last drawn.
    frames(1);
    tap(promo->getFirstButton());
    ASSERT_TRUE(runUntil([&] { return isOn(promo->getCloseButton()); })) << "the finale never ended";
    EXPECT_TRUE(isOn(promo->getSecondButton()));
    frames(40);
    EXPECT_PIXEL_NEAR(readPixel(320, 200), kFinalLayer);
    EXPECT_TRUE(promo->onKeyDown(0)) << "key 0 is swallowed";
    EXPECT_TRUE(promo->isShown());

    tap(promo->getSecondButton());
    // The order matters here: the link opens first, then the press is reported, and the closing
    // event comes last. Its "1 1" means that the player went to the game and that this was the
    // first showing.
    EXPECT_EQ(events, (std::vector<std::string> {"watched 6/5/0 [77:1]", "opened https://ironfray.example.test/",
                          "pressed 6 [77]", "shown 1 1"}));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(promo->isShown());
    EXPECT_FALSE(promo->onKeyDown(0));
    EXPECT_TRUE(IronfrayCrossPromo::wasAlreadyShown());
    EXPECT_FLOAT_EQ(SoundMgr::instance()->getMusicVolume(), before) << "the music volume is back";
}

TEST_F(IronfrayCrossPromoTest, ASecondShowingOpensOnTheFinalScreenAndCloseIsNoPress)
{
    Preferences::instance->setBooleanForKey(true, ZString::createWithCString("PREFS_CROSS_PROMO_ALREADY_SHOWN"), false);
    removeOnClose = true;
    showPromo();
    EXPECT_TRUE(isOn(promo->getCloseButton()));
    EXPECT_TRUE(isOn(promo->getSecondButton()));
    EXPECT_EQ(promo->getFirstButton()->parent, nullptr) << "the first button is never shown";
    // After these frames the close button has been drawn and can be found by its position.
    frames(30);
    // on the final screen a swipe anywhere acts as the second button, but here the close button is used
    BaseElement* screen = promo->parent;
    const NX::Touch close = pointIn(promo->getCloseButton());
    screen->onTouchDown(close);
    screen->onTouchUp(close);
    promo = nullptr;
    EXPECT_EQ(events, (std::vector<std::string> {"watched 6/5/0 [77:1]", "shown 0 0"}));
    EXPECT_EQ(closed, 1);
}

TEST_F(IronfrayCrossPromoTest, OfflineTheGoActionShowsAMessageAndStillCountsAsPressed)
{
    Preferences::instance->setBooleanForKey(true, ZString::createWithCString("PREFS_CROSS_PROMO_ALREADY_SHOWN"), false);
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    IronfrayCrossPromo* view = showPromo();
    // The watched event has already gone out from within show(), so it still carries location 5
    // and reason 0 and not the 2 and 9 set here.
    view->adLocation = 2;
    view->adReason = 9;
    frames(30);
    // A move alone, without a touch down and away from the middle of the screen, is enough to
    // trigger the go action on the final screen. The list then has no "opened" line, yet "shown 1
    // 0" still counts the player as gone to the game.
    moveAt(100, 800);
    EXPECT_EQ(events, (std::vector<std::string> {"watched 6/5/0 [77:1]", "pressed 6 [77]", "shown 1 0"}));
    EXPECT_EQ(closed, 1);
}

TEST_F(IronfrayCrossPromoTest, SoundsAreFoundByFileName)
{
    struct Row {
        const char* name;
        bool found;
    };
    const Row rows[] = {
        {"ifray_prefight.caf", true},
        {"engine_idle.caf", true},
        {"land1.caf", true},
        {"engine_start3.caf", true},
        {"boss_kill01.caf", false},
    };
    // A found sound has an index of zero or more, so zero is a valid result and a negative one
    // means that the name is unknown.
    for (const Row& row : rows)
        EXPECT_EQ(IronfrayCrossPromo::soundByFileName(row.name) >= 0, row.found) << row.name;
}
