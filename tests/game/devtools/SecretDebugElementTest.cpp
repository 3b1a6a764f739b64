/*
 * Checks the debug overlay in two ways: as a tree of elements that is measured, closed and
 * centred, and as a launcher of interstitial ads. The tree tests build the element and walk down
 * from the backdrop through the scroller to the column. The launch test scripts the display ad
 * client, clicks the column's buttons, lets the client answer through serve() and compares the
 * lines logged under an empty tag. A launcher needs two clicks with an answer between them, since
 * the first one just loads.
 */
#include "game/devtools/sections/SecretDebugElement.h"

#include "game/ads/SharedAds.h"
#include "game/shell/BuildTable.h"
#include "game/shell/PlayerSettings.h"
#include "nxad/AdSettings.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/app/Application.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/host/DisplayAdClient.h"

#include "nxkit/ui/Button.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "nxkit/ui/VBox.h"
#include "tests/app/SampleBundleResources.h"
#include "tests/game/devtools/MenuStage.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class SecretDebugElementTest : public MenuScreenTest {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        manager = openSampleBundle(NX_BUNDLE_DIR);
    }
    void TearDown() override
    {
        // Closed in reverse order of SetUp(), before the base fixture takes its own part down.
        closeSampleBundle(manager);
        MenuScreenTest::TearDown();
    }

    ResourceMgr* manager = nullptr;
};

} // namespace

TEST_F(SecretDebugElementTest, TheScreenDarkensUnderAColumnOfPanelAndThreeButtons)
{
    // Set before create(), as the element takes its height from it; the width stays at 640.
    ScreenSizeMgr::fullHeight = 1136.0f; // a taller screen than the design
    SecretDebugElement* element = SecretDebugElement::create();
    EXPECT_FLOAT_EQ(element->width, 640.0f);
    EXPECT_FLOAT_EQ(element->height, 1136.0f);
    ASSERT_EQ(element->childrenCount(), 1);
    auto* backdrop = dynamic_cast<RectangleElement*>(element->getChild(0));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FLOAT_EQ(backdrop->rectColor.a, 0.66f);
    // Keeps the dark, two-thirds opaque colour of the backdrop from spreading to the panel and the
    // buttons.
    EXPECT_FALSE(backdrop->passColorToChildren);

    auto* scroller = dynamic_cast<ScrollableContainer*>(backdrop->getChild(0));
    ASSERT_NE(scroller, nullptr);
    ASSERT_EQ(scroller->childrenCount(), 2) << "the closing area, then the column";
    auto* column = dynamic_cast<VBox*>(scroller->getChild(1));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->childrenCount(), 4) << "the panel and three buttons";
    auto* closer = dynamic_cast<Button*>(scroller->getChild(0));
    ASSERT_NE(closer, nullptr);
    // The area is as high as the larger of the two: with a column taller than 1136 it reaches
    // along the whole scrolled length, otherwise it fills the screen.
    EXPECT_FLOAT_EQ(closer->height, std::max(1136.0f, column->height)) << "the closing area covers the screen";
}

TEST_F(SecretDebugElementTest, ATapOutsideTheButtonsClosesIt)
{
    utility::shared<BaseElement> screen{BaseElement::create()};
    SecretDebugElement* element = SecretDebugElement::create();
    screen->addChild(element);
    BaseElement* scroller = element->getChild(0)->getChild(0);
    auto* closer = dynamic_cast<Button*>(scroller->getChild(0));
    ASSERT_NE(closer, nullptr);
    closer->onTouchDown(touchAt(10.0f, 10.0f));
    // Down and up at the same point make one tap. The element is then marked and not yet
    // destroyed, so it can still be read below.
    closer->onTouchUp(touchAt(10.0f, 10.0f));
    EXPECT_TRUE(element->markedForRemoval);
}

namespace {

// The same strings go into the build table and into the client's scripts. They have to match,
// because a script applies to the unit it was set for.
const char kLaunchVideoUnit[] = "/42/mok2_ios_smt_video";
const char kLaunchStaticUnit[] = "/42/mok2_ios_smt_interstitial";

/// The ad server's two interstitial units answered by the scripted client, for a player whose
/// age is stored; the launch lines (empty tag) recorded.
class SecretDebugLaunchTest : public ShellPreferencesTest, private NX3::ILogMessagesObserver {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        // the systems read the build table on first use: an earlier test may have made them
        SharedAds::reset();
        // The event bus and the ad settings are registered before the test first asks for the
        // interstitial systems.
        const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
        NX3::registerEventBus(services);
        nxad::registerAdSettings(services);
        // Both neighbouring slots get the same unit, so whichever of the two is read, the request
        // reaches the scripted unit.
        buildTable[BT_PHONE_VIDEO_UNIT] = kLaunchVideoUnit;
        buildTable[BT_PHONE_VIDEO_UNIT + 1] = kLaunchVideoUnit;
        buildTable[BT_PHONE_INTERSTITIAL_UNIT] = kLaunchStaticUnit;
        buildTable[BT_PHONE_INTERSTITIAL_UNIT + 1] = kLaunchStaticUnit;
        DisplayAdUnitScript fill;
        fill.kind = DisplayAdUnitScript::Fill;
        DisplayAdClient::instance().setUnitScript(kLaunchVideoUnit, fill);
        DisplayAdClient::instance().setUnitScript(kLaunchStaticUnit, fill);
        setUserAge(30);
        manager = openSampleBundle(NX_BUNDLE_DIR);
        NX3::Log::instance().addObserver(this);
    }
    void TearDown() override
    {
        NX3::Log::instance().removeObserver(this);
        closeSampleBundle(manager);
        // Drops the services registered in SetUp(), so the next test starts by registering its
        // own.
        NX3::Services::instance()->releaseAll();
        // the systems it filled stay ready for the next test otherwise
        SharedAds::reset();
        // The client is shared by the whole process, so its scripts would otherwise answer
        // requests in later tests.
        DisplayAdClient::instance().forgetScripts();
        ShellPreferencesTest::TearDown();
    }
    void onMessage(NX3::LogLevel, const std::string& tag, const std::string& message) override
    {
        if (tag.empty())
            lines.push_back(message);
    }

