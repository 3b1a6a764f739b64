#include "game/economy/InAppHelper.h"

InAppHelper* InAppHelper::instance()
{
    static InAppHelper helper;
    return &helper;
}
