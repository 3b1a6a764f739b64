#pragma once

#include <cstdint>

class LwRecorder;
namespace RecordLw {
class ObjectState;
}

/// What the replay recorder saves and hint playback restores: the objects
/// decide what their state is and when it has changed.
class RecordableObject {
public:
    /// Leaves its recorder, so the recorder never holds a freed object.
    virtual ~RecordableObject();

    /// Whether the object takes part in snapshots at all.
    virtual bool isRecordable() = 0;
    /// Whether the object must be saved at this step.
    virtual bool hasChangedSince(int32_t step) = 0;
    virtual void saveState(RecordLw::ObjectState* state, int32_t step) = 0;
    virtual void loadState(const RecordLw::ObjectState& state) = 0;
    /// What kind of object a journal event names: a single-body element's type
    /// code, ROPE for a rope. Playback checks it before acting on the object.
    virtual int32_t getRecordedType() const { return NOT_PLAYABLE; }

    static constexpr int32_t NOT_PLAYABLE = -1;
    static constexpr int32_t ROPE = -2;

    /// Set only by the recorder: the recorder the object is registered with
    /// and its position in the recorder's list, -1 when not registered.
    LwRecorder* recorder = nullptr;
    int32_t recorderIndex = -1;
};
