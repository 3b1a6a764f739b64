/*
 * Holds the fixed table of feature modules and hands it out as a read-only view. Each entry pairs
 * a name with a plain function pointer, so nothing is registered until a caller walks the table
 * and calls the entries with the services. A new feature needs its header above and a row placed
 * after the modules it depends on.
 */
#include "game/app/FeatureModules.h"

#include "game/features/coinfruits/Module.h"
#include "game/features/customization/Module.h"
#include "game/features/dailyrewards/Module.h"
#include "game/features/dailyspin/Module.h"
#include "game/features/externalpurchases/Module.h"
#include "game/features/extralevels/Module.h"
#include "game/features/personaloffer/popup/Module.h"
#include "game/features/rateme/Module.h"
#include "game/features/timecounter/Module.h"

namespace mok2 {

namespace {

// the order is the product's: a later module may find what an earlier one registered
const FeatureModule kModules[] = {
    {"mok2::rateme::initialize", rateme::registerModule},
    {"mok2::personaloffer::initialize", personaloffer::registerModule},
    {"mok2::externalpurchases::initialize", externalpurchases::registerModule},
    {"mok2::coinfruits::initialize", coinfruits::registerModule},
    {"mok2::customization::initialize", customization::registerModule},
    {"mok2::extralevels::initialize", extralevels::registerModule},
    {"mok2::dailyrewards::registerModule", dailyrewards::registerModule},
    {"mok2::dailyspin::registerModule", dailyspin::registerModule},
    {"mok2::initializeTimeCounter", timecounter::registerModule},
};

} // namespace

// The span points into a constant array of static lifetime, so it may be kept and copied freely
// and owns nothing.
std::span<const FeatureModule> featureModules()
{
    return kModules;
}

} // namespace mok2