    /// The element's caption buttons under the panel, in column order.
    static std::vector<Button*> launchButtons(SecretDebugElement* element)
    {
        // From the element down: the backdrop, the scroller, then the column, which is the
        // scroller's second child after the closing area.
        BaseElement* column = element->getChild(0)->getChild(0)->getChild(1);
        std::vector<Button*> buttons;
        // Starts at 1 to pass over the panel. A child that isn't a Button goes in as null, which
        // keeps the positions right and makes click() fail on it.
        for (int32_t i = 1; i < column->childrenCount(); ++i)
            buttons.push_back(dynamic_cast<Button*>(column->getChild(i)));
        return buttons;
    }
    // Calls the handlers directly, without touches, so the button's position and the scroller play
    // no part.
    static void click(Button* button)
    {
        ASSERT_NE(button, nullptr);
        for (const Button::ClickHandler& handler : button->clickHandlers)
            (*handler)(button);
    }
    // The scripted client moves on in update(), so nothing is answered until this runs. Three
    // rounds leave room for an answer that takes more than one.
    static void serve()
    {
        for (int frame = 0; frame < 3; ++frame)
            DisplayAdClient::instance().update();
    }

    NX::Application application;
    ResourceMgr* manager = nullptr;
    std::vector<std::string> lines;
};

} // namespace

TEST_F(SecretDebugLaunchTest, AFirstTapOnlyLoadsASecondShowsWithTheDebugPayloadLogged)
{
    SecretDebugElement* element = SecretDebugElement::create();
    const std::vector<Button*> buttons = launchButtons(element);
    ASSERT_EQ(buttons.size(), 3u) << "two launchers and the crash button";
    const std::shared_ptr<nxad::InterstitialSystem> video = SharedAds::videoInterstitialSystem();
    const std::shared_ptr<nxad::InterstitialSystem> still = SharedAds::staticInterstitialSystem();
    // The test depends on this start: with an ad ready, the first click would show it instead of
    // loading.
    ASSERT_FALSE(video->isReady());
    ASSERT_FALSE(still->isReady());

    click(buttons[0]);
    click(buttons[1]);
    EXPECT_TRUE(lines.empty()) << "nothing ready: a load, nothing shown or logged";
    serve();
    EXPECT_TRUE(video->isReady());
    EXPECT_TRUE(still->isReady());

    // The same button as before, now with an ad loaded. One serve() lets the ad come up,
    // closePresented() ends it as a tapped one, and the second serve() delivers what follows from
    // that.
    click(buttons[0]);
    serve();
    DisplayAdClient::instance().closePresented(true);
    serve();
    ASSERT_FALSE(lines.empty());
    // The press is looked up anywhere in the list, while the announcement must come first and the
    // completed showing last.
    EXPECT_EQ(lines.front(), "WillBeShown: payload='debug'");
    EXPECT_EQ(lines.back(), "Shown: payload='debug'");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Pressed: payload='debug'"), lines.end())
        << "a tapped ad reports its press";
    // Holds as soon as one system has used up its ad; it does not say which of the two the first
    // button launched.
    EXPECT_FALSE(video->isReady() && still->isReady()) << "one of the two was shown";
}
TEST_F(SecretDebugElementTest, TheColumnStandsInTheMiddleOfTheScreen)
{
    utility::shared<BaseElement> screen{BaseElement::create()};
    screen->setSize(640.0f, 960.0f);
    SecretDebugElement* element = SecretDebugElement::create();
    element->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    screen->addChild(element);
    screen->update(1.0f / 60.0f);
    // The drawn position is worked out while drawing, so drawX and drawY are read after an update
    // and a draw.
    screen->draw();
    BaseElement* column = element->getChild(0)->getChild(0)->getChild(1);
    // it once hung centred on the scroller's top-left corner, half off the screen
    EXPECT_FLOAT_EQ(column->drawX, 0.0f);
    // Half of the free height lies above the column: one 600 high would start at 180. The
    // tolerance allows for rounding to half a unit.
    EXPECT_NEAR(column->drawY, (960.0f - column->height) / 2.0f, 0.5f);
    // The scroller itself starts at the top edge, so the offset above is the column's own.
    EXPECT_FLOAT_EQ(column->parent->drawY, 0.0f);
}
