/*
 * Checks how a sponsorship campaign's pictures reach the store: its banner, the sponsored card,
 * the category icon and the background. Each test combines writePack(), which puts a zip of plain
 * blue pictures where the campaign's pack belongs, with configure(), which delivers the campaign
 * as XML, and then initializes the manager, which freezes the campaign. When the pack is written
 * or changed after that, refresh() makes the manager look at the images again. Drawing is judged
 * by counting blue samples on the screen, so a picture's presence can be told without knowing its
 * exact place.
 */
#include "tests/game/app/ShellApp.h"

#include "game/banners/SponsorshipEvents.h"
#include "game/banners/SponsorshipManager.h"
#include "game/banners/SponsorshipSystem.h"
#include "game/banners/views/SponsorshipStoreBanner.h"
#include "game/shell/ScreenIndex.h"
#include "game/store/StoreF2pProducts.h"
#include "game/store/screen/StoreF2pCommonElement.h"
#include "game/store/screen/StoreF2pOfferButtons.h"
#include "game/store/screen/StoreIcons.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZData.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/platform/host/UrlLauncher.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/core/TestZip.h"

#include <string>
#include <vector>

namespace {

const Pixel kSponsorBlue {30, 90, 220, 255};

// Makes a 64 by 32 picture in one opaque colour and returns the bytes of the encoded file. The
// buffer holds 2048 pixels of four bytes, 8192 in all; the alpha of the given colour is not used.
std::string png(const Pixel& colour)
{
    const std::string path = (freshTestFolder() / "picture.png").string();
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 64 * 32; ++i)
        rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, 255});
    EXPECT_TRUE(writePng(path, 64, 32, rgba));
    return readFileBytes(path);
}

/// The product with the feeder's sponsorship campaign 31 (pack 4) whose pack the test writes.
class SponsorshipStoreBannerTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        launch();
        ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
        ASSERT_NE(SponsorshipSystem::instance(), nullptr) << "registered at start-up";
        NX3::Host::setUrlOpener([this](const std::string& url) {
            events.push_back("opened " + url);
            return true;
        });
        subscriptions.push_back(NX3::getEventBus()->subscribeVoid<Events::Sponsorship::Shown>(
            [this](const Events::Sponsorship::Shown& e) {
                events.push_back("shown " + std::to_string(e.place) + " " + std::to_string(e.bannerId));
            }));
        // Both events are noted as place and banner id, so "shown 2 31" is place 2 for campaign
        // 31.
        subscriptions.push_back(NX3::getEventBus()->subscribeVoid<Events::Sponsorship::Pressed>(
            [this](const Events::Sponsorship::Pressed& e) {
                events.push_back("pressed " + std::to_string(e.place) + " " + std::to_string(e.bannerId));
            }));
    }

    void TearDown() override
    {
        // The subscriptions and the link opener refer to this fixture, so they go before the
        // application is torn down and the fixture with it.
        subscriptions.clear();
        NX3::Host::setUrlOpener(nullptr);
        if (document)
            document->release();
        ShellAppTest::TearDown();
    }

    // Writes the pack anew under the same path, so a picture left out of the names is missing from
    // the pack. Each entry holds PNG bytes whatever its extension, which includes store_bgr.jpg.
    void writePack(const std::vector<std::string>& names)
    {
        std::vector<TestZipEntry> entries;
        for (const std::string& name : names)
            entries.push_back({name, png(kSponsorBlue)});
        ASSERT_TRUE(writeTestZip(SponsorshipSystem::packPath(4), entries));
    }

    /// The campaign arrives with its pack already on disk: the pack is ready at once.
    void configure()
    {
        // The pack_id of 4 has to agree with the path used in writePack(), and the id of 31 with
        // the event texts that the tests expect.
        const std::string xml = "<remotedata><banner id=\"31\" type=\"sponsorship\" location=\"sponsorship\" "
                                "pack_id=\"4\"><url>https://sponsor.example.test/</url></banner></remotedata>";
        document = new XMLDocument();
        document->init();
        document->parseData(
            ZData::createWithBytes(reinterpret_cast<const uint8_t*>(xml.data()), static_cast<int32_t>(xml.size())));
        SponsorshipSystem::instance()->cacheWithXMLNode(document->root);
    }

    /// The images are tested again, as after a pack event.
    void refresh()
    {
        // The flag is the one that the pack-ready event raises; it is set by hand here because
        // rewriting the zip on disk sends no event.
        SponsorshipManager::instance()->needsUpdate = true;
        SponsorshipManager::instance()->updateImageExistence();
    }

    XMLDocument* document = nullptr;
    std::vector<std::string> events;
    std::vector<NX3::Subscription> subscriptions;
};

