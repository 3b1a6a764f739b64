#include "game/economy/InAppHelper.h"
#include "game/economy/PurchaseHelper.h"
#include "game/features/personaloffer/Config.h"
#include "game/features/personaloffer/Product.h"
#include "game/features/personaloffer/State.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/host/FakeStore.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mok2::personaloffer {
namespace {

std::string storeId(const char* offer)
{
    return PurchaseHelper::makeItemId(offer)->getUtf8String();
}

std::shared_ptr<Product> productOf(const std::string& id)
{
    for (const auto& product : allProducts()) {
        if (product->getId() == id)
            return product;
    }
    return nullptr;
}

std::vector<std::string> grantsSeen()
{
    std::vector<std::string> seen;
    for (const GrantRecord& grant : recordedGrants())
        seen.push_back(grant.offerId + (grant.restoreOnly ? " restore" : " bought"));
    return seen;
}

// The offers over a configuration the test writes; the stand-in's grants start empty.
class PersonalOfferTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        config = std::make_shared<Config>();
        NX3::Services::instance()->set<Config>(config);
        recordedGrants().clear();
    }
    void TearDown() override
    {
        InAppHelper::grantPersonalOffer = nullptr;
        InAppHelper::destroyInstance();
        NX3::Host::setStoreBackend(nullptr);
        NX3::Services::instance()->set<Config>(std::shared_ptr<Config>());
        recordedGrants().clear();
        ShellPreferencesTest::TearDown();
    }

    std::shared_ptr<Config> config;
};

TEST_F(PersonalOfferTest, AvailableWhileActiveAndNotPurchased)
{
    struct Case {
        const char* name;
        bool active;
        bool purchased;
        bool available;
    };
    const Case cases[] = {
        {"inactive", false, false, false},
        {"active", true, false, true},
        {"active and bought", true, true, false},
        {"inactive and bought", false, true, false},
    };
    const auto easter = productOf("easter");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config->entryFor("easter").active = c.active;
        clearOfferPurchased(*easter);
        if (c.purchased)
            easter->grant(false);
        EXPECT_EQ(c.available, isOfferAvailable(*easter));
    }
    EXPECT_EQ(nullptr, currentProduct());
    EXPECT_FALSE(State().shouldShowPopup()) << "no offer runs in this build";
}

TEST_F(PersonalOfferTest, StoreIdsAndAGrantMadeOnce)
{
    EXPECT_EQ(storeId("school"), productOf("school")->getStoreProductId());
    EXPECT_TRUE(grantOfferByStoreId(storeId("birthday"), true));
    EXPECT_TRUE(grantOfferByStoreId(storeId("birthday"), false)) << "matched, but already purchased";
    EXPECT_FALSE(grantOfferByStoreId(storeId("hat4"), false));
    EXPECT_FALSE(grantOfferByStoreId("birthday", false)) << "the bare id is no store id";
    EXPECT_EQ(grantsSeen(), std::vector<std::string>{"birthday restore"});
    EXPECT_TRUE(isOfferPurchased(*productOf("birthday")));
    relaunch();
    EXPECT_TRUE(isOfferPurchased(*productOf("birthday")));
}

TEST_F(PersonalOfferTest, TheBridgeGrantsAnOfferPaidAfterItsScreenWent)
{
    installStoreGrants();
    auto store = std::make_shared<FakeStore>(R"({"products": [], "purchased": [")" + storeId("school")
                                             + R"("], "restore": "finished"})");
    NX3::Host::setStoreBackend(store);
    InAppHelper::destroyInstance();
    InAppHelper* bridge = InAppHelper::instance();
    bridge->purchase(PurchaseHelper::makeItemId("easter"), nullptr);
    store->deliver();
    bridge->restorePurchases(nullptr);
    store->deliver();
    EXPECT_EQ(grantsSeen(), (std::vector<std::string>{"easter bought", "school restore"}));
}

} // namespace
} // namespace mok2::personaloffer
