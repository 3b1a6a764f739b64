/*
 * Builds autoreleased action records and turns their float values into whole indices.
 */
#include "nxkit/ui/ActionData.h"

ActionData* ActionData::create(uint8_t kind, float value0, float value1, float value2, float value3)
{
    auto* data = new ActionData();
    data->init();
    data->kind = kind;
    data->value0 = value0;
    data->value1 = value1;
    data->value2 = value2;
    data->value3 = value3;
    data->autorelease();
    return data;
}

int32_t ActionData::toIndex(float value)
{
    // NaN fails both comparisons, so the negated test catches it; 3.9 gives 3.
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return -1;
    return static_cast<int32_t>(value);
}