const std::vector<std::string> kStoreImages = {"store_banner.png", "store_shop_icon.png", "store_special_icon.png",
    "store_bgr.jpg"};

} // namespace

TEST_F(SponsorshipStoreBannerTest, TheSponsoredBannerRendersAndReportsPlaceTwo)
{
    // The pack has to be on disk before the campaign arrives, since this test expects the ready
    // event to have raised needsUpdate by the time configure() returns.
    writePack(kStoreImages);
    configure();
    EXPECT_TRUE(SponsorshipManager::instance()->needsUpdate) << "the pack-ready event asked for a refresh";
    SponsorshipManager::instance()->initialize();
    EXPECT_TRUE(SponsorshipSystem::instance()->frozen);
    EXPECT_TRUE(SponsorshipManager::instance()->storeImagesExist());
    EXPECT_FALSE(SponsorshipManager::instance()->mapImagesExist());

    SponsorshipStoreBanner* banner = SponsorshipStoreBanner::createIfAvailable();
    ASSERT_NE(banner, nullptr);
    // Creating the banner already reports it as shown, before it has a parent or has been drawn.
    EXPECT_EQ(events, (std::vector<std::string> {"shown 2 31"}));
    root()->getChildView(root()->getActiveChildIndex())->addChild(banner);
    frames(30);
    int blue = 0;
    // Every fourth pixel both ways gives 240 by 160 samples, each standing for 16 pixels, so more
    // than 100 hits means roughly 1600 blue pixels.
    for (int y = 0; y < 960; y += 4) {
        for (int x = 0; x < 640; x += 4)
            blue += nearPixel(readPixel(x, y), kSponsorBlue) ? 1 : 0;
    }
    EXPECT_GT(blue, 100) << "the campaign's picture is drawn";
}

