#include "game/online/ConfigXml.h"

#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

namespace ConfigXml {

XMLNode* find(const XMLNode* root, const char* name)
{
    return root ? root->findChild(ZString::createWithUtf8(name), true) : nullptr;
}

XMLNode* child(const XMLNode* node, const char* name)
{
    return node ? node->findChild(ZString::createWithUtf8(name), false) : nullptr;
}

int32_t intAttribute(const XMLNode* node, const char* name, int32_t defaultValue)
{
    return node ? node->getIntAttribute(ZString::createWithUtf8(name), defaultValue) : defaultValue;
}

bool hasAttribute(const XMLNode* node, const char* name)
{
    return node && node->hasAttribute(ZString::createWithUtf8(name));
}

std::string stringAttribute(const XMLNode* node, const char* name)
{
    ZString* value = node ? node->getAttribute(ZString::createWithUtf8(name), nullptr) : nullptr;
    return value ? value->getUtf8String() : std::string();
}

std::string text(const XMLNode* node)
{
    return node && node->text ? node->text->getUtf8String() : std::string();
}

bool hasText(const XMLNode* node)
{
    return node && node->text && node->text->length() > 0;
}

} // namespace ConfigXml
