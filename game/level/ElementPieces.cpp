#include "game/level/ElementPieces.h"

#include "nxkit/ui/FlashAnimation.h"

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
