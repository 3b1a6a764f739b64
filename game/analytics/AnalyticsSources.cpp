/*
 * Holds the process's single set of report callbacks, created empty on first call.
 */
#include "game/analytics/AnalyticsSources.h"

namespace mok2::analytics {

AnalyticsSources& analyticsSources()
{
    static AnalyticsSources sources;
    return sources;
}

} // namespace mok2::analytics
