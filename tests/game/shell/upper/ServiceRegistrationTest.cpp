/*
 * Checks what the two start-up steps leave in a service container: which implementation answers
 * for an interface, in what order the types were registered, and whether the crash service is
 * present. The fixture runs the early step before each test, and the test body then runs the
 * framework step itself, after any change to the build table. That table is global, so the fixture
 * keeps the two crash identifiers and puts them back afterwards.
 */
#include "game/shell/BuildTable.h"
#include "game/shell/EarlyServices.h"
#include "game/shell/upper/ProductServices.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/TypeIndex.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/ios/HockeyApp.h"
#include "nxkit/text/DumbTextLayoutEngine.h"
#include "nxkit/text/IFontProvider.h"
#include "nxkit/text/IIncrementalAtlasPacker.h"
#include "nxkit/text/ITextLayoutEngine.h"
#include "nxkit/text/NX2FontTextureManager.h"
#include "nxkit/ui/TextureRebindingTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class ServiceRegistrationTest : public testing::Test {
protected:
    void SetUp() override { NX2::initEarlyServices(services); }

    void TearDown() override
    {
        buildTable[BT_CRASH_REPORT_LIVE_ID] = savedLive;
        buildTable[BT_CRASH_REPORT_BETA_ID] = savedBeta;
        services->releaseAll();
        ZAutoreleasePool::drain();
    }

    // Gives the type's index in the registration order. A type that was never registered gets the
    // size of the list, which is larger than any real index.
    template <typename T>
    size_t placeOf() const
    {
        const std::vector<uint32_t>& order = services->getRegistrationOrder();
        return static_cast<size_t>(std::find(order.begin(), order.end(), NX3::serviceTypeIndex<T>()) - order.begin());
    }

    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    // Both pointers are read while the fixture is constructed, before SetUp and the test body run,
    // so they hold the values from before this test's changes.
    const char* savedLive = buildTable[BT_CRASH_REPORT_LIVE_ID];
    const char* savedBeta = buildTable[BT_CRASH_REPORT_BETA_ID];
};

} // namespace

TEST_F(ServiceRegistrationTest, TheFontStepsLeaveTheSimpleEngineAndTheFirstGenerationTextureManager)
{
    NX2::initFrameworkServices(services);
    // The cast gives null both for a missing service and for one of another class, so one check
    // covers both cases.
    EXPECT_NE(std::dynamic_pointer_cast<NX3::DumbTextLayoutEngine>(services->get<NX3::ITextLayoutEngine>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<NX2::FontTextureManager>(services->get<NX3::IFontTextureManager>()), nullptr);
    EXPECT_NE(services->get<NX3::IFontProvider>(), nullptr);
    // the repeated steps keep the places of the first registrations
    EXPECT_LT(placeOf<NX3::IIncrementalAtlasPackerFactory>(), placeOf<NX3::IFontTextureManager>());
    EXPECT_LT(placeOf<NX3::IFontTextureManager>(), placeOf<NX3::ITextLayoutEngine>());
    EXPECT_LT(placeOf<NX3::ITextLayoutEngine>(), placeOf<TextureRebindingTracker>());
    EXPECT_LT(placeOf<TextureRebindingTracker>(), placeOf<NX3::IFontProvider>());
    // A missing type would sit at the list's size, so this last bound, together with the rising
    // chain above, proves that all five types are registered.
    EXPECT_LT(placeOf<NX3::IFontProvider>(), services->getRegistrationOrder().size());
}

TEST_F(ServiceRegistrationTest, TheCrashServiceComesOnlyWithALiveIdentifier)
{
    struct Row {
        const char* name;
        const char* live;
        const char* beta;
        bool registered;
    };
    // The live identifier alone decides: a beta one neither brings the service in by itself nor
    // keeps it out beside a live one.
    const Row rows[] = {
        {"no identifiers", "", "", false},
        {"beta only", "", "0123456789abcdef0123456789abcdef", false},
        {"live only", "fedcba9876543210fedcba9876543210", "", true},
        {"both", "fedcba9876543210fedcba9876543210", "0123456789abcdef0123456789abcdef", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // SetUp and the previous row have already filled the container. Emptying it and repeating
        // the early step keeps a crash service registered by one row from being found in the next.
        services->releaseAll();
        NX2::initEarlyServices(services);
        buildTable[BT_CRASH_REPORT_LIVE_ID] = row.live;
        buildTable[BT_CRASH_REPORT_BETA_ID] = row.beta;
        NX2::initFrameworkServices(services);
        EXPECT_EQ(services->get<NX3::IHockeyApp>() != nullptr, row.registered);
    }
}
