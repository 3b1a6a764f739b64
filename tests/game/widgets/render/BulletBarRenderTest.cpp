/*
 * Draws a row of page bullets and checks single pixels for which bullet is large and where the row
 * ends. Both pictures are plain white, so only position and size tell them apart. The active
 * bullet widens its own slot and pushes the later ones right, while the bar's reported size
 * assumes one active bullet whatever the index.
 */
#include "game/widgets/BulletBar.h"

#include "tests/game/widgets/render/WidgetsRenderFixture.h"

namespace {

constexpr int64_t kBullets = 60;

// An 8 × 8 current-page bullet and 4 × 4 others, 2 apart, the bar at (4, 4):
// its row is 8 high, so the small bullets sit on rows 6 to 9.
class BulletBarRenderTest : public WidgetsRenderTest {
protected:
    void SetUp() override
    {
        WidgetsRenderTest::SetUp();
        addWhiteAtlas(kBullets, {Rect{0, 0, 8, 8}, Rect{8, 0, 4, 4}});
    }

    BulletBar* addBar(int32_t count)
    {
        BulletBar* bar = BulletBar::createWithImages(ResourceId(kBullets, 0), ResourceId(kBullets, 1), count, 2.0f);
        bar->setPosition(4, 4);
        root->addChild(bar);
        return bar;
    }
};

} // namespace

TEST_F(BulletBarRenderTest, TheActiveBulletTakesItsOwnWidthAndTheRowKeepsItsLength)
{
    struct Case {
        const char* name = nullptr;
        int32_t count = 0;
        int32_t active = 0;
        std::vector<Probe> probes;
    };
    // With three bullets and the first active, the large one covers x 4 to 12, the small ones 14
    // to 18 and 20 to 24. With the second active they cover 4 to 8, 10 to 18 and 20 to 24, the
    // same end. With none active the last ends at 20. Row 5 is reached only by a large bullet, so
    // it tells the sizes apart.
    const Case kCases[] = {
        {"first active",
         3,
         0,
         {{"big first", 5, 5, kWhite},
          {"small second", 15, 7, kWhite},
          {"gap", 13, 7, kNothing},
          {"small third", 21, 7, kWhite},
          {"past the row", 24, 7, kNothing}}},
        {"second active",
         3,
         1,
         {{"small first", 5, 7, kWhite},
          {"small first only in the middle rows", 5, 5, kNothing},
          {"big second", 11, 5, kWhite},
          {"small third", 21, 7, kWhite},
          {"past the row", 24, 7, kNothing}}},
        {"index -1 draws all inactive",
         3,
         -1,
         {{"first", 5, 7, kWhite}, {"no big bullet", 5, 5, kNothing}, {"third", 17, 7, kWhite}, {"past", 20, 7, kNothing}}},
        {"index = count draws all inactive", 3, 3, {{"no big bullet", 11, 5, kNothing}, {"second", 11, 7, kWhite}}},
        {"one bullet is the active one", 1, 0, {{"big", 11, 11, kWhite}, {"nothing next", 13, 7, kNothing}}},
        {"no bullets", 0, 0, {{"nothing", 5, 7, kNothing}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Bars of earlier cases would otherwise still be drawn at the same place.
        root->removeAllChildren();
        BulletBar* bar = addBar(c.count);
        bar->setActiveIndex(c.active);
        drawFrame();
        expectProbes(c.probes);
    }
}

TEST_F(BulletBarRenderTest, SizeIsTheRowWithOneActiveBullet)
{
    struct Case {
        int32_t count = 0;
        float width = 0.0f;
    };
    // Three bullets take 8 + 2 + 4 + 2 + 4 = 20, and a single one takes 8 with no gap.
    for (const Case& c : {Case{3, 20.0f}, Case{1, 8.0f}}) {
        SCOPED_TRACE(c.count);
        BulletBar* bar = addBar(c.count);
        EXPECT_FLOAT_EQ(bar->width, c.width);
        EXPECT_FLOAT_EQ(bar->height, 8.0f);
        bar->setActiveIndex(-1);
        EXPECT_FLOAT_EQ(bar->width, c.width) << "the active index leaves the size alone";
    }
}

TEST_F(BulletBarRenderTest, ThePlainInitIsRefused)
{
    auto* bar = new BulletBar();
    // Handed to the pool first, since init gives back null and no pointer to release.
    bar->autorelease();
    EXPECT_EQ(bar->init(), nullptr);
}
