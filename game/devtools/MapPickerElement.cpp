/*
 * Allocates a row and initialises it as a button; its entry is filled in afterwards.
 */
#include "game/devtools/MapPickerElement.h"

MapPickerElement* MapPickerElement::create(BaseElement* up, BaseElement* down, int32_t id)
{
    auto* row = new MapPickerElement();
    row->autorelease();
    row->initWithElements(up, down, id);
    return row;
}
