/*
 * Lets achievement tests run against fake banners and a preferences file of their own. SetUp opens
 * the store at prefsPath, builds Preferences over it and installs the fabric, so notifications
 * created through that fabric become FakeNotificationView objects the test can inspect in created.
 * relaunch() imitates an app restart on the same file. TearDown uninstalls what SetUp put into
 * process-wide state.
 */
#pragma once

#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/AchievementNotificationFabric.h"
#include "nxkit/platform/ios/AchievementNotificationView.h"
#include "tests/core/StoreTestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A banner that only counts how often it was asked to show.
class FakeNotificationView : public AchievementNotificationView {
public:
    FakeNotificationView* initWithAchievement(Achievement* shown) override
    {
        BaseElement::init();
        achievement = shown;
        return this;
    }
    void showNotification() override { ++shows; }
    // Setting animating makes the banner report one running timeline, so a test decides when its
    // animation counts as finished.
    int32_t timelinesCount() override { return animating ? 1 : 0; }

    Achievement* achievement = nullptr;
    int shows = 0;
    bool animating = false;
};

class FakeNotificationFabric : public AchievementNotificationFabric {
public:
    AchievementNotificationView* createNotification(Achievement* achievement) override
    {
        auto* view = (new FakeNotificationView())->initWithAchievement(achievement);
        view->autorelease();
        // The list holds bare pointers and takes no reference, so an entry is usable only while
        // the pool or another owner keeps the view alive.
        created.push_back(view);
        return view;
    }
    std::vector<FakeNotificationView*> created;
};

// Fresh preferences per test, the fake fabric installed, the notification
// queue emptied afterwards. Achievements stay registered for the process, so
// each test names its own.
class AchievementFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        launch();
        Achievement::setNotificationFabric(&fabric);
    }

    void TearDown() override
    {
        while (AchievementNotificationView* first = Achievement::firstNotification())
            Achievement::removeNotification(first);
        Achievement::setNotificationFabric(nullptr);
        Achievement::setReporter(nullptr);
        prefs->release();
        NX3::PropertyStore::setStandard(nullptr);
        ZAutoreleasePool::drain();
    }

    void launch()
    {
        // The store must be in place before Preferences is created on the next line.
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(prefsPath));
        prefs = (new Preferences())->init();
    }

    void relaunch()
    {
        // Saving comes first because launch() opens a new store on the same path and the old
        // Preferences object is gone by then.
        prefs->savePreferences();
        prefs->release();
        launch();
    }

    // a name no other test (nor a repeat of this one) registers
    std::string uniqueId(const std::string& name) const
    {
        // One counter serves the whole process: in a test called Foo, names a and b give Foo.a.1
        // and then Foo.b.2.
        static int serial = 0;
        return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." + name + "."
            + std::to_string(++serial);
    }

    Achievement* make(const std::string& name, uint8_t kind = Achievement::Counted, int32_t target = 10)
    {
        auto* achievement = (new Achievement())->initWithId(
            ZString::createWithStdString(uniqueId(name)), 7, kind, target, ResourceId(42));
        achievement->release(); // the registry keeps it
        return achievement;
    }

    std::string prefsPath = (freshTestFolder() / "userdefaults.nxps").string();
    Preferences* prefs = nullptr;
    FakeNotificationFabric fabric;
};
