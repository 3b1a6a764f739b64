/*
 * Checks the daily gift when a sponsor's banner dresses it: which pieces use the sponsor's
 * pictures, where it falls back to the built-in art, and which sponsorship events it sends. A test
 * writes a zip of generated pictures to the daily banner system's pack path and makes a matching
 * banner current, then opens the gift, which picks its builder at that moment. The pack and banner
 * must therefore be in place before opening. Event handlers fill the shown and pressed lists, and
 * a gift is removed from root before the next one is opened.
 */
#include "game/banners/BannerPlayerFacts.h"
#include "game/banners/BaseBanner.h"
#include "game/banners/SponsorshipEvents.h"
#include "game/features/dailyrewards/DSFSupport.h"
#include "game/features/dailyrewards/PromoViewBuilder.h"
#include "game/features/dailyrewards/ViewBuilder.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "tests/core/TestZip.h"
#include "tests/game/features/dailyrewards/view/DailyGiftFixture.h"
#include "tests/ui/TestPng.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using R = Rewards::Result;

// One reward for each of the five cells, in day order, with amounts that all differ.
const std::vector<R> kPromoDays = {{1, 120, ""}, {1, 200, ""}, {1, 300, ""}, {1, 400, ""}, {4, 2, ""}};
// The campaign and the pack have different numbers, so an event carrying the pack's number by
// mistake would not match the expected pairs.
constexpr int32_t kPromoCampaign = 77;
constexpr int32_t kPromoPack = 5;

/// Every picture a sponsor's daily-gift pack holds.
std::vector<std::string> fullPromoPack()
{
    // Fourteen pictures in all: four shared ones, then a day and a character picture for each day.
    // The file names count from 1, while the gift's days count from 0.
    std::vector<std::string> names = {"background.jpg", "head.png", "banner.png", "day_selected.png"};
    for (int day = 1; day <= 5; ++day) {
        names.push_back("day_" + std::to_string(day) + ".png");
        names.push_back("char_" + std::to_string(day) + ".png");
    }
    return names;
}

std::string promoPng(uint32_t width, uint32_t height)
{
    const std::vector<uint8_t> bytes = encodeTestPng(patternPng(6, 8, width, height));
    return std::string(bytes.begin(), bytes.end());
}

/// A banner record of the campaign and pack; link-less without a link.
BaseBanner* promoBanner(const std::string& link)
{
    const std::string text = "<banner id=\"" + std::to_string(kPromoCampaign) + "\" pack_id=\"" +
                             std::to_string(kPromoPack) + "\"><url>" + (link.empty() ? "x" : link) + "</url></banner>";
    auto* document = new XMLDocument();
    document->init();
    // The banner is read from the document's root below, so the document has to live at least
    // until then; autorelease leaves it to the pool afterwards.
    document->autorelease();
    document->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
    auto* banner = (new BaseBanner())->initWithXMLNode(document->root);
    // Returned without a reference for the caller; setDailyBanner takes its own when it makes the
    // banner current.
    banner->autorelease();
    // The record is parsed with x as its address and the field is then cleared, so a link-less
    // banner has a null url rather than an empty string.
    if (link.empty()) {
        banner->url->release();
        banner->url = nullptr;
    }
    return banner;
}

/// The sponsor's pack written where the daily banner system keeps it, as a banner of the campaign.
class DailyGiftPromoTest : public DailyGiftTest {
protected:
    void SetUp() override
    {
        DailyGiftTest::SetUp();
        const auto bus = NX3::getEventBus();
        // Subscribed before any gift exists, because the impression is sent while the gift is
        // being opened.
        subscriptions.push_back(bus->subscribeVoid<Events::Sponsorship::Shown>(
            [this](const Events::Sponsorship::Shown& e) { shown.emplace_back(e.place, e.bannerId); }));
        subscriptions.push_back(bus->subscribeVoid<Events::Sponsorship::Pressed>(
            [this](const Events::Sponsorship::Pressed& e) { pressed.emplace_back(e.place, e.bannerId); }));
    }

