#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/core/ZObject.h"

#include <cstdint>

class ActionData;
class BaseElement;

/// One action of an action keyframe: a record to hand to an element's
/// handleAction when the keyframe is reached.
class Action : public ZObject {
public:
    /// Autoreleased action for target holding a new ActionData.
    static Action* createAction(BaseElement* target, uint8_t kind, float value0, float value1, float value2,
                                float value3);
    /// An AC_SDQ action that switches an image to the quad of resourceId.
    static Action* createResourceAction(BaseElement* target, ResourceId resourceId);
    /// Autoreleased action for target: with shareActionData it holds data
    /// itself, otherwise a new record with the same kind and values.
    static Action* copyWithTarget(BaseElement* target, ActionData* data, bool shareActionData);

    void dealloc() override;
    const char* className() const override { return "Action"; }

    /// Not retained: the element the action works on; null skips the action.
    BaseElement* target = nullptr;
    /// Retained.
    ActionData* data = nullptr;

private:
    static Action* createWithData(BaseElement* target, ActionData* data);
};
