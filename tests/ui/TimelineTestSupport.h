#pragma once

#include "nxkit/ui/ActionData.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <string>
#include <vector>

/// Writes what a timeline tells its delegate into a shared event list.
class RecordingDelegate : public TimelineDelegate {
public:
    explicit RecordingDelegate(std::vector<std::string>* events) : events(events) {}

    void timelineReachedKeyFrame(Timeline*, KeyFrame* keyFrame, int32_t index) override
    {
        events->push_back("reached " + std::to_string(keyFrame->trackType) + ":" + std::to_string(index));
    }
    void timelineFinished(Timeline*) override { events->push_back("finished"); }

    std::vector<std::string>* events;
};

/// An element that notes every action it is asked to carry out as "kind:value0".
class RecordingElement : public BaseElement {
public:
    static RecordingElement* create()
    {
        auto* element = new RecordingElement();
        element->init();
        element->autorelease();
        return element;
    }

    bool handleAction(const ActionData* data) override
    {
        actions.push_back(std::to_string(data->kind) + ":" + std::to_string(static_cast<int>(data->value0)));
        return BaseElement::handleAction(data);
    }

    std::vector<std::string> actions;
};

/// A timeline moving x from `from` to `to` over `seconds` with one easing.
inline Timeline* makeMoveTimeline(float from, float to, float seconds, uint8_t transition = 0)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    timeline->addKeyFrame(KeyFrame::makePosition(from, 0, KeyFrame::FRAME_TRANSITION_LINEAR, 0));
    timeline->addKeyFrame(KeyFrame::makePosition(to, 0, transition, seconds));
    return timeline;
}
