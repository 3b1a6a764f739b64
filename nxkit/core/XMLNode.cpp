#include "nxkit/core/XMLNode.h"

#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

XMLNode* XMLNode::init()
{
    if (!ZObject::init())
        return nullptr;
    children = (new ZArray<XMLNode>())->initWithCapacity(10);
    children->growthStep = 10;
    attributes = (new ZDictionary())->init();
    return this;
}

void XMLNode::dealloc()
{
    zReleaseAndSet(children, static_cast<ZArray<XMLNode>*>(nullptr));
    zReleaseAndSet(attributes, static_cast<ZDictionary*>(nullptr));
    zReleaseAndSet(name, static_cast<ZString*>(nullptr));
    zReleaseAndSet(text, static_cast<ZString*>(nullptr));
    ZObject::dealloc();
}

ZString* XMLNode::attributeValue(const ZString* attributeName) const
{
    return static_cast<ZString*>(attributes->objectForKey(attributeName));
}

bool XMLNode::hasAttribute(const ZString* attributeName) const
{
    return attributeValue(attributeName) != nullptr;
}

ZString* XMLNode::getAttribute(const ZString* attributeName, ZString* defaultValue) const
{
    ZString* value = attributeValue(attributeName);
    return value ? value : defaultValue;
}

int32_t XMLNode::getIntAttribute(const ZString* attributeName, int32_t defaultValue) const
{
    const ZString* value = attributeValue(attributeName);
    return value ? value->intValue() : defaultValue;
}

int64_t XMLNode::getLongLongAttribute(const ZString* attributeName, int32_t defaultValue) const
{
    const ZString* value = attributeValue(attributeName);
    return value ? value->longLongValue() : static_cast<int64_t>(defaultValue);
}

float XMLNode::getFloatAttribute(const ZString* attributeName, float defaultValue) const
{
    const ZString* value = attributeValue(attributeName);
    return value ? value->floatValue() : defaultValue;
}

bool XMLNode::getBoolAttribute(const ZString* attributeName, bool defaultValue) const
{
    const ZString* value = attributeValue(attributeName);
    return value ? value->getText() == U"true" : defaultValue;
}

XMLNode* XMLNode::findChild(const ZString* childName, bool recursive) const
{
    for (int32_t i = 0; i < children->count(); ++i) {
        XMLNode* child = children->objectAtIndex(i);
        if (child->name->isEqualToString(childName))
            return child;
        if (recursive && child->children->count() > 0) {
            if (XMLNode* found = child->findChild(childName, true))
                return found;
        }
    }
    return nullptr;
}
