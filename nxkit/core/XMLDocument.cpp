#include "nxkit/core/XMLDocument.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/TinyXmlNesting.h"
#include "nxkit/core/XmlBounds.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"

#include <tinyxml.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using NX3::XmlBounds::MaxBytes;
using NX3::XmlBounds::MaxDepth;
using NX3::XmlBounds::MaxElements;

// Every level and every element opens with a '<': a text with no more of them than a limit cannot pass
// it. The library search jumps from one to the next instead of looking at every byte.
bool hasMoreOpeningsThan(const char* text, size_t length, int limit)
{
    int count = 0;
    const char* const end = text + length;
    for (const char* at = text; at < end; ++at) {
        at = static_cast<const char*>(std::memchr(at, '<', static_cast<size_t>(end - at)));
        if (!at)
            return false;
        if (++count > limit)
            return true;
    }
    return false;
}

/// Count 1 for the caller and no pool: a large document makes tens of thousands of these.
ZString* newUtf8String(const char* bytes)
{
    return ZString::newWithUtf8(bytes ? bytes : "");
}

/// Tag and attribute names repeat through a document: each distinct one is made once and shared by the
/// nodes (names are never changed once read). The table holds one count of each until the tree is built.
class NameTable {
public:
    NameTable() = default;
    ~NameTable()
    {
        for (auto& entry : names)
            entry.second->release();
    }
    NameTable(const NameTable&) = delete;
    NameTable& operator=(const NameTable&) = delete;

    /// `slot` is where the name stands in its element (0 the tag, then each attribute): elements in a row
    /// mostly repeat the last one's names in the same order, and the name last found there is tried first.
    ZString* name(const std::string& bytes, size_t slot)
    {
        if (slot >= recent.size())
            recent.resize(slot + 1);
        Recent& last = recent[slot];
        if (last.bytes && *last.bytes == bytes)
            return last.name;
        auto found = names.find(bytes);
        if (found == names.end())
            found = names.emplace(bytes, ZString::newWithUtf8(bytes.data(), bytes.size())).first;
        last = {&found->first, found->second};
        return found->second;
    }

private:
    struct Recent {
        /// The table's own copy of the bytes, stable while the table lives.
        const std::string* bytes = nullptr;
        ZString* name = nullptr;
    };

    /// Hashes rather than comparing every name in turn, which the library does for a small table of strings.
    struct Hash {
        size_t operator()(const std::string& bytes) const { return std::hash<std::string>()(bytes); }
    };

    std::unordered_map<std::string, ZString*, Hash> names;
    std::vector<Recent> recent;
};

int32_t childElementCount(const TiXmlElement& element)
{
    int32_t count = 0;
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
        ++count;
    return count;
}

// The element's attributes, each storage sized once for all of them.
void addAttributes(XMLNode& node, const TiXmlElement& element, NameTable& names)
{
    int32_t count = 0;
    size_t valueBytes = 0;
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
        ++count;
        valueBytes += attribute->ValueStr().size();
    }
    node.reserveAttributes(count, valueBytes);
    size_t slot = 1;
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next())
        node.addAttribute(names.name(attribute->NameTStr(), slot++), attribute->ValueStr());
}

// A node with count 1 for the caller, without its children but with room for them.
XMLNode* newNodeFromElement(const TiXmlElement& element, NameTable& names)
{
    const int32_t childCount = childElementCount(element);
    XMLNode* node = (new XMLNode())->initWithChildCapacity(childCount);
    node->name = names.name(element.ValueStr(), 0);
    node->name->retain();
    addAttributes(*node, element, names);
    if (childCount > 0)
        return node;
    // several text children (split by comments or CDATA): the last one wins
    for (const TiXmlNode* child = element.FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlText* textNode = child->ToText())
            zReleaseHeld(std::exchange(node->text, newUtf8String(textNode->Value())));
    }
    return node;
}

// Builds the tree in document order with a stack of its own, not the call stack.
XMLNode* newTreeFromElement(const TiXmlElement& rootElement)
{
    struct Open {
        const TiXmlElement* element = nullptr;
        XMLNode* node = nullptr;
    };
    NameTable names;
    XMLNode* root = newNodeFromElement(rootElement, names);
    std::vector<Open> open = {{&rootElement, root}};
    while (!open.empty()) {
        const Open parent = open.back();
        open.pop_back();
        for (const TiXmlElement* child = parent.element->FirstChildElement(); child; child = child->NextSiblingElement()) {
            XMLNode* childNode = newNodeFromElement(*child, names);
            parent.node->children->addObject(childNode);
            // the children array holds it from here on
            childNode->release();
            open.push_back({child, childNode});
        }
    }
    return root;
}

} // namespace

bool XMLDocument::withinBounds(const char* text, size_t length)
{
    if (length > MaxBytes) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::IO, "XML of %1 bytes, more than %2; not read", length, MaxBytes);
        return false;
    }
    if (!hasMoreOpeningsThan(text, length, MaxDepth))
        return true;
    const NX3::TinyXmlExcess excess = NX3::tinyXmlExcess(text, MaxDepth, MaxElements);
    if (excess.tooDeep)
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::IO, "XML nested deeper than %1 levels; not read", MaxDepth);
    else if (excess.tooManyElements)
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::IO, "XML of more than %1 elements; not read", MaxElements);
    return !excess.tooDeep && !excess.tooManyElements;
}

void XMLDocument::dealloc()
{
    zReleaseAndSet(root, static_cast<XMLNode*>(nullptr));
    ZObject::dealloc();
}

bool XMLDocument::parseData(const ZData* data)
{
    zReleaseAndSet(root, static_cast<XMLNode*>(nullptr));
    refusedPastBound = false;
    if (!data)
        return false;
    // TinyXML steps over the end of a multibyte UTF-8 sequence cut by the end of the text (up to 3 bytes): the
    // zero bytes that follow every ZData stop it there, so the bytes are parsed where they lie
    const char* text = data->bytes ? reinterpret_cast<const char*>(data->bytes) : "";
    const size_t length = data->bytes ? static_cast<size_t>(data->length) : 0;
    if (!withinBounds(text, length)) {
        refusedPastBound = true;
        return false;
    }
    // process-wide: set once, so parses on worker threads only read it
    static const bool whiteSpaceKept = [] {
        TiXmlBase::SetCondenseWhiteSpace(false);
        return true;
    }();
    (void)whiteSpaceKept;
    TiXmlDocument document;
    // no error names a row or a column, so the parser need not count them (a tenth of a map's load)
    document.SetTabSize(0);
    document.Parse(text, nullptr, TIXML_DEFAULT_ENCODING);
    if (document.Error() || !document.RootElement())
        return false;
    root = newTreeFromElement(*document.RootElement());
    return true;
}
