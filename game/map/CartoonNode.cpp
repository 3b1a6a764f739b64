#include "game/map/CartoonNode.h"

#include "nxkit/core/Preferences.h"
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
    Preferences* preferences = Preferences::instance;
    return preferences ? preferences->getIntForKey(ZString::createWithStdString(stateKey()), 0) : 0;
}

void CartoonNode::setBit(int32_t bit, bool flag)
{
    if (Preferences* preferences = Preferences::instance)
        preferences->setIntForKey(flag ? getBits() | bit : getBits() & ~bit, ZString::createWithStdString(stateKey()), true);
}

void CartoonNode::resetState()
{
    if (Preferences* preferences = Preferences::instance)
        preferences->removeKey(ZString::createWithStdString(stateKey()), false);
}
