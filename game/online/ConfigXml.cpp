#include "game/online/ConfigXml.h"

#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

#include <unordered_map>

namespace {

/// A large reply asks for the same few names thousands of times: each is made once and
/// kept for the life of the process (the table is never destroyed, so they stay reachable).
const ZString* key(const char* name)
{
    static auto* keys = new std::unordered_map<std::string, ZString*>();
    ZString*& slot = (*keys)[name];
    if (!slot) {
        slot = ZString::createWithUtf8(name);
        slot->retain();
    }
    return slot;
}

} // namespace

namespace ConfigXml {

XMLNode* find(const XMLNode* root, const char* name)
{
    return root ? root->findChild(key(name), true) : nullptr;
}

XMLNode* child(const XMLNode* node, const char* name)
{
    return node ? node->findChild(key(name), false) : nullptr;
}

int32_t intAttribute(const XMLNode* node, const char* name, int32_t defaultValue)
{
    return node ? node->getIntAttribute(key(name), defaultValue) : defaultValue;
}

bool hasAttribute(const XMLNode* node, const char* name)
{
    return node && node->hasAttribute(key(name));
}

std::string stringAttribute(const XMLNode* node, const char* name)
{
    ZString* value = node ? node->getAttribute(key(name), nullptr) : nullptr;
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
