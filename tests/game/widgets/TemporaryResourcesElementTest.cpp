/*
 * Checks that a TemporaryResourcesElement loads the resources still missing when it is made and
 * unloads exactly those when it dies. A test application supplies a fake resource manager, whose
 * journal keeps the order of the calls and whose set says what is loaded at the moment. Retain
 * counts and pool drains decide when the element dies, and so when the unloading happens.
 */
#include "game/widgets/TemporaryResourcesElement.h"

#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/IosStuff.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

/// Loads nothing for real: keeps the loaded set and a journal of the calls.
class FakeResourceMgr : public ResourceMgr {
public:
    void resetQueue() override { journal.push_back("reset"); }
    void loadQueued(bool) override { journal.push_back("load queued"); }
    // Queries leave no entry in the journal, so the tests can compare it whole without fixing how
    // often the element asks.
    bool isResourceLoaded(int64_t resource) override { return loaded.count(resource) > 0; }
    ZObject* loadResource(int64_t resource, bool) override
    {
        journal.push_back("load " + std::to_string(resource));
        // The id counts as loaded at once, without waiting for loadQueued.
        loaded.insert(resource);
        return nullptr;
    }
    void unloadResource(int64_t resource) override
    {
        journal.push_back("unload " + std::to_string(resource));
        loaded.erase(resource);
    }
    std::set<int64_t> loaded;
    std::vector<std::string> journal;
};

class FakeResourcesApplication : public NX::Application {
protected:
    // This override is what makes the static_cast to FakeResourceMgr in the fixture valid.
    ResourceMgr* createResourceMgr() override { return (new FakeResourceMgr())->init(); }
};

class TemporaryResourcesElementTest : public testing::Test {
protected:
    void SetUp() override
    {
        NX3::Services::instance()->releaseAll();
        NX3::Services::instance()->set<NX3::IosStuff>(std::make_shared<NX3::IosStuff>());
        application.init(640.0f, 960.0f);
        manager = static_cast<FakeResourceMgr*>(application.getResourceMgr());
    }
    void TearDown() override
    {
        // Elements left in the pool unload through the manager when they die, so they must go
        // before the application is terminated.
        ZAutoreleasePool::drain();
        application.terminate();
        NX::SessionHelper::setInstance(nullptr);
        ZAutoreleasePool::drain();
    }

    using Journal = std::vector<std::string>;
    FakeResourcesApplication application;
    FakeResourceMgr* manager = nullptr;
};

TEST_F(TemporaryResourcesElementTest, UnloadsOnlyWhatItLoaded)
{
    constexpr int64_t kA = 11, kB = 12, kC = 13;
    manager->loaded.insert(kB);
    TemporaryResourcesElement* element = TemporaryResourcesElement::createWithResources({kA, kB, kC});
    element->retain();
    // The drain takes the pool's count, so the release further down is the last one and sets off
    // the unloading.
    ZAutoreleasePool::drain();
    EXPECT_EQ(manager->journal, (Journal{"reset", "load 11", "load 13", "load queued"}));
    // 12 was loaded beforehand, so it is not remembered here and is later left alone.
    EXPECT_EQ(element->loadedHere, (std::vector<int64_t>{kA, kC}));
    EXPECT_EQ(element->width, 0.0f) << "it has no size";
    manager->journal.clear();
    element->release();
    EXPECT_EQ(manager->journal, (Journal{"unload 11", "unload 13"}));
    EXPECT_EQ(manager->loaded, std::set<int64_t>{kB}) << "the resource loaded by somebody else stays";
}

TEST_F(TemporaryResourcesElementTest, LivesAsLongAsItsTree)
{
    BaseElement* popup = BaseElement::create();
    popup->retain();
    popup->addChild(TemporaryResourcesElement::createWithResources({21}));
    // From here on the popup alone holds the element, so releasing the popup frees both and
    // unloads 21.
    ZAutoreleasePool::drain();
    EXPECT_EQ(manager->loaded, std::set<int64_t>{21});
    popup->release();
    EXPECT_TRUE(manager->loaded.empty());
}

} // namespace
