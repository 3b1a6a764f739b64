#include "tests/game/app/ShellApp.h"

#include "game/economy/InAppHelper.h"
#include "game/online/PersonalOfferEvents.h"
#include "game/online/Product.h"
#include "game/features/personaloffer/popup/Popup.h"
#include "game/shell/PlayerSettings.h"
#include "game/app/ShellSettings.h"
#include "game/shell/ScreenIndex.h"
#include "nxkit/platform/host/FakeStore.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/platform/host/StoreBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using mok2::personaloffer::Product;

bool isCaptionRed(const Pixel& p)
{
    return p.r > 60 && p.r < 140 && p.g < 40 && p.b < 40;
}

bool isCloseButtonRed(const Pixel& p)
{
    return p.r > 200 && p.g < 90 && p.b < 80;
}

/// The offer popup of a test product over the menu of the whole application, bought from a fake store.
class PersonalOfferPopupTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        // one the store bridge sells: it grants what is paid, the popup only shows
        product = std::make_shared<mok2::personaloffer::EasterProduct>();
    }

    void TearDown() override
    {
        mok2::personaloffer::setCurrentProduct(nullptr);
        ShellAppTest::TearDown();
        InAppHelper::destroyInstance();
        NX3::Host::setStoreBackend(nullptr);
    }

    /// The menu over a store whose answer to the product is `outcome` (a launch, or a relaunch over the same data
    /// folder), the popup shown over it.
    void showOverTheMenu(const std::string& outcome)
    {
        const std::string id = product->getStoreProductId();
        store = std::make_shared<FakeStore>(R"({"products": [{"id": ")" + id + R"(", "price": 4.99}], "outcomes": {")" +
                                            id + R"(": ")" + outcome + R"("}})");
        NX3::Host::setStoreBackend(store);
        InAppHelper::destroyInstance();
        if (app) {
            relaunch();
        } else {
            launch();
            setUserAge(30);
            ShellSettings::setBool("PREFS_PLAY_INTRO", false);
        }
        ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
        menuBefore = readPixel(kMenuSpotX, kMenuSpotY);
        mok2::personaloffer::setCurrentProduct(product);
        popup = mok2::personaloffer::showPopup(mok2::personaloffer::PlacementShop);
        popup->retain();
        frames(40);
    }

    /// Buys from the popup and lets the store answer.
    void buy()
    {
        popup->buy();
        for (int frame = 0; frame < 5; ++frame) {
            frames(1);
            store->deliver();
        }
        frames(60);
    }

    /// Pixels of the frame in the rectangle (screen coordinates, top row first) that pass the test.
    static int countInRect(int left, int top, int right, int bottom, bool (*test)(const Pixel&))
    {
        const std::vector<uint8_t> pixels = readPixels(0, 0, 640, 960);
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                // the frame is read bottom row first
                const uint8_t* p = &pixels[(static_cast<size_t>(959 - y) * 640 + x) * 4];
                count += test(Pixel{p[0], p[1], p[2], p[3]}) ? 1 : 0;
            }
        }
        return count;
    }

    /// The classes of what is shown over the screen, in order.
    std::vector<std::string> overTheScreen() const
    {
        std::vector<std::string> names;
        View* screen = root() ? root()->getDeepestActiveView() : nullptr;
        for (int32_t i = 0; screen && i < screen->childrenCount(); ++i) {
            BaseElement* child = screen->getChild(i);
            const std::string name = child ? child->className() : "";
            if (name == "mok2::personaloffer::Popup" || name == "Mok2Popup" || name == "ThanksPopup")
                names.push_back(name);
        }
        return names;
    }

    /// A spot of the menu's background, bottom-up as `readPixel` counts.
    static constexpr int kMenuSpotX = 600;
    static constexpr int kMenuSpotY = 360;

    std::shared_ptr<Product> product;
    std::shared_ptr<FakeStore> store;
    mok2::personaloffer::Popup* popup = nullptr;
    Pixel menuBefore{};
};

} // namespace

TEST_F(PersonalOfferPopupTest, TheTestProductsPopupIsDrawnOverTheDimmedMenuAndBuysThroughTheStore)
{
    struct Case {
        const char* outcome;
        bool bought;
        std::vector<std::string> shown;
    };
    const std::string offer = "mok2::personaloffer::Popup";
    // a bought offer is bought for good, so it comes last
    const Case cases[] = {{"cancelled", false, {offer}}, {"failed", false, {offer, "Mok2Popup"}},
                          {"purchased", true, {"ThanksPopup"}}};
    int purchases = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        showOverTheMenu(c.outcome);
        using mok2::personaloffer::events::PersonalOfferPurchased;
        NX3::Subscription purchased = NX3::getEventBus()->subscribeVoid<PersonalOfferPurchased>(
            [&purchases](const PersonalOfferPurchased&) { ++purchases; });
        {
            SCOPED_TRACE("the menu dimmed, the offer's caption and the close button in the middle");
            const Pixel dimmed = readPixel(kMenuSpotX, kMenuSpotY);
            EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (menuBefore.r + menuBefore.g + menuBefore.b) * 3 / 4)
                << int(menuBefore.g) << " dimmed to " << int(dimmed.g);
            EXPECT_GT(countInRect(200, 450, 440, 520, isCaptionRed), 300) << "the caption's dark red text";
            EXPECT_GT(countInRect(270, 450, 360, 530, isCloseButtonRed), 2000) << "the close button around its cross";
        }
        buy();
        EXPECT_EQ(mok2::personaloffer::isOfferPurchased(*product), c.bought);
        EXPECT_EQ(overTheScreen(), c.shown) << "a failure adds its message; only a purchase closes the offer";
        popup->release();
        purchased.unsubscribe();
    }
    EXPECT_EQ(purchases, 1) << "granted once";
}
