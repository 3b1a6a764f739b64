/*
 * Checks the glyph atlas: bitmaps are packed with a border into pages, and each one gets a region
 * id that leads to its texture, texture coordinates and layout geometry. The Atlas helper supplies
 * the manager together with a provider that counts texture fills and the services that carry
 * events. Two events disturb the atlas: a reset drops pages and regions and tells the listeners,
 * while a rebinding makes new textures but keeps the ids. The subscription tests cover how
 * listeners end, including on another thread and after the manager is gone.
 */
#include "nxkit/text/FontTextureManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "TextTestSupport.h"
#include "nxkit/text/ApplicationRebindingStarted.h"

using TextTest::Atlas;
using TextTest::filledImage;

namespace {

// Adds a filled w by h bitmap and returns its region id, or -1 when the manager refuses it.
int32_t addSquare(Atlas& atlas, size_t w, size_t h, float scale = 1.0f, glm::vec2 offset = { 0, 0 })
{
    return atlas.manager->addGlyph(atlas.provider->shader, { filledImage(w, h), offset }, scale);
}

} // namespace

TEST(FontTextureManager, FirstGlyphOpensPageZero)
{
    Atlas atlas;
    EXPECT_EQ(addSquare(atlas, 10, 12), 0);
    ASSERT_EQ(atlas.manager->getImages().size(), 1u);
    const auto* region = atlas.manager->getRegion(0);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->shader, atlas.provider->shader);
    EXPECT_FLOAT_EQ(region->texCoords[0].x, 0.0f);
    EXPECT_FLOAT_EQ(region->texCoords[0].y, 0.0f);
    // The border adds one pixel on each side, so 10 by 12 takes up 12 by 14 of a 1024 pixel page.
    // Corners run top left, top right, bottom left, bottom right.
    EXPECT_FLOAT_EQ(region->texCoords[3].x, 12.0f / 1024);
    EXPECT_FLOAT_EQ(region->texCoords[3].y, 14.0f / 1024);
    EXPECT_FLOAT_EQ(region->texCoords[1].x, 12.0f / 1024);
    EXPECT_FLOAT_EQ(region->texCoords[1].y, 0.0f);
    EXPECT_FLOAT_EQ(region->texCoords[2].x, 0.0f);
    EXPECT_FLOAT_EQ(region->texCoords[2].y, 14.0f / 1024);
    // the pixels sit inside a one-pixel border
    auto& page = *atlas.manager->getImages()[0];
    EXPECT_EQ(page.getData()[0], 0);
    // Glyph pixels fill columns 1 to 10 and rows 1 to 12, so these two are its first and last; the
    // next one probed, at column 11 and row 13, is border again.
    EXPECT_EQ(page.getData()[1024 + 1], 255);
    EXPECT_EQ(page.getData()[1024 * 12 + 10], 255);
    EXPECT_EQ(page.getData()[1024 * 13 + 11], 0);
    EXPECT_EQ(atlas.provider->fills, 1);
    EXPECT_EQ(atlas.manager->getRegion(1), nullptr);
    EXPECT_EQ(atlas.manager->getRegion(-1), nullptr);
}

TEST(FontTextureManager, RegionGeometryInLayoutUnits)
{
    Atlas atlas;
    addSquare(atlas, 5, 7, 0.5f, { 1.0f, 2.0f });
    const auto* region = atlas.manager->getRegion(0);
    // The offset is already in layout units and only the border is scaled: 1 - 1 * 0.5 = 0.5 and 2
    // - 0.5 = 1.5. The size is in pixels and is scaled with its border: (5 + 2) * 0.5 = 3.5.
    EXPECT_FLOAT_EQ(region->offset.x, 0.5f);
    EXPECT_FLOAT_EQ(region->offset.y, 1.5f);
    EXPECT_FLOAT_EQ(region->size.x, 3.5f);
    EXPECT_FLOAT_EQ(region->size.y, 4.5f);
}

TEST(FontTextureManager, FullPageOpensTheNextWithItsOwnTexture)
{
    Atlas atlas(32);
    // With its border this takes 32 by 30 of the 32 pixel page. The two rows left cannot hold the
    // next glyph, which needs 6 by 6.
    addSquare(atlas, 30, 28);
    EXPECT_EQ(addSquare(atlas, 4, 4), 1);
    ASSERT_EQ(atlas.manager->getImages().size(), 2u);
    const auto* first = atlas.manager->getRegion(0);
    const auto* second = atlas.manager->getRegion(1);
    EXPECT_NE(first->texture, second->texture);
    EXPECT_FLOAT_EQ(second->texCoords[0].x, 0.0f);
    auto* texture = static_cast<TextTest::FakeTexture*>(second->texture.get());
    EXPECT_EQ(texture->image, atlas.manager->getImages()[1]);
}

TEST(FontTextureManager, TooLargeOrMissingBitmapsAreRefused)
{
    Atlas atlas(32);
    // 31 + 2 = 33 pixels do not fit a 32 pixel page, and a new page would not help, so the glyph
    // is refused without opening one.
    EXPECT_EQ(addSquare(atlas, 31, 4), -1);
    EXPECT_EQ(atlas.manager->addGlyph(atlas.provider->shader, {}, 1.0f), -1);
    EXPECT_TRUE(atlas.manager->getImages().empty());
}

