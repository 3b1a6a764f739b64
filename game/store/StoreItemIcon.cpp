/*
 * Answers null whatever the item type, so the argument stays unnamed.
 */
#include "game/store/StoreItemIcon.h"

BaseElement* createStoreItemIcon(int32_t)
{
    return nullptr;
}
