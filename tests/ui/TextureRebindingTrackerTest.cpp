/*
 * Checks how textures enter the rebinding tracker, how they are invalidated and reloaded after
 * their GL names are lost, and how they leave it when destroyed. The fixture installs a new
 * tracker as a service, and the static TextureRebinding calls work on the textures registered with
 * it. Reloads are recorded in a journal shared by the test's textures, so the order and number of
 * reloads can be compared as a list of names. The walk needs invalidateAll first, then one
 * rebindNext call per texture.
 */
#include "nxkit/ui/TextureRebindingTracker.h"

#include "nxkit/core/Services.h"
#include "nxkit/ui/Texture2D.h"
#include "tests/ui/TestTextures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

/// Notes its reloads instead of reading files.
class ReloadingTexture : public Texture2D {
public:
    // The journal is borrowed, not owned, so it must outlive each texture that may still be
    // reloaded.
    explicit ReloadingTexture(std::vector<std::string>* journal, std::string name) : journal(journal), name(std::move(name)) {}
    // Leaves glName untouched, so a test can still see whether the tracker cleared it.
    void reload() override { journal->push_back(name); }
    std::vector<std::string>* journal;
    std::string name;
};

class TextureRebindingTrackerTest : public testing::Test {
protected:
    // The tracker is held twice, by the fixture and by the service registry, so both must let go
    // before it is destroyed.
    void SetUp() override
    {
        tracker = std::make_shared<TextureRebindingTracker>();
        NX3::Services::instance()->set<TextureRebindingTracker>(tracker);
    }
    // The registry is a process-wide singleton; without this, the tracker would stay installed
    // after the test ends.
    void TearDown() override { NX3::Services::instance()->set<TextureRebindingTracker>(nullptr); }

    // The returned pointer keeps the texture alive, since the tracker does not: resetting it
    // destroys the texture and lowers the count. The resource is set before registering, and
    // glName gets a nonzero 5 so that a later change to kNoName can be seen.
    TexturePtr add(const std::string& name, int64_t resource = -1)
    {
        TexturePtr texture(new ReloadingTexture(&journal, name));
        texture->resource = resource;
        texture->glName = 5;
        texture->registerForRebinding();
        return texture;
    }

    std::shared_ptr<TextureRebindingTracker> tracker;
    std::vector<std::string> journal;
};

} // namespace

TEST_F(TextureRebindingTrackerTest, EmptyListHasNothingToRebind)
{
    EXPECT_EQ(TextureRebinding::invalidateAll(), 0);
    EXPECT_FALSE(TextureRebinding::rebindNext());
    EXPECT_TRUE(journal.empty());
}

// The result of rebindNext tells whether textures remain after the one just reloaded. With three
// textures the third call reloads c and already returns false; a fourth call reloads nothing.
TEST_F(TextureRebindingTrackerTest, RebindsOnePerCallInRegistrationOrder)
{
    TexturePtr a = add("a");
    TexturePtr b = add("b");
    TexturePtr c = add("c");
    EXPECT_EQ(TextureRebinding::invalidateAll(), 3);
    EXPECT_EQ(a->glName, Texture2D::kNoName);
    EXPECT_EQ(c->glName, Texture2D::kNoName);

    const bool kExpected[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TextureRebinding::rebindNext(), kExpected[i]);
        EXPECT_EQ(journal.size(), static_cast<size_t>(i + 1));
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(TextureRebinding::rebindNext());
    EXPECT_EQ(journal.size(), 3u);
}

// After a is reloaded the cursor stands on b. Destroying b must move the cursor on to c, or the
// next call would touch a dead texture or skip one; c is then the last, so that call returns
// false.
TEST_F(TextureRebindingTrackerTest, DestroyedTexturesLeaveTheWalk)
{
    TexturePtr a = add("a");
    TexturePtr b = add("b");
    TexturePtr c = add("c");
    TextureRebinding::invalidateAll();
    EXPECT_TRUE(TextureRebinding::rebindNext());
    b.reset(); // the texture under the cursor goes away
    EXPECT_FALSE(TextureRebinding::rebindNext());
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(tracker->count(), 2);
}

// A second registration of the same texture must not add a second entry, which would reload it
// twice and could outlive it.
TEST_F(TextureRebindingTrackerTest, RegistersOnceAndSurvivesTheTracker)
{
    TexturePtr a = add("a");
    a->registerForRebinding();
    EXPECT_EQ(tracker->count(), 1);
    // Dropping both references destroys the tracker while the texture is still alive, the reverse
    // of the usual order.
    NX3::Services::instance()->set<TextureRebindingTracker>(nullptr);
    tracker.reset();
    a.reset(); // its tracker is gone: nothing to remove from
    SUCCEED();
}

TEST_F(TextureRebindingTrackerTest, ReloadsTheTexturesOfOneResource)
{
    TexturePtr a = add("a", 7);
    TexturePtr b = add("b", 8);
    TexturePtr c = add("c", 7);
    // With false the matching textures reload in registration order and keep their GL name; with
    // true, as for resource 8 below, the name is dropped too. Textures of other resources are left
    // alone either way.
    TextureRebinding::reloadResource(7, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(a->glName, 5u);
    TextureRebinding::reloadResource(8, true);
    EXPECT_EQ(b->glName, Texture2D::kNoName);
    EXPECT_EQ(c->glName, 5u);
}

TEST_F(TextureRebindingTrackerTest, InitWithDataAndPixelsRegister)
{
    const uint8_t pixels[16] = {};
    TexturePtr fromPixels = newTexture();
    fromPixels->initWithPixels(pixels, PIXEL_FORMAT_RGBA8888, 2, 2, false, true);
    // Registration does not depend on the bytes being a usable image: four arbitrary bytes still
    // count.
    TexturePtr fromData = newTexture();
    const uint8_t junk[4] = {1, 2, 3, 4};
    fromData->initWithData(junk, sizeof(junk), false, PIXEL_FORMAT_RGBA8888);
    TexturePtr fromFile = newTexture();
    // A null file name registers nothing, which is why the count below is 2 and not 3.
    fromFile->initWithFile(nullptr, false, PIXEL_FORMAT_RGBA8888);
    EXPECT_EQ(tracker->count(), 2);
    fromPixels.reset();
    fromData.reset();
    EXPECT_EQ(tracker->count(), 0);
}

TEST_F(TextureRebindingTrackerTest, ReloadReadsTheResourceFile)
{
    const std::string path = testFilePath("resource7.raw");
    writeTestFile(path, {0xBD, 0x07, 1, 0, 1, 0, 4, 1, 0, 0, 0, 9, 0, 0, 0, 0x78, 0x9C, 0x63, 0x04, 0x00, 0x00, 0x02, 0x00, 0x02});
    // The hook is static, so it serves all textures, and it captures the local path by reference.
    // It is cleared at the end of the test because it must not be called once path is gone.
    Texture2D::resourceFilePath = [&](int64_t resource) { return resource == 7 ? path : std::string(); };
    TexturePtr texture = newTexture();
    texture->resource = 7;
    texture->reload();
    ASSERT_NE(texture->pixels, nullptr);
    EXPECT_EQ(texture->pixels[0], 1);
    // The hook has no file for resource 8, so reload must leave the texture without pixels.
    TexturePtr other = newTexture();
    other->resource = 8;
    other->reload();
    EXPECT_EQ(other->pixels, nullptr);
    Texture2D::resourceFilePath = nullptr;
}