TEST(FontTextureManager, ResetEmptiesAndCallsLiveListenersOnce)
{
    Atlas atlas;
    addSquare(atlas, 4, 4);
    addSquare(atlas, 4, 4);
    int kept = 0;
    int dropped = 0;
    auto keep = atlas.manager->addResetListener([&] { ++kept; });
    {
        // The subscription ends with this scope, so the reset below must not call its listener.
        auto drop = atlas.manager->addResetListener([&] { ++dropped; });
    }
    atlas.manager->reset();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
    EXPECT_TRUE(atlas.manager->getImages().empty());
    EXPECT_EQ(atlas.manager->getRegion(0), nullptr);
    // Ids start again at 0 after a reset, so an id kept from before it would name a different
    // glyph; that is what listeners need to hear about.
    EXPECT_EQ(addSquare(atlas, 4, 4), 0);
    EXPECT_FLOAT_EQ(atlas.manager->getRegion(0)->texCoords[0].x, 0.0f);
}

TEST(FontTextureManager, SubscriptionMayOutliveTheManager)
{
    Atlas atlas;
    auto held = std::make_shared<int>(0);
    auto subscription = atlas.manager->addResetListener([held] { ++*held; });
    // One owner is the local pointer and the other is the copy inside the callback, so the count
    // shows whether the callback is still alive.
    EXPECT_EQ(held.use_count(), 2);
    atlas.manager.reset();
    EXPECT_FALSE(subscription.empty());
    subscription.unsubscribe();
    // the listener's table outlived the manager only for this end: the callback is let go with it
    EXPECT_TRUE(subscription.empty());
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(*held, 0);
}

// Fonts are built on the loader thread while the main thread lets others go; under ThreadSanitizer
// any access to the listener table outside its lock shows as a race.
TEST(FontTextureManager, FontsBuiltOnAWorkerWhileTheMainThreadEndsSubscriptions)
{
    Atlas atlas;
    std::vector<NX3::Subscription> held;
    for (int i = 0; i < 300; ++i) {
        held.push_back(atlas.manager->addResetListener([] { }));
    }
    std::vector<std::unique_ptr<TextTest::SquareFont>> built;
    std::thread worker([&] {
        for (int i = 0; i < 300; ++i) {
            built.push_back(std::make_unique<TextTest::SquareFont>(atlas.manager));
            // Built and destroyed in the same pass, so fonts also end on the worker while the main
            // thread is unsubscribing.
            TextTest::SquareFont passing(atlas.manager);
        }
    });
    for (auto& subscription : held) {
        subscription.unsubscribe();
    }
    // The worker writes to the vector of fonts without a lock, so it must have finished before the
    // main thread clears it.
    worker.join();
    int calls = 0;
    auto counting = atlas.manager->addResetListener([&] { ++calls; });
    atlas.manager->reset();
    EXPECT_EQ(calls, 1);
    built.clear();
    // With the fonts destroyed, a reset must still reach the remaining listener, once more.
    atlas.manager->reset();
    EXPECT_EQ(calls, 2);
}

TEST(FontTextureManager, RebindingRebuildsPagesAndKeepsRegionIds)
{
    Atlas atlas(32);
    addSquare(atlas, 30, 28);
    addSquare(atlas, 4, 4);
    addSquare(atlas, 4, 4);
    const auto firstOld = atlas.manager->getRegion(0)->texture;
    const auto secondOld = atlas.manager->getRegion(1)->texture;
    const int fillsBefore = atlas.provider->fills;

    atlas.services->get<NX3::EventBus>()->post(NX3::Events::ApplicationRebindingStarted {});

    // Three regions lie on two pages, and the textures are refilled once a page, not once a
    // region.
    EXPECT_EQ(atlas.provider->fills, fillsBefore + 2);
    const auto* first = atlas.manager->getRegion(0);
    const auto* second = atlas.manager->getRegion(1);
    const auto* third = atlas.manager->getRegion(2);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(first->texture, firstOld);
    EXPECT_NE(second->texture, secondOld);
    EXPECT_EQ(second->texture, third->texture);
    auto* texture = static_cast<TextTest::FakeTexture*>(first->texture.get());
    EXPECT_EQ(texture->image, atlas.manager->getImages()[0]);
}

TEST(FontTextureManager, RegionFromAnExistingTexture)
{
    Atlas atlas;
    auto texture = std::make_shared<TextTest::FakeTexture>();
    // The region covers 32 by 16 pixels from (64, 32) in a 256 by 128 texture: it starts at 64 /
    // 256 = 0.25 and ends at 96 / 256 = 0.375. No border is added, so the size stays 32 and the
    // offset 0.
    const int32_t id = atlas.manager->addGlyphFromTexture(
        atlas.provider->shader, texture, { 256, 128 }, { 64, 32 }, { 32, 16 });
    const auto* region = atlas.manager->getRegion(id);
    EXPECT_EQ(region->texture, texture);
    EXPECT_FLOAT_EQ(region->offset.x, 0.0f);
    EXPECT_FLOAT_EQ(region->size.x, 32.0f);
    EXPECT_FLOAT_EQ(region->texCoords[0].x, 0.25f);
    EXPECT_FLOAT_EQ(region->texCoords[0].y, 0.25f);
    EXPECT_FLOAT_EQ(region->texCoords[3].x, 0.375f);
    EXPECT_FLOAT_EQ(region->texCoords[3].y, 0.375f);
    EXPECT_TRUE(atlas.manager->getImages().empty());
}
