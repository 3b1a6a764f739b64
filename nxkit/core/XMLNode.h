#pragma once

#include "nxkit/core/ZArray.h"
#include "nxkit/core/SmallBlockCache.h"
#include "nxkit/core/ZObject.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ZDictionary;
class ZString;

/// One element of an XML document: its name, attributes, child elements and
/// text, all as ZStrings. A node owns its whole subtree.
class XMLNode : public ZObject {
public:
    /// Creates the children array (capacity 10, growth step 10), owned.
    XMLNode* init() override;
    /// The same with room for `count` children from the start (a document knows how many it adds).
    XMLNode* initWithChildCapacity(int32_t count);
    void dealloc() override;
    const char* className() const override { return "XMLNode"; }

    /// Borrowed.
    ZArray<XMLNode>* getChildren() const { return children; }
    /// Attribute name -> value, both ZString, set in document order (so the last one read is the head).
    /// Made on the first call; from then on it is what every getter reads, changes included. Borrowed.
    ZDictionary* getAttributes() const;
    /// Adds an attribute as a document gives it: the name (retained) and the value's UTF-8 bytes, which
    /// become a ZString only when asked for. A name added again replaces the earlier value.
    void addAttribute(ZString* name, std::string_view utf8Value);
    /// Room for `count` more attributes whose values take `valueBytes` in all, so that adding them grows nothing.
    void reserveAttributes(int32_t count, size_t valueBytes);

    bool hasAttribute(const ZString* name) const;
    /// The value, or defaultValue when the attribute is missing.
    ZString* getAttribute(const ZString* name, ZString* defaultValue) const;
    /// A present but unparsable value gives 0, not the default.
    int32_t getIntAttribute(const ZString* name, int32_t defaultValue) const;
    int64_t getLongLongAttribute(const ZString* name, int32_t defaultValue) const;
    float getFloatAttribute(const ZString* name, float defaultValue) const;
    /// True exactly for the value "true"; the default only when missing.
    bool getBoolAttribute(const ZString* name, bool defaultValue) const;
    /// The value's UTF-8 text, or defaultValue when the attribute is missing.
    std::string getUtf8Attribute(const ZString* name, std::string_view defaultValue) const;
    /// Depth-first, pre-order search of this node's subtree; with recursive
    /// clear only the direct children. Borrowed, or null.
    XMLNode* findChild(const ZString* name, bool recursive) const;

    /// The element's tag name; owned.
    ZString* name = nullptr;
    /// The element's text, only for elements without child elements; owned or null.
    ZString* text = nullptr;
    /// Child elements in document order; owned.
    ZArray<XMLNode>* children = nullptr;

private:
    /// One attribute as read; the value's bytes lie in `values`.
    struct Attribute {
        ZString* name = nullptr;
        /// The name's hash: a lookup compares it before the names' texts.
        uint64_t nameHash = 0;
        uint32_t offset = 0;
        uint32_t length = 0;
        /// Only ASCII bytes: read as numbers straight from them, which is what the ZString would give.
        bool ascii = true;
        /// Made on first use; owned.
        mutable ZString* value = nullptr;
    };
    /// What a getter reads: the ZString when there is one, else the ASCII bytes.
    struct Lookup {
        bool found = false;
        const ZString* string = nullptr;
        std::string_view ascii;
    };

    Lookup lookup(const ZString* name) const;
    const Attribute* findAttribute(const ZString* name) const;
    ZString* valueOf(const Attribute& attribute) const;

    std::vector<Attribute, NX3::SmallBlockCache::Allocator<Attribute>> attributes;
    /// Every value's UTF-8 bytes, one after the other.
    std::string values;
    /// Owned once made.
    mutable ZDictionary* dictionary = nullptr;
};
