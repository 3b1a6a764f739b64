#include "game/features/dailyrewards/DailySpin.h"
#include "game/online/DailySpinConfig.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "tests/game/features/dailyrewards/view/DailyGiftFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

float spinDistance(Vector a, Vector b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

class CountingDailySpinDelegate : public DailySpinDelegate {
public:
    void onDailySpinOpened() override { ++opened; }
    void onDailySpinClosed() override { ++closed; }
    int32_t opened = 0;
    int32_t closed = 0;
};

// The daily spin over the ads-free edition's sample art on the 640 × 960 screen, four sectors of three balloons.
class DailySpinViewTest : public DailyGiftTest {
protected:
    void SetUp() override
    {
        DailyGiftTest::SetUp();
        // the spin's art has a file in the ads-free edition's table only, as the menu loads it there
        manager->setResourceTable(NoAdsResourceCatalogue);
        for (int64_t resource : {IMG_DAILY_SPIN, FL_DAILY_SPIN})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        DailySpinConfig* config = DailySpinConfig::instance();
        savedSectors = config->sectors;
        savedTotal = config->totalProbability;
        // the draw shuffles the sectors: with equal ones the tapped card's prize is known
        config->sectors.assign(4, {DailySpinConfig::Balloons, 3, 1, 1});
        config->totalProbability = 4;
    }

    void TearDown() override
    {
        DailySpinConfig::instance()->sectors = savedSectors;
        DailySpinConfig::instance()->totalProbability = savedTotal;
        DailyGiftTest::TearDown();
    }

    DailySpin* open()
    {
        spin = DailySpin::create()->initWithDelegate(&delegate);
        spin->setAnchorAndParentAnchor(BaseElement::CENTER);
        root->addChild(spin);
        return spin;
    }

    /// Every butterfly hovering and open to a tap.
    bool butterfliesArrived() const
    {
        for (FlashAnimation* butterfly : spin->getButterflies())
            if (!butterfly->hasFlag(BaseElement::FLAG_TOUCHABLE))
                return false;
        return spin->getButterflies().size() == static_cast<size_t>(DailySpin::kButterflies);
    }

    static Vector endOf(ResourceId marker) { return Image::getQuadOffset(marker); }

    /// Bright pixels around the element whose channels rank as the tint's do (a tint's strongest channel stays
    /// strongest on white art), so four butterflies of four tints tell apart.
    static int32_t pixelsOfTint(BaseElement* element, const RGBAColor& tint)
    {
        auto rank = [](float r, float g, float b) { return (r > g ? 1 : 0) | (g > b ? 2 : 0) | (b > r ? 4 : 0); };
        const int32_t want = rank(tint.r, tint.g, tint.b);
        int32_t count = 0;
        for (int32_t y = static_cast<int32_t>(element->y) - 50; y < static_cast<int32_t>(element->y) + 50; ++y)
            for (int32_t x = static_cast<int32_t>(element->x) - 50; x < static_cast<int32_t>(element->x) + 50; ++x) {
                const Pixel p = readPixel(x, y);
                if (std::max({p.r, p.g, p.b}) > 150 && rank(p.r, p.g, p.b) == want)
                    ++count;
            }
        return count;
    }

    CountingDailySpinDelegate delegate;
    DailySpin* spin = nullptr;
    std::vector<DailySpinConfig::Sector> savedSectors;
    float savedTotal = 0;
};

} // namespace

// The butterflies fly in over the dark backdrop, each in its own colour, under the title plate; a tap turns the
// butterflies into prize cards and the curtain closes the spin.
TEST_F(DailySpinViewTest, ButterfliesFlyInInTheirColoursThenTheCardsShowAndTheCurtainCloses)
{
    open();
    ASSERT_TRUE(spin->hasArt());
    EXPECT_EQ(delegate.opened, 1);
    ASSERT_TRUE(runUntil([this] { return butterfliesArrived(); }));
    drawFrame(1.0f, 1.0f, 1.0f);
    keepScreenshot("daily_spin_butterflies");

    // the backdrop covers the white clear colour with the tinted night
    const Pixel corner = readPixel(20, 20);
    EXPECT_LT(corner.r, 80);
    EXPECT_GT(corner.b, corner.r);
    // each butterfly hovers within a few pixels of its end marker, tinted as the table says
    const std::vector<ResourceId> ends = {IMG_DAILY_SPIN_M_butterfle_01_end, IMG_DAILY_SPIN_M_butterfle_02_end,
                                          IMG_DAILY_SPIN_M_butterfle_03_end, IMG_DAILY_SPIN_M_butterfle_04_end};
    for (size_t i = 0; i < ends.size(); ++i) {
        SCOPED_TRACE(i);
        FlashAnimation* butterfly = spin->getButterflies()[i];
        EXPECT_LT(spinDistance(Vector{butterfly->x, butterfly->y}, endOf(ends[i])), 30.0f);
        EXPECT_GT(pixelsOfTint(butterfly, butterfly->color), 300) << "the wings wear the butterfly's colour";
    }

    spin->butterflyClicked(spin->getButterflies()[1]);
    advance(1.2f);
    drawFrame(1.0f, 1.0f, 1.0f);
    keepScreenshot("daily_spin_cards");
    ASSERT_EQ(spin->getCards().size(), static_cast<size_t>(DailySpin::kButterflies));
    const Vector tapped = endOf(ends[1]);
    const Pixel card = readPixel(static_cast<int32_t>(tapped.x) - 60, static_cast<int32_t>(tapped.y) - 60);
    EXPECT_GT(card.r, 200) << "the tapped prize's gold card";
    EXPECT_GT(card.g, 180);
    EXPECT_LT(card.b, 200);
    EXPECT_EQ(amountOf("balloons"), 3) << "the tapped butterfly pays the first sector";

    ASSERT_TRUE(runUntil([this] { return delegate.closed == 1; }));
    EXPECT_TRUE(spin->markedForRemoval);
}
