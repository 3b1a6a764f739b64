#include "nxkit/ui/BaseElement.h"

#include "UiTestSupport.h"

#include <string>
#include <vector>

namespace {


/// Counts its own deallocation and its updates.
class CountedElement : public BaseElement {
public:
    static CountedElement* create(int* deaths)
    {
        CountedElement* e = new CountedElement();
        e->init();
        e->deaths = deaths;
        e->autorelease();
        return e;
    }
    void update(float delta) override
    {
        ++updates;
        BaseElement::update(delta);
    }
    void dealloc() override
    {
        ++*deaths;
        BaseElement::dealloc();
    }

    int* deaths = nullptr;
    int updates = 0;
};

/// The count lives in the fixture: the pool drains in TearDown, after a test's own locals are gone.
class BaseElementUpdateTest : public UiTest {
protected:
    int deaths = 0;
};

TEST_F(BaseElementUpdateTest, RepeatingCallbacksDoNotCatchUpAndOneShotsGoAway)
{
    BaseElement* e = BaseElement::create();
    int repeats = 0;
    int once = 0;
    e->scheduleCallback([&repeats] { ++repeats; }, 0.1f, true);
    e->scheduleCallback([&once] { ++once; }, 0.2f, false);

    e->update(0.25f);
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(e->scheduledCallbacks.size(), 1u);
    e->update(0.06f);
    EXPECT_EQ(repeats, 1);
    e->update(0.06f);
    EXPECT_EQ(repeats, 2);
    e->update(1.0f);
    EXPECT_EQ(repeats, 3);
    EXPECT_EQ(once, 1);
}

TEST_F(BaseElementUpdateTest, SchedulingFromACallbackIsDropped)
{
    BaseElement* e = BaseElement::create();
    int inner = 0;
    e->scheduleCallback([e, &inner] { e->scheduleCallback([&inner] { ++inner; }, 0.0f, false); }, 0.0f, false);
    e->update(0.1f);
    e->update(0.1f);
    EXPECT_EQ(inner, 0);
    EXPECT_TRUE(e->scheduledCallbacks.empty());
    EXPECT_FALSE(e->runningScheduledCallbacks);
}

TEST_F(BaseElementUpdateTest, MarkedChildrenGoInThisPassOrTheNext)
{
    BaseElement* parent = BaseElement::create();
    CountedElement* lower = CountedElement::create(&deaths);
    CountedElement* marker = CountedElement::create(&deaths);
    CountedElement* higher = CountedElement::create(&deaths);
    parent->addChild(lower);
    parent->addChild(marker);
    parent->addChild(higher);
    marker->scheduleCallback(
        [lower, higher] {
            lower->markedForRemoval = true;
            higher->markedForRemoval = true;
        },
        0.0f, false);

    parent->update(0.1f);
    EXPECT_EQ(parent->getChild(0), lower);
    EXPECT_EQ(parent->getChild(2), nullptr);
    EXPECT_EQ(lower->updates, 1);
    EXPECT_EQ(higher->updates, 0);
    parent->update(0.1f);
    EXPECT_EQ(parent->getChild(0), nullptr);
    EXPECT_EQ(lower->updates, 1);
    EXPECT_EQ(marker->updates, 2);
}

TEST_F(BaseElementUpdateTest, RemoveAllChildrenLaterDisablesNowAndRemovesOnUpdate)
{
    BaseElement* parent = BaseElement::create();
    BaseElement* child = BaseElement::create();
    parent->addChild(child);
    parent->removeAllChildrenLater();
    EXPECT_FALSE(child->isEnabled());
    EXPECT_EQ(parent->getChild(0), child);
    parent->update(0.0f);
    EXPECT_EQ(parent->getChild(0), nullptr);
    EXPECT_EQ(child->parent, nullptr);
}

TEST_F(BaseElementUpdateTest, FrozenChildrenAreNotUpdated)
{
    BaseElement* parent = BaseElement::create();
    CountedElement* child = CountedElement::create(&deaths);
    parent->addChild(child);
    child->updateable = false;
    parent->update(0.1f);
    EXPECT_EQ(child->updates, 0);
}

struct SelfRemovalCase {
    const char* name;
    bool repeat;
    bool removeAll;
};

TEST_F(BaseElementUpdateTest, ElementRemovingItselfInsideItsCallback)
{
    const SelfRemovalCase cases[] = {
        {"one-shot removeChild", false, false},
        {"repeating removeChild", true, false},
        {"parent's removeAllChildren", false, true},
    };
    for (const SelfRemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        int deaths = 0;
        BaseElement* parent = retained(BaseElement::create());
        CountedElement* doomed = CountedElement::create(&deaths);
        CountedElement* sibling = CountedElement::create(&deaths);
        CountedElement* grandchild = CountedElement::create(&deaths);
        doomed->addChild(grandchild);
        parent->addChild(doomed);
        parent->addChild(sibling);
        int runs = 0;
        doomed->scheduleCallback(
            [parent, doomed, &runs, removeAll = c.removeAll] {
                ++runs;
                if (removeAll)
                    parent->removeAllChildren();
                else
                    parent->removeChild(doomed);
            },
            0.05f, c.repeat);
        ZAutoreleasePool::drain();

        // the parent holds the only counts: the element goes away during its own update
        parent->update(0.1f);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(parent->getChild(0), nullptr);
        EXPECT_EQ(deaths, c.removeAll ? 3 : 2);
        if (!c.removeAll) {
            EXPECT_EQ(sibling->updates, 1);
        }
        parent->update(0.1f);
        EXPECT_EQ(runs, 1);
        parent->release();
    }
}

} // namespace
