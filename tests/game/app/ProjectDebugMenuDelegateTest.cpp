/*
 * Checks the debug menu's delegate in two settings. DelegateTest hands it a bare view tree through
 * the root-view hook, with the sample bundle opened for the button's art, and calls its colours,
 * page placement and buttons directly. DelegateInAppTest launches the program instead and takes
 * the delegate from the menu registered among the services, since the labels need the loaded big
 * font.
 */
#include "tests/game/app/ShellApp.h"

#include "game/devtools/Menu.h"
#include "game/app/ProjectDebugMenuDelegate.h"
#include "game/shell/ScreenIndex.h"
#include "game/widgets/UpdateTickProvider.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/app/SampleBundleResources.h"

namespace {

// Compares each channel within float rounding; the checks are non-fatal, so one run reports every
// channel that differs.
void expectColor(RGBAColor color, RGBAColor expected)
{
    EXPECT_FLOAT_EQ(color.r, expected.r);
    EXPECT_FLOAT_EQ(color.g, expected.g);
    EXPECT_FLOAT_EQ(color.b, expected.b);
    EXPECT_FLOAT_EQ(color.a, expected.a);
}

NX::Touch at(float x, float y)
{
    NX::Touch touch;
    touch.x = x;
    touch.y = y;
    return touch;
}

/// A plain tree of views as the application's root, without an application.
class DelegateTest : public testing::Test {
protected:
    // The hook captures the fixture and reads `root` at each call, so it must not outlive the
    // test; TearDown clears it.
    void SetUp() override
    {
        WidgetHooks::rootView = [this] { return root.get(); };
        // the buttons wear the bundle's animated face; its size needs no picture
        manager = openSampleBundle(NX_BUNDLE_DIR);
        ASSERT_NE(manager->loadResource(FL_MENU_BUTTON_LONG, true), nullptr);
    }
    void TearDown() override
    {
        WidgetHooks::rootView = nullptr;
        closeSampleBundle(manager);
        // Drained while `root` still holds the tree: the fixture's members are destroyed only
        // after TearDown returns.
        ZAutoreleasePool::drain();
    }

    ResourceMgr* manager = nullptr;

    mok2::ProjectDebugMenuDelegate delegate;
    utility::shared<View> root{View::create()};
};

} // namespace

TEST_F(DelegateTest, PagesAreLightGreyAndMostlyOpaqueBarsMidGreyAndOpaque)
{
    expectColor(delegate.backgroundColor(), RGBAColor{0.85f, 0.85f, 0.85f, 0.9f});
    expectColor(delegate.barColor(), RGBAColor{0.6f, 0.6f, 0.6f, 1.0f});
}

TEST_F(DelegateTest, APageGoesOnTopOfTheInnermostActiveViewOrOfTheRoot)
{
    // A child already in place makes index 1 prove that the page is appended, not merely that it
    // is present.
    root->addChild(BaseElement::create());
    BaseElement* first = BaseElement::create();
    delegate.present(first);
    ASSERT_EQ(root->childrenCount(), 2);
    EXPECT_EQ(root->getChild(1), first) << "nothing active: the root's last child";

    // Builds root > screen > inner with each level activated, so the delegate has to follow the
    // active views past `screen` to reach `inner`.
    View* screen = View::create();
    View* inner = View::create();
    root->addChildView(screen);
    root->activateChildView(screen);
    screen->addChildView(inner);
    screen->activateChildView(inner);
    inner->addChild(BaseElement::create());
    BaseElement* second = BaseElement::create();
    delegate.present(second);
    ASSERT_EQ(inner->childrenCount(), 2);
    EXPECT_EQ(inner->getChild(1), second) << "two levels deep: the innermost view's last child";
    EXPECT_EQ(second->parent, inner);
}

TEST_F(DelegateTest, AButtonRunsItsActionOncePerCompletedClickAndNotWhenTheTouchLeaves)
{
    int runs = 0;
    // The button never joins the tree, so the touches and the updates are handed to it directly.
    auto* button = dynamic_cast<Button*>(delegate.createButton("Run", [&runs] { ++runs; }));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->buttonId, -1);
    EXPECT_EQ(button->delegate, nullptr);
    const float x = button->width / 2.0f;
    const float y = button->height / 2.0f;

    EXPECT_TRUE(button->onTouchDown(at(x, y)));
    EXPECT_EQ(runs, 0) << "not before the touch ends";
    button->onTouchUp(at(x, y));
    EXPECT_EQ(runs, 1);

    button->update(0.5f);
    button->onTouchDown(at(x, y));
    // 400 below the centre takes the touch off the button before it is released.
    button->onTouchMove(at(x, y + 400.0f));
    button->onTouchUp(at(x, y + 400.0f));
    EXPECT_EQ(runs, 1) << "a touch that left the button runs nothing";

    // that press never clicked: the one-button-at-a-time lock opens after its two seconds
    UpdateTickProvider::tick(2.1f);
    button->update(0.5f);
    button->onTouchDown(at(x, y));
    button->onTouchUp(at(x, y));
    // The abandoned press leaves the button usable: a full click takes the count from 1 to 2.
    EXPECT_EQ(runs, 2);
}

class DelegateInAppTest : public ShellAppTest { };

TEST_F(DelegateInAppTest, TheStartUpRegistersAMenuWhoseLabelsAreBigFontTexts)
{
    launch();
    // Fatal on purpose, as the label checks below depend on that font.
    ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate)) << "the big font is loaded by then";
    const auto menu = NX3::Services::instance()->get<mok::debugmenu::Menu>();
    ASSERT_NE(menu, nullptr);
    // Casting the delegate's address gives null on another type, where casting the reference would
    // throw.
    EXPECT_NE(dynamic_cast<mok2::ProjectDebugMenuDelegate*>(&menu->getDelegate()), nullptr);
    EXPECT_NE(dynamic_cast<Text*>(menu->getDelegate().createLabel("free coins: 40")), nullptr);
    EXPECT_NE(dynamic_cast<Text*>(menu->getDelegate().createLabel("")), nullptr) << "an empty text is an empty label";
}
