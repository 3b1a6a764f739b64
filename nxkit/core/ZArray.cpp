/*
 * Logs the negative index that ZArray's setObjectAtIndex has refused to store.
 */
#include "nxkit/core/ZArray.h"

#include "nxkit/core/LogPrintf.h"

void zArrayRejectIndex(int32_t index)
{
    NX::logPrintf(4, "ZArray", "Negative index %d: nothing stored", index);
}
