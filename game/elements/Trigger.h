#pragma once

#include "game/elements/GadgetClips.h"
#include "game/elements/SingleBodyObject.h"
#include "game/scene/ContactListener.h"

/// A one-shot button: the first moving object that presses it clicks it and lets every held motorised pin of
/// the level start turning.
class Trigger : public SingleBodyObject, public ContactPreSolveDelegate {
public:
    /// The node's body description over the "trigger" design.
    static Trigger* create(GameScene* scene, ZDictionary* attributes, int64_t objectId);

    using SingleBodyObject::initWith;
    Trigger* initWith(GameScene* scene, ZDictionary* attributes, int64_t objectId);
    void dealloc() override;
    const char* className() const override { return "Trigger"; }
    ZDictionary* getDesign() override;
    /// Inside the step: only flags and joint limits change.
    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;

    bool isTriggered() const { return m_triggered; }
    /// The element file's clips: armed, and the press.
    static constexpr int32_t CLIP_ARMED = 0;
    static constexpr int32_t CLIP_PRESS = 1;
    /// Pixels from the figure's centre (the cap's) down to the plate's, which lies on the body.
    static constexpr float PLATE_DROP = 16.0f;
    int32_t getClip() const { return m_clips.getClip(); }

private:
    bool m_triggered = false;
    GadgetClips m_clips;
};
