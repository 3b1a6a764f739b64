/*
 * Chains the popup's animations: the end of the show timeline starts the gift's opening clip, and
 * the end of its closing clip notifies the delegate, then hides the popup.
 */
#include "game/level/hud/GiftPopup.h"

#include "nxkit/ui/PopupDelegate.h"
#include "nxkit/ui/Timeline.h"

void GiftPopup::onButtonPressed(int32_t buttonId)
{
    // the gift is not open yet while the popup appears
    if (isTimelinePlaying(showTimelineIndex))
        return;
    if (buttonId == kCloseButtonId) {
        closeGift();
        return;
    }
    if (delegate)
        delegate->popupCustomButtonPressed(this, buttonId);
}

void GiftPopup::timelineFinished(Timeline* timeline)
{
    if (giftAnimation && timeline->element == giftAnimation) {
        // With the default indices, the end of clip 0 (opening) stops here and the end of clip 1
        // goes on to hide.
        if (giftAnimation->getTimelineIndex(timeline) != closeTimeline)
            return;
        if (delegate)
            delegate->popupCloseButtonPressed(this);
        // The base version is named because this class's own hide() would start the closing clip
        // again.
        Mok2Popup::hide();
        return;
    }
    // Compared before the base handler runs, so its changes to the timelines cannot affect the
    // result.
    const bool shown = timeline == getTimeline(showTimelineIndex);
    Mok2Popup::timelineFinished(timeline);
    if (shown)
        openGift();
}

void GiftPopup::hide()
{
    closeGift();
}

void GiftPopup::openGift()
{
    if (giftAnimation)
        giftAnimation->playTimeline(openTimeline);
    closing = false;
}

void GiftPopup::closeGift()
{
    closing = true;
    if (giftAnimation && giftAnimation->getTimeline(closeTimeline)) {
        giftAnimation->playTimeline(closeTimeline);
        return;
    }
    // a gift without its closing clip would never end: the popup goes at once
    if (delegate)
        delegate->popupCloseButtonPressed(this);
    Mok2Popup::hide();
}
