#include "game/widgets/CategoryScrollableContainer.h"

#include "nxkit/core/ZArray.h"
// complete: destroying the element releases its timelines here
#include "nxkit/ui/Timeline.h"

CategoryScrollableContainer* CategoryScrollableContainer::alloc()
{
    return new CategoryScrollableContainer();
}

void CategoryScrollableContainer::show()
{
    ScrollableContainer::show();
    moveBy(0.0f, -initialScrollOffset);
    // only the first show scrolls
    initialScrollOffset = 0.0f;
}

bool CategoryScrollableContainer::onTouchDown(const NX::Touch& touch)
{
    // the list stays where the animation left it
    if (content && content->activeTimelines && content->activeTimelines->count() > 0)
        content->stopActiveTimelines();
    return ScrollableContainer::onTouchDown(touch);
}
