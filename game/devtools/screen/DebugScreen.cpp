/*
 * Lets callers create the debug screen as a plain View and install its showcase builder without
 * seeing DebugController.
 */
#include "game/devtools/screen/DebugScreen.h"

#include "game/devtools/screen/DebugController.h"

#include <utility>

namespace DebugScreen {

View* create()
{
    return DebugController::create();
}

void setShowcaseBuilder(ShowcaseBuilder builder)
{
    DebugController::showcaseEntry = std::move(builder);
}

} // namespace DebugScreen
