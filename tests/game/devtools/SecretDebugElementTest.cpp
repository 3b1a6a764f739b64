#include "game/devtools/upper/SecretDebugElement.h"

#include "nxkit/ui/Button.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "nxkit/ui/VBox.h"
#include "tests/app/SampleBundleResources.h"
#include "tests/game/devtools/MenuStage.h"

#include <gtest/gtest.h>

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
        closeSampleBundle(manager);
        MenuScreenTest::TearDown();
    }

    ResourceMgr* manager = nullptr;
};

NX::Touch tapAt(float x, float y)
{
    NX::Touch touch;
    touch.x = x;
    touch.y = y;
    return touch;
}

} // namespace

TEST_F(SecretDebugElementTest, TheScreenDarkensUnderAColumnOfPanelAndThreeButtons)
{
    ScreenSizeMgr::fullHeight = 1136.0f; // a taller screen than the design
    SecretDebugElement* element = SecretDebugElement::create();
    EXPECT_FLOAT_EQ(element->width, 640.0f);
    EXPECT_FLOAT_EQ(element->height, 1136.0f);
    ASSERT_EQ(element->childrenCount(), 1);
    auto* backdrop = dynamic_cast<RectangleElement*>(element->getChild(0));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FLOAT_EQ(backdrop->rectColor.a, 0.66f);
    EXPECT_FALSE(backdrop->passColorToChildren);

    auto* scroller = dynamic_cast<ScrollableContainer*>(backdrop->getChild(0));
    ASSERT_NE(scroller, nullptr);
    ASSERT_EQ(scroller->childrenCount(), 2) << "the closing area, then the column";
    auto* column = dynamic_cast<VBox*>(scroller->getChild(1));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->childrenCount(), 4) << "the panel and three buttons";
    auto* closer = dynamic_cast<Button*>(scroller->getChild(0));
    ASSERT_NE(closer, nullptr);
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
    closer->onTouchDown(tapAt(10.0f, 10.0f));
    closer->onTouchUp(tapAt(10.0f, 10.0f));
    EXPECT_TRUE(element->markedForRemoval);
}
