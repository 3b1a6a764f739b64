/*
 * Passes on the installed source's values by reference, or a static all-defaults object while no
 * source is set.
 */
#include "game/shell/FeederValues.h"

namespace {

const FeederValuesSource* installedFeederValues = nullptr;

} // namespace

void setFeederValuesSource(const FeederValuesSource* source)
{
    installedFeederValues = source;
}

const FeederValues& currentFeederValues()
{
    static const FeederValues none;
    return installedFeederValues ? installedFeederValues->feederValues() : none;
}
