#pragma once

#include "nxkit/ui/BaseElement.h"

#include <cstdint>
#include <vector>

class GameScene;
class RecordableObject;

/// The level's replay recorder: the registry of recordable objects, whose
/// slots never shift, and the count of fixed world steps. Not placed in the
/// element tree; the scene updates it after every world step.
class LwRecorder : public BaseElement {
public:
    static LwRecorder* create(GameScene* scene);

    LwRecorder* initWith(GameScene* scene);
    const char* className() const override { return "LwRecorder"; }
    void dealloc() override;

    /// Once per fixed world step.
    void update(float delta) override;

    /// Appends the object and gives it this recorder and the next index.
    void registerObject(RecordableObject* object);
    /// Clears the object's link and index and leaves its slot empty.
    void unregisterObject(RecordableObject* object);
    /// The object in a slot; null for an empty slot or an index outside the list.
    RecordableObject* objectAtIndex(int32_t index) const;
    /// Whether the object is registered here, at the index it carries.
    bool isRegistered(const RecordableObject* object) const;
    int32_t getObjectCount() const { return static_cast<int32_t>(m_objects.size()); }

    int32_t getStepCounter() const { return m_stepCounter; }
    /// Raised by the scene and by objects whose state position alone does not
    /// tell; the next recorded step saves every object with its velocities.
    void requestFullSnapshot() { m_fullSnapshotRequested = true; }
    bool isFullSnapshotRequested() const { return m_fullSnapshotRequested; }

private:
    GameScene* m_scene = nullptr;
    int32_t m_stepCounter = 0;
    bool m_fullSnapshotRequested = false;
    std::vector<RecordableObject*> m_objects;
};
