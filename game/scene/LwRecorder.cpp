#include "game/scene/LwRecorder.h"

#include "game/scene/RecordableObject.h"

RecordableObject::~RecordableObject()
{
    if (recorder)
        recorder->unregisterObject(this);
}

LwRecorder* LwRecorder::create(GameScene* scene)
{
    auto* recorder = new LwRecorder();
    recorder->initWith(scene);
    recorder->autorelease();
    return recorder;
}

LwRecorder* LwRecorder::initWith(GameScene* scene)
{
    BaseElement::init();
    m_scene = scene;
    m_stepCounter = 0;
    return this;
}

void LwRecorder::dealloc()
{
    // objects that outlive the recorder must not point at it
    for (RecordableObject* object : m_objects) {
        if (object) {
            object->recorder = nullptr;
            object->recorderIndex = -1;
        }
    }
    m_objects.clear();
    BaseElement::dealloc();
}

void LwRecorder::update(float)
{
    ++m_stepCounter;
    m_fullSnapshotRequested = false;
}

void LwRecorder::registerObject(RecordableObject* object)
{
    if (!object || object->recorder)
        return;
    object->recorder = this;
    object->recorderIndex = static_cast<int32_t>(m_objects.size());
    m_objects.push_back(object);
}

void LwRecorder::unregisterObject(RecordableObject* object)
{
    if (!isRegistered(object))
        return;
    m_objects[object->recorderIndex] = nullptr;
    object->recorder = nullptr;
    object->recorderIndex = -1;
}

RecordableObject* LwRecorder::objectAtIndex(int32_t index) const
{
    if (index < 0 || index >= getObjectCount())
        return nullptr;
    return m_objects[index];
}

bool LwRecorder::isRegistered(const RecordableObject* object) const
{
    return object && object->recorder == this && objectAtIndex(object->recorderIndex) == object;
}
