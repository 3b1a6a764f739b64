#include "game/features/customization/Configuration.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/PurchaseHelper.h"
#include "game/store/StoreF2pProducts.h"
#include "game/store/screen/SeasonalContent.h"
#include "game/store/screen/StoreF2pCategoryScreens.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "tests/game/store/screen/StoreScreensFixture.h"

#include <memory>

// The customization list hides the seasonal items not owned; the back-to-school ones come back while the
// customization feature has registered its content switches and the server turned that season on.
TEST_F(StoreScreensTest, SeasonalItemsAreListedWhenOwnedOrWhileTheirSeasonIsOn)
{
    struct Row {
        const char* item;
        bool owned;
        bool featureOn;
        bool seasonOn;
        bool listed;
    };
    const Row rows[] = {
        {"fingertrace8", false, true, true, true},
        {"candyskin8", false, true, true, true},
        {"fingertrace8", false, true, false, false},
        {"fingertrace8", false, false, true, false},
        {"candyskin8", true, false, false, true},
        {"hat8", false, true, true, false},
        {"hat8", true, false, false, true},
        {"hat1", false, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item + std::string(row.owned ? " owned" : "") + (row.featureOn ? " feature" : "") +
                     (row.seasonOn ? " season" : ""));
        std::shared_ptr<mok2::customization::Configuration> switches;
        if (row.featureOn)
            switches = std::make_shared<mok2::customization::Configuration>();
        NX3::Services::instance()->set<SeasonalContent>(switches);
        // after the switches are made: they parse the current configuration at once
        writePrefsBool(ZString::createWithUtf8("PREFS_BACK_TO_SCHOOL_CONTENT"), row.seasonOn);
        ZString* item = PurchaseHelper::makeItemId(row.item);
        PurchaseHelper::setState(item, row.owned ? PurchaseHelper::Owned : PurchaseHelper::NotOwned, false);
        StoreF2pCustomizationProduct::Fields listed;
        listed.action = row.item;
        const StoreF2pCustomizationProduct product(listed);
        EXPECT_EQ(StoreF2pCustomizationsController::isListed(product), row.listed);
    }
    NX3::Services::instance()->set<SeasonalContent>(nullptr);
}
