/*
 * Translates between blending modes and GL factor pairs through one table, read by index in one
 * direction and searched in the other.
 */
#include "nxkit/ui/BlendingMode.h"

namespace {

struct FactorPair {
    uint32_t source = 0;
    uint32_t destination = 0;
};

// A row's position is its mode number, so the order must follow BlendingMode: mode 2 gives
// SRC_ALPHA and ONE, and that pair gives 2 back.
const FactorPair kModeFactors[] = {
    {BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA},
    {BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA},
    {BlendFactor::SRC_ALPHA, BlendFactor::ONE},
    {BlendFactor::ONE, BlendFactor::ONE},
    {BlendFactor::ONE_MINUS_DST_COLOR, BlendFactor::ONE},
    {BlendFactor::DST_COLOR, BlendFactor::ONE_MINUS_SRC_ALPHA},
};

const int32_t kFactorModeCount = sizeof(kModeFactors) / sizeof(kModeFactors[0]);

} // namespace

bool blendFactorsForMode(int32_t mode, uint32_t* source, uint32_t* destination)
{
    // On false the outputs are left unwritten.
    if (mode < 0 || mode >= kFactorModeCount)
        return false;
    *source = kModeFactors[mode].source;
    *destination = kModeFactors[mode].destination;
    return true;
}

int8_t blendingModeForFactors(uint32_t source, uint32_t destination)
{
    for (int32_t mode = 0; mode < kFactorModeCount; ++mode) {
        if (kModeFactors[mode].source == source && kModeFactors[mode].destination == destination)
            return static_cast<int8_t>(mode);
    }
    return BLENDING_UNCHANGED;
}
