/*
 * Checks typed preferences with and without a store behind them: each type reads its zero value
 * when nothing is set, returns what was set, and goes back to zero on reset. The second argument
 * of set decides whether the store is saved at once.
 */
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/ios/Prop.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

TEST(Prop, EachTypeReadsItsZeroWithoutAValueAndResetWritesItUnsaved)
{
    const Prop<bool> flag("PROP_TEST_FLAG");
    const Prop<int> count("PROP_TEST_COUNT");
    const Prop<std::string> text("PROP_TEST_TEXT");
    EXPECT_FALSE(flag.get()) << "no preferences: the zero value";
    // No preferences exist yet, so this value is lost: count reads 0 once they are there.
    count.set(4, false);

    const ScopedTestHome home;
    const std::string store = home.path + "/prefs.nxps";
    // the store's previous generation too: a repeat of the test finds both
    std::filesystem::remove_all(home.path);
    NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(store));
    Preferences* preferences = (new Preferences())->init();
    EXPECT_FALSE(flag.get());
    EXPECT_EQ(count.get(), 0);
    EXPECT_EQ(text.get(), "");
    flag.set(true, true);
    count.set(-7, true);
    text.set("gr\u00FC\u00DF", true);
    EXPECT_TRUE(flag.get());
    EXPECT_EQ(count.get(), -7);
    EXPECT_EQ(text.get(), "gr\u00FC\u00DF");

    // Resets through the base class, as code that holds properties of mixed types would.
    for (const PropBase* prop : {static_cast<const PropBase*>(&flag), static_cast<const PropBase*>(&count),
                                 static_cast<const PropBase*>(&text)})
        prop->reset();
    EXPECT_FALSE(flag.get());
    EXPECT_EQ(count.get(), 0);
    EXPECT_EQ(text.get(), "");
    // A second store opened on the same file sees what is on disk: still the saved true, while the
    // live store already reads false.
    EXPECT_TRUE(NX3::PropertyStore(store).get("PROP_TEST_FLAG").boolValue()) << "a reset is not saved at once";
    preferences->release();
    NX3::PropertyStore::setStandard(nullptr);
    ZAutoreleasePool::drain();
}
