/*
 * Finds a named child to attach things to; `parent` must not be null.
 */
#include "game/menus/NamedPart.h"

#include "nxkit/core/ZString.h"
#include "nxkit/ui/BaseElement.h"

BaseElement* namedPartOr(BaseElement* parent, const char* name)
{
    BaseElement* child = parent->getChildWithName(ZString::createWithUtf8(name));
    return child ? child : parent;
}
