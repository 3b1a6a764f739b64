/*
 * Stores an element's attributes in a compact form and turns them into heavier objects only on
 * demand. Values start as bytes packed into one string, become ZStrings one by one when asked for,
 * and move into a dictionary once the whole set is requested. From then on the dictionary alone
 * answers reads and takes additions. Because these steps are cached in mutable members, const
 * getters can write to the node.
 */
#include "nxkit/core/XMLNode.h"

#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <algorithm>

XMLNode* XMLNode::init()
{
    return initWithChildCapacity(10);
}

XMLNode* XMLNode::initWithChildCapacity(int32_t count)
{
    if (!ZObject::init())
        return nullptr;
    // A negative count is taken as 0, since the cast to unsigned would otherwise ask for a huge
    // capacity.
    children = (new ZArray<XMLNode>())->initWithCapacity(static_cast<uint64_t>(std::max(count, 0)));
    children->growthStep = 10;
    return this;
}

void XMLNode::dealloc()
{
    zReleaseAndSet(children, static_cast<ZArray<XMLNode>*>(nullptr));
    zReleaseAndSet(dictionary, static_cast<ZDictionary*>(nullptr));
    // Attribute has no destructor, so clearing the vector would not give back the counts held
    // here: the name retained in addAttribute and the value made by valueOf.
    for (Attribute& attribute : attributes) {
        zReleaseHeld(attribute.name);
        zReleaseHeld(attribute.value);
    }
    attributes.clear();
    zReleaseAndSet(name, static_cast<ZString*>(nullptr));
    zReleaseAndSet(text, static_cast<ZString*>(nullptr));
    ZObject::dealloc();
}

void XMLNode::addAttribute(ZString* attributeName, std::string_view utf8Value)
{
    if (!attributeName)
        return;
    // Once the dictionary exists nothing reads the vector any more, so a late attribute must go
    // into the dictionary to be seen.
    if (dictionary) {
        ZString* value = ZString::createWithUtf8(utf8Value.data(), static_cast<int32_t>(utf8Value.size()));
        dictionary->setObjectForKey(value, attributeName);
        return;
    }
    attributeName->retain();
    Attribute attribute;
    attribute.name = attributeName;
    attribute.nameHash = attributeName->hash();
    // An offset rather than a pointer, because a later append may move the buffer. Adding "12" and
    // then "true" to an empty node gives offsets 0 and 2 with lengths 2 and 4.
    attribute.offset = static_cast<uint32_t>(values.size());
    attribute.length = static_cast<uint32_t>(utf8Value.size());
    attribute.ascii = ZString::isAscii(utf8Value);
    values.append(utf8Value);
    // most elements carry a few: one allocation instead of three
    if (attributes.capacity() == 0)
        attributes.reserve(4);
    attributes.push_back(attribute);
}

void XMLNode::reserveAttributes(int32_t count, size_t valueBytes)
{
    if (dictionary || count <= 0)
        return;
    attributes.reserve(attributes.size() + static_cast<size_t>(count));
    values.reserve(values.size() + valueBytes);
}

ZDictionary* XMLNode::getAttributes() const
{
    if (!dictionary) {
        dictionary = (new ZDictionary())->init();
        // Runs in the order of adding, so a repeated name ends with its last value, the same one
        // findAttribute picks. valueOf passes on a ZString that was already made instead of making
        // a second one.
        for (const Attribute& attribute : attributes)
            dictionary->setObjectForKey(valueOf(attribute), attribute.name);
    }
    return dictionary;
}

const XMLNode::Attribute* XMLNode::findAttribute(const ZString* attributeName) const
{
    if (!attributeName)
        return nullptr;
    // The hash only rules out candidates quickly; a match still needs the same name object or
    // equal text.
    const uint64_t wantedHash = attributeName->hash();
    // the last of a name wins, as setting it again in a dictionary would
    for (auto attribute = attributes.rbegin(); attribute != attributes.rend(); ++attribute) {
        // the texts compared here, not through the string's own test, which would hash both again
        if (attribute->nameHash == wantedHash
            && (attribute->name == attributeName || attribute->name->getText() == attributeName->getText()))
            return &*attribute;
    }
    return nullptr;
}

