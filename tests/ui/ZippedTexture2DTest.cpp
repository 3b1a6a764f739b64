/*
 * Loads textures from a zip entry, a file and raw bytes, and checks that each successful load
 * registers with the rebinding tracker. A lost context is played through by invalidating the
 * tracker's textures, clearing hasImage by hand and calling rebindNext, which reloads one texture
 * per call.
 */
#include "nxkit/ui/ZippedTexture2D.h"

#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FileTexture2D.h"
#include "tests/core/TestZip.h"
#include "tests/ui/TestPng.h"
#include "tests/ui/TestTextures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Built from iterators because PNG data contains zero bytes, which would end a C string early.
std::string pngBytes()
{
    const std::vector<uint8_t> bytes = encodeTestPng(patternPng(6, 8, 4, 2));
    return std::string(bytes.begin(), bytes.end());
}

// Goes through c_str, so the text ends at the first zero byte: fit for paths and entry names, not
// for file contents.
ZString* text(const std::string& value)
{
    return ZString::createWithUtf8(value.c_str());
}

/// A tracker of its own and a pack with one PNG entry and one empty entry.
class ZippedTexture2DTest : public testing::Test {
protected:
    void SetUp() override
    {
        NX3::Services::instance()->set<TextureRebindingTracker>(tracker);
        archive = testFilePath("pack.zip");
        ASSERT_TRUE(writeTestZip(archive, {{"images/a.png", pngBytes()}, {"empty.png", ""}}));
    }
    // The pool is drained first, so textures left in it are destroyed while the tracker is still
    // the registered service.
    void TearDown() override
    {
        ZAutoreleasePool::drain();
        NX3::Services::instance()->set<TextureRebindingTracker>(nullptr);
    }

    std::shared_ptr<TextureRebindingTracker> tracker = std::make_shared<TextureRebindingTracker>();
    std::string archive;
};

TEST_F(ZippedTexture2DTest, EntryDecodesAndRegistersForRebinding)
{
    auto* texture = new ZippedTexture2D();
    ASSERT_EQ(texture->initWithZipEntry(text(archive), text("images/a.png"), false, PIXEL_FORMAT_RGBA8888), texture);
    EXPECT_TRUE(texture->hasImage);
    EXPECT_FLOAT_EQ(texture->contentWidth, 4.0f);
    EXPECT_EQ(tracker->count(), 1);
    EXPECT_STREQ(texture->className(), "ZippedTexture2D");

    // a lost context: the entry is read and decoded again
    EXPECT_EQ(tracker->invalidateAll(), 1);
    // Cleared by hand, so that a true value below can come only from the rebind.
    texture->hasImage = false;
    // The result tells whether more textures are waiting, not whether one was reloaded: the single
    // texture is reloaded here and the call still returns false.
    EXPECT_FALSE(tracker->rebindNext());
    EXPECT_TRUE(texture->hasImage);
    texture->release();
    EXPECT_EQ(tracker->count(), 0);
}

// A failed init returns null and must not leave the texture in the tracker, which would otherwise
// try to reload it later.
TEST_F(ZippedTexture2DTest, UnreadableEntriesLeaveNothingRegistered)
{
    struct Case {
        const char* name;
        std::string archive;
        const char* entry;
    };
    const Case kCases[] = {
        {"missing entry", archive, "images/b.png"},
        {"empty entry", archive, "empty.png"},
        {"missing archive", testFilePath("none.zip"), "images/a.png"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto* texture = new ZippedTexture2D();
        EXPECT_EQ(texture->initWithZipEntry(text(c.archive), text(c.entry), false, PIXEL_FORMAT_RGBA8888), nullptr);
        EXPECT_EQ(tracker->count(), 0);
    }
    EXPECT_EQ(ZippedTexture2D().init(), nullptr);
}

TEST_F(ZippedTexture2DTest, FileTextureReloadsFromItsPath)
{
    const std::string path = testFilePath("file.png");
    const std::string bytes = pngBytes();
    writeTestFile(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));

    FileTexture2D* fromFile = FileTexture2D::create();
    fromFile->initWithFile(text(path), false, PIXEL_FORMAT_RGBA8888);
    FileTexture2D* fromData = FileTexture2D::create();
    // The path passed with the bytes is kept as the source for a later reload, so it has to name a
    // file with the same picture.
    fromData->initWithData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), text(path), false,
                           PIXEL_FORMAT_RGBA8888);
    EXPECT_EQ(tracker->count(), 2);
    EXPECT_EQ(fromData->path->getUtf8String(), path);
    EXPECT_STREQ(fromFile->className(), "FileTexture2D");

    tracker->invalidateAll();
    fromFile->hasImage = fromData->hasImage = false;
    // Textures come back in the order they were registered; true means that the second one is
    // still waiting.
    EXPECT_TRUE(tracker->rebindNext());
    EXPECT_TRUE(fromFile->hasImage);
    EXPECT_FALSE(fromData->hasImage) << "one texture per call";
    EXPECT_FALSE(tracker->rebindNext());
    EXPECT_TRUE(fromData->hasImage);
}

} // namespace
