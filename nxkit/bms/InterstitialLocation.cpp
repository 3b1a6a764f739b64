/*
 * Turns a location into text in two forms, the bare name and the prefixed one for streams.
 */
#include "nxkit/bms/InterstitialLocation.h"

namespace NX3::Bms {

std::string interstitialLocationName(InterstitialLocation location)
{
    switch (location) {
    case InterstitialLocation::BetweenLevels:
        return "between_levels";
    case InterstitialLocation::AfterLoad:
        return "after_load";
    }
    // Reached only for an integer cast to the enum that matches neither case.
    return {};
}

std::ostream& operator<<(std::ostream& out, InterstitialLocation location)
{
    switch (location) {
    case InterstitialLocation::BetweenLevels:
        return out << "Location::BetweenLevels";
    case InterstitialLocation::AfterLoad:
        return out << "Location::AfterLoad";
    }
    return out;
}

} // namespace NX3::Bms
