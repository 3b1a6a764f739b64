#include "nxkit/core/LoadXmlDocument.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/XmlBounds.h"

#include <pugixml.hpp>

#include <algorithm>

namespace NX3 {

namespace {

/// Logs the bound a parsed document passes: one walk, no recursion, stopping at the first.
bool elementsWithinBounds(const pugi::xml_document& document)
{
    int elements = 0;
    // the node's ancestors below the document
    int depth = 0;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            if (++elements > XmlBounds::MaxElements) {
                log(LogLevel::Error, LogTags::IO, "XML of more than %1 elements; not read", XmlBounds::MaxElements);
                return false;
            }
            if (depth >= XmlBounds::MaxDepth) {
                log(LogLevel::Error, LogTags::IO, "XML nested deeper than %1 levels; not read", XmlBounds::MaxDepth);
                return false;
            }
        }
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        node = node ? node.next_sibling() : node;
    }
    return true;
}

} // namespace

bool loadXmlDocument(const std::shared_ptr<IInputStream>& stream, pugi::xml_document& document)
{
    if (!stream)
        return false;
    const uint64_t available = stream->getAvailableBytes();
    if (available > XmlBounds::MaxBytes) {
        log(LogLevel::Error, LogTags::IO, "XML of %1 bytes, more than %2; not read", available, XmlBounds::MaxBytes);
        return false;
    }
    // never a zero-byte request, which the allocator may answer with null
    void* buffer = pugi::get_memory_allocation_function()(std::max<uint64_t>(available, 1));
    if (!buffer) {
        log(LogLevel::Error, LogTags::IO, "Error reading XML: %1 (error offset: %2)", "Out of memory", 0);
        return false;
    }
    const uint64_t count = stream->read(buffer, available);
    // the document owns the buffer from here on, also on failure
    const pugi::xml_parse_result result = document.load_buffer_inplace_own(buffer, count, pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        log(LogLevel::Error, LogTags::IO, "Error reading XML: %1 (error offset: %2)", result.description(), result.offset);
        return false;
    }
    if (elementsWithinBounds(document))
        return true;
    document.reset();
    return false;
}

} // namespace NX3