// The sponsored offer's card and the sponsored category's icon show the campaign's own pictures, the
// store's default ones without them.
TEST_F(SponsorshipStoreBannerTest, TheStoresSponsoredCardAndIconWearTheCampaignsPictures)
{
    configure();
    SponsorshipManager::instance()->initialize();
    // The store's own image and animation are loaded up front, because the card and the icon are
    // built here without opening the store screen.
    for (int64_t resource : {IMG_STORE_F2P, FL_STORE_F2P})
        ASSERT_NE(app->getResourceMgr()->loadResource(resource, true), nullptr) << resource;
    struct Row {
        const char* name;
        std::vector<std::string> entries;
        bool pictures;
    };
    // without first: a picture once loaded stays with the campaign
    const Row rows[] = {
        {"a pack without store pictures", {"map_hero.png"}, false},
        {"the campaign's store pictures", kStoreImages, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writePack(row.entries);
        refresh();
        auto* card = new StoreF2pSponsorshipButton();
        card->autorelease();
        card->initWith(std::make_shared<StoreF2pSponsorshipProduct>(), nullptr);
        BaseElement* icon = StoreHelper::createProductIcon(7, nullptr);
        ASSERT_NE(icon, nullptr);
        // the frames drain the pool: both are kept until their turn is over
        card->retain();
        icon->retain();
        // The card and the icon take turns on the screen, and each is removed before the next is
        // added, so the blue of one cannot be counted for the other.
        for (BaseElement* element : {static_cast<BaseElement*>(card), icon}) {
            BaseElement* screen = root()->getChildView(root()->getActiveChildIndex());
            element->setAnchorAndParentAnchor(BaseElement::CENTER);
            screen->addChild(element);
            frames(2);
            int blue = 0;
            for (int y = 0; y < 960; y += 2) {
                for (int x = 0; x < 640; x += 2)
                    blue += nearPixel(readPixel(x, y), kSponsorBlue) ? 1 : 0;
            }
            screen->removeChild(element);
            // The limit of 50 samples, about 200 pixels at this spacing, leaves room for a few
            // stray matches in the store's default pictures.
            EXPECT_EQ(blue > 50, row.pictures) << element->className() << ": " << blue << " blue samples";
            // Balances the retain made before the loop, after the screen has let go of the
            // element.
            element->release();
        }
    }
}

// A sponsored store stands on the campaign's background picture, stretched to cover the whole screen; otherwise,
// or when the pack has no background, on the store's own tiles.
TEST_F(SponsorshipStoreBannerTest, TheSponsoredStoreBackgroundCoversTheScreen)
{
    configure();
    SponsorshipManager::instance()->initialize();
    ASSERT_NE(app->getResourceMgr()->loadResource(IMG_STORE_F2P, true), nullptr);
    struct Row {
        const char* name;
        std::vector<std::string> entries;
        bool sponsored;
        bool covered;
    };
    // The first row has a full pack, so there it is the missing sponsorship alone that leads to
    // the tiles. The covered row comes last because a picture once loaded stays with the campaign.
    const Row rows[] = {
        {"no sponsorship", kStoreImages, false, false},
        {"sponsored without the background", {"store_banner.png"}, true, false},
        {"sponsored with the background", kStoreImages, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writePack(row.entries);
        refresh();
        BaseElement* background = createStoreBackground(row.sponsored);
        // The background has to outlive the frames and its removal from the screen, so it is
        // retained here and released after the samples are taken.
        background->retain();
        BaseElement* screen = root()->getChildView(root()->getActiveChildIndex());
        screen->addChild(background);
        frames(2);
        int blue = 0;
        int samples = 0;
        // The grid has 120 rows of 80 samples, 9600 in all, reaching from (2, 2) to (634, 954). A
        // covered screen must be blue at each of them, so a picture that keeps its proportions and
        // leaves bars would fail.
        for (int y = 2; y < 960; y += 8) {
            for (int x = 2; x < 640; x += 8, ++samples)
                blue += nearPixel(readPixel(x, y), kSponsorBlue) ? 1 : 0;
        }
        screen->removeChild(background);
        background->release();
        if (row.covered)
            EXPECT_EQ(blue, samples) << "every corner of the screen";
        else
            EXPECT_EQ(blue, 0);
    }
}

TEST_F(SponsorshipStoreBannerTest, ImageGroupsOfThePack)
{
    configure();
    SponsorshipManager::instance()->initialize();
    struct Row {
        const char* name;
        std::vector<std::string> entries;
        bool store;
        bool hat;
        bool map;
    };
    // A group counts only when it is complete. The store group fails for want of its background
    // alone, and the hat without its store icon fails although both of its other pictures are
    // there, one of them as a top part.
    const Row rows[] = {
        {"store images without the background", {"store_banner.png", "store_shop_icon.png", "store_special_icon.png"},
            false, false, false},
        {"the hat's top pictures count", {"hat_front_top.png", "hat_interactive_front.png", "hat_store_icon.png"}, false,
            true, false},
        {"a hat without its store icon", {"hat_front.png", "hat_interactive_front_top.png"}, false, false, false},
        {"the map hero", {"map_hero.png"}, false, false, true},
    };
    for (const Row& row : rows) {
        writePack(row.entries);
        refresh();
        EXPECT_EQ(SponsorshipManager::instance()->storeImagesExist(), row.store) << row.name;
        EXPECT_EQ(SponsorshipManager::instance()->hatImagesExist(), row.hat) << row.name;
        EXPECT_EQ(SponsorshipManager::instance()->mapImagesExist(), row.map) << row.name;
    }
    // The pack still holds what the last row wrote, the map hero alone, so no banner can be made.
    EXPECT_EQ(SponsorshipStoreBanner::createIfAvailable(), nullptr) << "no store images";
}

TEST_F(SponsorshipStoreBannerTest, TexturesAreKeptAndTheCampaignFrozenOnce)
{
    writePack(kStoreImages);
    configure();
    SponsorshipManager::instance()->initialize();
    Texture2D* first = SponsorshipManager::instance()->textureForImage("store_banner.png");
    ASSERT_NE(first, nullptr);
    // Asking twice must give the same pointer, which shows that the texture is kept and not loaded
    // again; a name that is not in the pack gives null.
    EXPECT_EQ(SponsorshipManager::instance()->textureForImage("store_banner.png"), first);
    EXPECT_EQ(SponsorshipManager::instance()->textureForImage("absent.png"), nullptr);

    // frozen: a later configuration no longer changes the campaign, and a second initialize does nothing
    SponsorshipManager::instance()->needsUpdate = false;
    SponsorshipSystem::instance()->cacheWithXMLNode(nullptr);
    EXPECT_NE(SponsorshipManager::instance()->currentRecord(), nullptr);
    SponsorshipManager::instance()->initialize();
    EXPECT_TRUE(SponsorshipManager::instance()->storeImagesExist());
}
