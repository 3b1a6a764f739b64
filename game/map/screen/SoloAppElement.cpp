/*
 * Shows a letter that waves until its top is touched and then reports the press. Closing is a
 * separate step, called by the more-games popup through its opener.
 */
#include "game/map/screen/SoloAppElement.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"

SoloElement* SoloAppElement::initWithPos(float atX, float atY, SoloObject* object)
{
    SoloElement::initWithPos(atX, atY, object);
    width = kWidth;
    letter = FlashAnimation::createFromResourceWithChildren(FL_MAP_LETTER, {Wave, Close});
    // Without the animation the element has no touch handler; the methods below check for null for
    // the same reason.
    if (!letter)
        return this;
    letter->setTimelineLoopTypeForClip(Wave, Timeline::TIMELINE_REPLAY);
    letter->playTimeline(Wave);
    letter->setAnchors(CENTER, CENTER);
    height = letter->height;
    addChild(letter);
    if (BaseElement* top = letter->getChildWithName(ZString::createWithUtf8("letter_top"))) {
        top->setFlag(FLAG_TOUCHABLE | FLAG_TOUCH_HANDLERS, true);
        top->addTouchHandler(TOUCH_DOWN, [this](const NX::Touch&) {
            onLetterTouched();
            return true;
        });
    }
    return this;
}

void SoloAppElement::onLetterTouched()
{
    if (letter)
        letter->setTimelineLoopTypeForClip(Wave, Timeline::TIMELINE_NO_LOOP);
    onPressed();
}

void SoloAppElement::closeLetter()
{
    setFlag(FLAG_TOUCHABLE, false);
    if (!letter)
        return;
    letter->stopTimeline(Wave);
    letter->playTimeline(Close);
}
