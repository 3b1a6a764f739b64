#include "game/online/ConfigXml.h"

#include "game/online/ConfigNameIndex.h"

#include "nxkit/core/InternedKey.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

namespace {

constexpr char kConfigXmlTag[] = "ServerConfig";

const ZString* key(const char* name)
{
    return NX3::internedKey(name);
}

std::string configNodeName(const XMLNode* node)
{
    return node->name ? node->name->getUtf8String() : std::string();
}

std::string configValueName(const XMLNode* node, const char* name)
{
    return configNodeName(node) + ": " + name;
}

// the index of the document being applied on this thread, if any
thread_local const ConfigNameIndex* indexInForce = nullptr;

} // namespace

namespace ConfigXml {

IndexScope::IndexScope(const ConfigNameIndex* index)
    : previous(indexInForce)
{
    indexInForce = index;
}

IndexScope::~IndexScope()
{
    indexInForce = previous;
}

XMLNode* find(const XMLNode* root, const char* name)
{
    if (root && indexInForce && indexInForce->root() == root)
        return indexInForce->find(key(name)->getText());
    return root ? root->findChild(key(name), true) : nullptr;
}

XMLNode* child(const XMLNode* node, const char* name)
{
    return node ? node->findChild(key(name), false) : nullptr;
}

int32_t intAttribute(const XMLNode* node, const char* name, int32_t defaultValue, int32_t min, int32_t max)
{
    const ZString* attribute = key(name);
    if (!node || !node->hasAttribute(attribute))
        return defaultValue;
    // read wide, so a number past int32 is clamped rather than wrapped
    const int64_t value = node->getLongLongAttribute(attribute, 0);
    // the log line's texts only for a value out of range: a long list's values stay unmade strings
    if (value >= min && value <= max)
        return static_cast<int32_t>(value);
    return NX3::RangedNumber::clamp(value, min, max, kConfigXmlTag, configValueName(node, name), stringAttribute(node, name));
}

float floatAttribute(const XMLNode* node, const char* name, float defaultValue, float min, float max)
{
    const ZString* attribute = key(name);
    if (!node || !node->hasAttribute(attribute))
        return defaultValue;
    // the reader gives no infinity or NaN: text past the float range reads as its largest value
    const float value = node->getFloatAttribute(attribute, defaultValue);
    if (value >= min && value <= max)
        return value;
    return NX3::RangedNumber::clamp(value, min, max, kConfigXmlTag, configValueName(node, name), stringAttribute(node, name));
}

int32_t intText(const XMLNode* node, int32_t defaultValue, int32_t min, int32_t max)
{
    if (!node)
        return defaultValue;
    return NX3::RangedNumber::fromText(text(node), min, max, kConfigXmlTag, configNodeName(node));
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