ZString* XMLNode::valueOf(const Attribute& attribute) const
{
    // Made once and kept in the attribute, so repeated calls return the same object and the node
    // releases it in dealloc.
    if (!attribute.value)
        attribute.value = ZString::newWithUtf8(values.data() + attribute.offset, attribute.length);
    return attribute.value;
}

XMLNode::Lookup XMLNode::lookup(const ZString* attributeName) const
{
    if (dictionary) {
        const auto* value = static_cast<const ZString*>(dictionary->objectForKey(attributeName));
        return {value != nullptr, value, {}};
    }
    const Attribute* attribute = findAttribute(attributeName);
    if (!attribute)
        return {};
    // An existing ZString is reused, and non-ASCII bytes go through one, so the callers parse raw
    // bytes only when they are pure ASCII.
    if (attribute->value || !attribute->ascii)
        return {true, valueOf(*attribute), {}};
    // The view points into values and holds only until the next append, so the getters use it up
    // before they return.
    return {true, nullptr, std::string_view(values).substr(attribute->offset, attribute->length)};
}

bool XMLNode::hasAttribute(const ZString* attributeName) const
{
    return lookup(attributeName).found;
}

ZString* XMLNode::getAttribute(const ZString* attributeName, ZString* defaultValue) const
{
    if (dictionary) {
        auto* value = static_cast<ZString*>(dictionary->objectForKey(attributeName));
        return value ? value : defaultValue;
    }
    const Attribute* attribute = findAttribute(attributeName);
    return attribute ? valueOf(*attribute) : defaultValue;
}

int32_t XMLNode::getIntAttribute(const ZString* attributeName, int32_t defaultValue) const
{
    const Lookup value = lookup(attributeName);
    if (!value.found)
        return defaultValue;
    // For an untouched "42" the number is read straight from the bytes and no ZString is made.
    return value.string ? value.string->intValue() : ZString::intValueOfUtf8(value.ascii);
}

int64_t XMLNode::getLongLongAttribute(const ZString* attributeName, int32_t defaultValue) const
{
    const Lookup value = lookup(attributeName);
    if (!value.found)
        return static_cast<int64_t>(defaultValue);
    return value.string ? value.string->longLongValue() : ZString::longLongValueOfUtf8(value.ascii);
}

float XMLNode::getFloatAttribute(const ZString* attributeName, float defaultValue) const
{
    const Lookup value = lookup(attributeName);
    if (!value.found)
        return defaultValue;
    return value.string ? value.string->floatValue() : ZString::floatValueOfUtf8(value.ascii);
}

bool XMLNode::getBoolAttribute(const ZString* attributeName, bool defaultValue) const
{
    const Lookup value = lookup(attributeName);
    if (!value.found)
        return defaultValue;
    return value.string ? value.string->getText() == U"true" : value.ascii == "true";
}

std::string XMLNode::getUtf8Attribute(const ZString* attributeName, std::string_view defaultValue) const
{
    const Lookup value = lookup(attributeName);
    if (!value.found)
        return std::string(defaultValue);
    return value.string ? value.string->getUtf8String() : std::string(value.ascii);
}

XMLNode* XMLNode::findChild(const ZString* childName, bool recursive) const
{
    for (int32_t i = 0; i < children->count(); ++i) {
        XMLNode* child = children->objectAtIndex(i);
        // A child is tested before its own subtree, and that subtree before the next sibling: with
        // children a and b, where a contains another b, a recursive search for b returns the inner
        // one. The node it is called on is never tested.
        if (child->name->isEqualToString(childName))
            return child;
        if (recursive && child->children->count() > 0) {
            // Recurses on the call stack, one frame for each level of nesting.
            if (XMLNode* found = child->findChild(childName, true))
                return found;
        }
    }
    return nullptr;
}
