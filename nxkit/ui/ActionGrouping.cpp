/*
 * Collects actions into a pending group and writes a closed group to the timeline as one keyframe.
 */
#include "nxkit/ui/ActionGrouping.h"

#include "nxkit/ui/Action.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"

void ActionGrouping::add(Action* action, float time)
{
    // With delays 0, 0 and 0.5 the third action closes the first group at time 0 and opens one at
    // 0.5.
    if (time > 0 && pending) {
        addPendingKeyFrame();
        groupTime = time;
    }
    if (!pending)
        pending = ZArray<Action>::create();
    pending->addObject(action);
}

void ActionGrouping::finish()
{
    if (groupTime > 0 && pending)
        addPendingKeyFrame();
    pending = nullptr;
}

void ActionGrouping::addPendingKeyFrame()
{
    KeyFrameValue value{};
    value.actions = pending;
    timeline->addKeyFrame(
        KeyFrame(KeyFrame::TRACK_ACTIONS, KeyFrame::FRAME_TRANSITION_LINEAR, value, false, groupTime));
    pending = nullptr;
}
