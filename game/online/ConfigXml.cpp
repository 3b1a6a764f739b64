#include "game/online/ConfigXml.h"

#include "game/online/ConfigNameIndex.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr char kConfigXmlTag[] = "ServerConfig";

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

std::string configNodeName(const XMLNode* node)
{
    return node->name ? node->name->getUtf8String() : std::string();
}

template <class Number>
void logConfigValueOutside(const XMLNode* node, const char* name, Number min, Number max, Number used)
{
    NX3::log(NX3::LogLevel::Warning, kConfigXmlTag, "%1: %2=\"%3\" lies outside %4 to %5; %6 is used", configNodeName(node), name,
        ConfigXml::stringAttribute(node, name), min, max, used);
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
    if (!node || !node->hasAttribute(key(name)))
        return defaultValue;
    // read wide, so a number past int32 is clamped rather than wrapped
    const int64_t value = node->getLongLongAttribute(key(name), 0);
    const auto clamped = static_cast<int32_t>(std::clamp<int64_t>(value, min, max));
    if (clamped != value)
        logConfigValueOutside(node, name, min, max, clamped);
    return clamped;
}

float floatAttribute(const XMLNode* node, const char* name, float defaultValue, float min, float max)
{
    if (!node || !node->hasAttribute(key(name)))
        return defaultValue;
    // the reader gives no infinity or NaN: text past the float range reads as its largest value
    const float value = node->getFloatAttribute(key(name), defaultValue);
    const float clamped = std::clamp(value, min, max);
    if (clamped != value)
        logConfigValueOutside(node, name, min, max, clamped);
    return clamped;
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
