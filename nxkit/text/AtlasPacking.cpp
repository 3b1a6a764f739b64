/*
 * Finds the padding to an aligned coordinate: 5 at alignment 4 gives 3.
 */
#include "nxkit/text/AtlasPacking.h"

namespace NX3 {

int32_t AtlasRequest::alignmentGap(int32_t v) const
{
    return (alignment - v % alignment) % alignment;
}

} // namespace NX3
