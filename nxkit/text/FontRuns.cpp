#include "nxkit/text/FontRuns.h"

namespace NX3 {

int32_t FontRuns::add(const LEFontInstance* font, int32_t limit)
{
    // Limits strictly rise, so no run is empty; a first limit of 0 fails too.
    if (limit <= getLimit()) {
        return -1;
    }
    runs.push_back({ font, limit });
    return getCount() - 1;
}

} // namespace NX3
