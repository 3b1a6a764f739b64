/*
 * Runs the early and then the framework registration on a service container of its own, and checks
 * which concrete classes stand behind the interfaces and in what order three of them were
 * registered.
 */
#include "game/shell/EarlyServices.h"
#include "game/app/ProductServices.h"
#include "nxkit/bms/DefaultCache.h"
#include "nxkit/bms/DefaultConfiguration.h"
#include "nxkit/bms/HalvoInterstitialManager.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/TypeIndex.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/playcanvas/IosPlaycanvasManager.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(BannerManagementRegistration, TheFrameworkRegistrationMakesTheRealServicesInOrder)
{
    auto services = std::make_shared<NX3::Services>();
    NX2::initEarlyServices(services);
    NX2::initFrameworkServices(services);
    // The cast gives null both when nothing is registered and when another class is, so one check
    // covers both cases.
    EXPECT_NE(std::dynamic_pointer_cast<NX3::Bms::DefaultConfiguration>(services->get<NX3::Bms::IConfiguration>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<NX3::Bms::DefaultCache>(services->get<NX3::Bms::ICache>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<NX3::Bms::HalvoInterstitialManager>(services->get<NX3::Bms::IInterstitialManager>()),
        nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<NX3::PlayCanvas::IosPlaycanvasManager>(
                  services->get<NX3::PlayCanvas::IPlaycanvasManager>()),
        nullptr);
    // the cache listens for the configuration's updates and the manager for the cache's requests
    const std::vector<uint32_t>& order = services->getRegistrationOrder();
    // Gives the index in the registration order; a type that isn't there gets order.size(), past
    // every registered one.
    auto placeOf = [&order](uint32_t type) { return std::find(order.begin(), order.end(), type) - order.begin(); };
    EXPECT_LT(placeOf(NX3::serviceTypeIndex<NX3::Bms::IConfiguration>()), placeOf(NX3::serviceTypeIndex<NX3::Bms::ICache>()));
    EXPECT_LT(placeOf(NX3::serviceTypeIndex<NX3::Bms::ICache>()),
        placeOf(NX3::serviceTypeIndex<NX3::Bms::IInterstitialManager>()));
    services->releaseAll();
    // Drained after releaseAll(), so that objects autoreleased while the services go away are
    // freed within this test.
    ZAutoreleasePool::drain();
}