    void TearDown() override
    {
        // The handlers capture the fixture, so they are detached first. Removing the pack is
        // harmless for a test that never wrote one, since a file that does not exist is no error
        // there.
        subscriptions.clear();
        std::filesystem::remove(DailyBannerSystem::packPath(kPromoPack));
        DailyGiftTest::TearDown();
    }

    // Writes the pack without the named pictures and only then makes its banner current. Calling
    // it again replaces the pack at the same path, which lets one test go through several packs.
    void writePack(const std::vector<std::string>& missing, const std::string& link)
    {
        std::vector<TestZipEntry> entries;
        for (const std::string& name : fullPromoPack()) {
            if (std::find(missing.begin(), missing.end(), name) == missing.end())
                entries.push_back({name, promoPng(name == "background.jpg" ? 64 : 24, 24)});
        }
        const std::filesystem::path pack = DailyBannerSystem::packPath(kPromoPack);
        std::filesystem::create_directories(pack.parent_path());
        ASSERT_TRUE(writeTestZip(pack.string(), entries));
        setDailyBanner(promoBanner(link));
    }

    std::vector<const char*> cellKinds() const
    {
        std::vector<const char*> kinds;
        for (DSFSupport* cell : gift->getCells())
            kinds.push_back(cell->className());
        return kinds;
    }

    static Vector buttonPoint(ResourceId quad) { return DSFSupport::screenPoint(quad, Vector {640, 960}); }

    std::vector<NX3::Subscription> subscriptions;
    std::vector<std::pair<int32_t, int32_t>> shown;
    std::vector<std::pair<int32_t, int32_t>> pressed;
};

// One pack and what the gift should look like with it: the cell classes, the place of the claim
// button and the gift's art.
struct PromoPackCase {
    const char* name = nullptr;
    std::vector<std::string> missing;
    bool fellBack = false;
    /// The classes of the five cells, day 2 the current one.
    std::vector<std::string> cells;
    ResourceId claimQuad;
    int64_t giftArt = 0;
};

const char* const kCustom = "DSFSupportCustomizable";
const char* const kDefault = "DSFSupportDefault";

const PromoPackCase kPromoPackCases[] = {
    {"the full pack", {}, false, {kCustom, kCustom, kCustom, kCustom, kCustom},
     IMG_DAILY_SPIN_CUSTOMIZE_MARKERS_M_marker_button, FL_DAILY_SPIN_CUSTOMIZABLE_DAYS},
    // the background, the other days' cells and the gift object are built before the head
    {"no head.png", {"head.png"}, true, {kCustom, kCustom, kDefault, kCustom, kCustom},
     IMG_DAILY_SPIN_FTP_M_collect_btn, FL_DAILY_SPIN_FTP_DAYS},
    {"no day_selected.png", {"day_selected.png"}, true, {kDefault, kDefault, kDefault, kDefault, kDefault},
     IMG_DAILY_SPIN_FTP_M_collect_btn, FL_DAILY_SPIN_FTP_DAYS},
};

TEST_F(DailyGiftPromoTest, APackLackingAPictureFallsBackFromThatPieceOn)
{
    for (const PromoPackCase& c : kPromoPackCases) {
        SCOPED_TRACE(c.name);
        writePack(c.missing, "lk:app:4711");
        open(2, kPromoDays);
        // Stays true after a fallback, since the same builder carries on with other art. The cast
        // below depends on it, so the test stops here if it fails.
        ASSERT_TRUE(gift->getBuilder().isPromo);
        const auto& builder = static_cast<const PromoViewBuilder&>(gift->getBuilder());
        EXPECT_EQ(builder.hasFallenBack(), c.fellBack);
        const std::vector<const char*> classes = cellKinds();
        // Turned into strings so that the names are compared by their text and not by the
        // addresses of the literals.
        const std::vector<std::string> kinds(classes.begin(), classes.end());
        EXPECT_EQ(kinds, c.cells);
        const Vector claimAt = buttonPoint(c.claimQuad);
        EXPECT_FLOAT_EQ(gift->getClaimButton()->x, claimAt.x);
        EXPECT_FLOAT_EQ(gift->getClaimButton()->y, claimAt.y);
        // Asked once the build is over, so it gives the built-in art for both packs that fell
        // back. The cast is needed because giftResource is not const.
        EXPECT_EQ(const_cast<ViewBuilder&>(gift->getBuilder()).giftResource(), c.giftArt);
        if (!c.fellBack) {
            EXPECT_EQ(gift->getCells()[0]->getRewardDecoration(), nullptr) << "the day's character in its place";
            EXPECT_EQ(gift->getCells()[0]->getIcon(), nullptr);
        }
        ASSERT_TRUE(waitForClaim()) << "the gift works the same";
        gift->onKeyDown(0);
        ASSERT_TRUE(runUntil([this] { return closes == 1; }));
        // The next case waits for closes to reach 1 again; without the reset that wait would end
        // at once.
        root->removeChild(gift);
        closes = 0;
    }
}

