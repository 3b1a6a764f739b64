#include "nxkit/ui/Action.h"

#include "nxkit/ui/ActionData.h"

Action* Action::createWithData(BaseElement* target, ActionData* data)
{
    auto* action = new Action();
    action->init();
    action->target = target;
    action->data = data;
    if (data)
        data->retain();
    action->autorelease();
    return action;
}

Action* Action::createAction(BaseElement* target, uint8_t kind, float value0, float value1, float value2,
                             float value3)
{
    return createWithData(target, ActionData::create(kind, value0, value1, value2, value3));
}

Action* Action::createResourceAction(BaseElement* target, ResourceId resourceId)
{
    const auto r = static_cast<uint32_t>(resourceId.value);
    return createAction(target, ActionData::AC_SDQ, static_cast<float>(r >> 16), static_cast<float>(r & 0xFFFF),
                        0, 0);
}

Action* Action::copyWithTarget(BaseElement* target, ActionData* data, bool shareActionData)
{
    if (shareActionData || !data)
        return createWithData(target, data);
    return createAction(target, data->kind, data->value0, data->value1, data->value2, data->value3);
}

void Action::dealloc()
{
    zReleaseAndSet(data, static_cast<ActionData*>(nullptr));
    ZObject::dealloc();
}
