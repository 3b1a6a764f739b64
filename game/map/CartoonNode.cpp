#include "game/map/CartoonNode.h"

#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

void CartoonNode::initWithXML(XMLNode* element)
{
    GraphNode::initWithXML(element);
    number = numberFromId();
    if (ZString* type = element->getAttribute(ZString::createWithUtf8("type"), nullptr))
        cartoonType = type->getUtf8String();
}

int32_t CartoonNode::getBits() const
{
    return readState(stateKey(), 0);
}

void CartoonNode::setBit(int32_t bit, bool flag)
{
    writeState(stateKey(), flag ? getBits() | bit : getBits() & ~bit, true);
}

void CartoonNode::resetState()
{
    removeState(stateKey());
}
