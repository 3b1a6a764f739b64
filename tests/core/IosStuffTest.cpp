/*
 * Fills an IosStuff with platform objects whose deleters write a name into a list, so the entries
 * and their order show when the holder lets go of what it was given. The tests cover the starting
 * values, replacement through the setters and release on destruction.
 */
#include "nxkit/core/IosStuff.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

/// A platform object that logs its release.
NX3::PlatformObject makeObject(std::vector<std::string>& released, const std::string& name)
{
    // The deleter holds a reference to the list, so each test declares the list ahead of the
    // holder, and the list outlives it.
    return NX3::PlatformObject(new int(0), [&released, name](void* p) {
        released.push_back(name);
        delete static_cast<int*>(p);
    });
}

TEST(IosStuff, StartsEmptyWithScaleOne)
{
    NX3::IosStuff stuff;
    EXPECT_EQ(nullptr, stuff.getObject());
    EXPECT_EQ(1.0f, stuff.getContentScale());
    stuff.setContentScale(2.0f);
    EXPECT_EQ(2.0f, stuff.getContentScale());
}

TEST(IosStuff, SettersReplaceAndReleaseTheOldObject)
{
    std::vector<std::string> released;
    NX3::IosStuff stuff;
    stuff.setLaunchOptions(makeObject(released, "options 1"));
    stuff.setLaunchOptions(makeObject(released, "options 2"));
    EXPECT_EQ((std::vector<std::string> { "options 1" }), released);

    NX3::PlatformObject controller = makeObject(released, "controller 1");
    stuff.setRootViewController(controller);
    EXPECT_EQ(controller, stuff.getObject());
    // With the test's own reference gone the holder is the last owner, so the next setter call
    // runs the deleter.
    controller.reset();
    stuff.setRootViewController(makeObject(released, "controller 2"));
    EXPECT_EQ((std::vector<std::string> { "options 1", "controller 1" }), released);
}

TEST(IosStuff, ReleasesLaunchOptionsBeforeTheController)
{
    std::vector<std::string> released;
    {
        NX3::IosStuff stuff;
        stuff.setRootViewController(makeObject(released, "controller"));
        stuff.setLaunchOptions(makeObject(released, "options"));
    }
    EXPECT_EQ((std::vector<std::string> { "options", "controller" }), released);
}

} // namespace
