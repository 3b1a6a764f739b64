#pragma once

#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZObject.h"

#include <cstdint>

class ZDictionary;
class ZString;

/// One element of an XML document: its name, attributes, child elements and
/// text, all as ZStrings. A node owns its whole subtree.
class XMLNode : public ZObject {
public:
    /// Creates the children array (capacity 10, growth step 10) and the
    /// attributes dictionary, both owned.
    XMLNode* init() override;
    void dealloc() override;
    const char* className() const override { return "XMLNode"; }

    /// Borrowed.
    ZArray<XMLNode>* getChildren() const { return children; }
    /// Attribute name -> value, both ZString. Borrowed.
    ZDictionary* getAttributes() const { return attributes; }

    bool hasAttribute(const ZString* name) const;
    /// The value, or defaultValue when the attribute is missing.
    ZString* getAttribute(const ZString* name, ZString* defaultValue) const;
    /// A present but unparsable value gives 0, not the default.
    int32_t getIntAttribute(const ZString* name, int32_t defaultValue) const;
    int64_t getLongLongAttribute(const ZString* name, int32_t defaultValue) const;
    float getFloatAttribute(const ZString* name, float defaultValue) const;
    /// True exactly for the value "true"; the default only when missing.
    bool getBoolAttribute(const ZString* name, bool defaultValue) const;
    /// Depth-first, pre-order search of this node's subtree; with recursive
    /// clear only the direct children. Borrowed, or null.
    XMLNode* findChild(const ZString* name, bool recursive) const;

    /// The element's tag name; owned.
    ZString* name = nullptr;
    /// The element's text, only for elements without child elements; owned or null.
    ZString* text = nullptr;
    /// Child elements in document order; owned.
    ZArray<XMLNode>* children = nullptr;
    /// Owned.
    ZDictionary* attributes = nullptr;

private:
    ZString* attributeValue(const ZString* name) const;
};
