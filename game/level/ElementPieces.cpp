/*
 * Null-tolerant helpers for building screens from animation files and for finding their children
 * and timelines.
 */
#include "game/level/ElementPieces.h"

#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"

BaseElement* createElementPiece(int64_t file, std::initializer_list<int32_t> clips, TimelineDelegate* delegate,
                                float width, float height)
{
    FlashAnimation* piece = createAnimationParts(file, clips);
    if (!piece)
        return BaseElement::createWithSize(width, height);
    piece->setAnchorAndParentAnchor(BaseElement::CENTER);
    piece->setTimelinesDelegate(delegate);
    return piece;
}

BaseElement* namedChild(BaseElement* element, const char* name)
{
    return element ? element->getChildWithName(ZString::createWithUtf8(name)) : nullptr;
}

int32_t timelineIndexOf(Timeline* timeline)
{
    return timeline && timeline->element ? timeline->element->getTimelineIndex(timeline) : -1;
}