// One impression when the gift opens; a press on the claim button reports the reward place, a touch on the banner
// the banner's place; the back key reports nothing.
TEST_F(DailyGiftPromoTest, TheSponsorHearsOneShownAndThePressesOfClaimAndBanner)
{
    writePack({}, "");
    open(0, kPromoDays);
    // Checked before any frame is run, so opening alone must send the impression, with place 0 and
    // the campaign's number.
    EXPECT_EQ(shown, (std::vector<std::pair<int32_t, int32_t>> {{0, kPromoCampaign}}));
    ASSERT_TRUE(waitForClaim());
    drawFrame();
    const Vector banner = buttonPoint(IMG_DAILY_SPIN_CUSTOMIZE_MARKERS_M_marker_banner);
    // The banner is hit by screen position and the claim button by its identifier, and the two
    // report different places: 0 for the banner, 1 for the reward.
    EXPECT_TRUE(gift->onTouchDown(NX::Touch {0, banner.x, banner.y}));
    gift->onTouchUp(NX::Touch {0, banner.x, banner.y});
    EXPECT_EQ(pressed, (std::vector<std::pair<int32_t, int32_t>> {{0, kPromoCampaign}})) << "the link-less banner";
    gift->onButtonPressed(DailySpinFtp::kClaimButtonId);
    EXPECT_EQ(pressed, (std::vector<std::pair<int32_t, int32_t>> {{0, kPromoCampaign}, {1, kPromoCampaign}}));
    ASSERT_TRUE(runUntil([this] { return closes == 1; }));
    // Counted again after the gift has closed, as neither the presses nor the closing may add an
    // impression.
    EXPECT_EQ(shown.size(), 1u);

    root->removeChild(gift);
    // Emptied so that anything found at the end must come from the second gift, which is taken
    // with the back key only.
    pressed.clear();
    open(1, kPromoDays);
    ASSERT_TRUE(waitForClaim());
    gift->onKeyDown(0);
    EXPECT_TRUE(pressed.empty()) << "the back key is no press on the sponsor's art";
}

TEST_F(DailyGiftPromoTest, WithoutABannerOrWithAdsOffTheBuiltInArtShowsAndNothingIsReported)
{
    open(0, kPromoDays);
    EXPECT_FALSE(gift->getBuilder().isPromo) << "no banner";
    root->removeChild(gift);
    writePack({}, "");
    // The switch is needed only while the gift opens, because the builder is chosen then. It is
    // put back right away, so that other tests do not inherit it.
    BannerPlayerFacts::adsDisabled = [] { return true; };
    open(0, kPromoDays);
    BannerPlayerFacts::adsDisabled = [] { return false; };
    EXPECT_FALSE(gift->getBuilder().isPromo) << "ads switched off";
    // The list is not cleared in between, so this covers both openings.
    EXPECT_TRUE(shown.empty());
}

TEST_F(DailyGiftPromoTest, TheBannerPackNameIsTheDailyBannerSystems)
{
    // The first check ties the builder to the path the banner system uses, the second pins the
    // file name itself, so changing both sides together would still be noticed.
    EXPECT_EQ(PromoViewBuilder::bannerPackName(12), DailyBannerSystem::packPath(12));
    EXPECT_EQ(std::filesystem::path(PromoViewBuilder::bannerPackName(12)).filename(), "bannerpack_12");
}

} // namespace
