#include "game/app/FeatureModules.h"

#include "game/app/ModuleInitializers.h"
#include "game/features/customization/Module.h"
#include "game/features/externalpurchases/Module.h"
#include "game/features/personaloffer/popup/Module.h"

namespace mok2 {

namespace {

// the order is the product's: a later module may find what an earlier one registered
const FeatureModule kModules[] = {
    {"mok2::rateme::initialize", rateme::initialize},
    {"mok2::personaloffer::initialize", personaloffer::registerModule},
    {"mok2::externalpurchases::initialize", externalpurchases::registerModule},
    {"mok2::coinfruits::initialize", coinfruits::initialize},
    {"mok2::customization::initialize", customization::registerModule},
    {"mok2::extralevels::initialize", extralevels::initialize},
    {"mok2::initializeTimeCounter", initializeTimeCounter},
};

} // namespace

std::span<const FeatureModule> featureModules()
{
    return kModules;
}

} // namespace mok2
