#pragma once

// Element files for the factory and animation tests: the encoded samples of
// tests/ui/data, messages built in code, and a readable summary of the
// action keyframes a timeline holds.

#include "nxkit/core/ZData.h"
#include "nxkit/ui/Action.h"
#include "nxkit/ui/ActionData.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/Track.h"
#include "nxbuild_generated/element_serialization.pb.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

/// The bytes of an encoded sample element file, autoreleased; empty when missing.
inline ZData* readElementFile(const std::string& name)
{
    std::ifstream file(std::string(NX_TEST_ELEMENT_FILES).append("/").append(name), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ZData::createWithBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
}

inline ZData* messageData(const ElementSerialization::BaseElement& message)
{
    const std::string bytes = message.SerializeAsString();
    return ZData::createWithBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
}

/// "time[kind:value0,value1 ...]" per action keyframe, joined by spaces;
/// empty without an action track.
inline std::string describeActions(const Timeline* timeline)
{
    const Track* track = timeline ? timeline->getTrack(KeyFrame::TRACK_ACTIONS) : nullptr;
    if (!track)
        return "";
    std::ostringstream out;
    for (int32_t i = 0; i < track->keyFrameCount; ++i) {
        const KeyFrame& keyFrame = track->keyFrames[i];
        out << (i ? " " : "") << keyFrame.time << "[";
        const ZArray<Action>* actions = keyFrame.value.actions;
        for (int32_t j = 0; actions && j <= actions->lastIndex; ++j) {
            const ActionData* data = actions->items[j]->data;
            out << (j ? " " : "") << int(data->kind) << ":" << data->value0 << "," << data->value1;
        }
        out << "]";
    }
    return out.str();
}

/// "time(transition)=a,b,c,d" per keyframe of a value track, joined by spaces.
inline std::string describeValues(const Timeline* timeline, int32_t type)
{
    const Track* track = timeline ? timeline->getTrack(type) : nullptr;
    if (!track)
        return "";
    std::ostringstream out;
    for (int32_t i = 0; i < track->keyFrameCount; ++i) {
        const KeyFrame& k = track->keyFrames[i];
        out << (i ? " " : "") << k.time << "(" << int(k.transition) << ")=" << k.value.f[0] << "," << k.value.f[1]
            << "," << k.value.f[2] << "," << k.value.f[3];
    }
    return out.str();
}
