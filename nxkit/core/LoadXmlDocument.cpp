#include "nxkit/core/LoadXmlDocument.h"

#include "nxkit/core/Log.h"

#include <pugixml.hpp>

#include <algorithm>

namespace NX3 {

bool loadXmlDocument(const std::shared_ptr<IInputStream>& stream, pugi::xml_document& document)
{
    if (!stream)
        return false;
    const uint64_t available = stream->getAvailableBytes();
    // never a zero-byte request, which the allocator may answer with null
    void* buffer = pugi::get_memory_allocation_function()(std::max<uint64_t>(available, 1));
    if (!buffer) {
        log(LogLevel::Error, LogTags::IO, "Error reading XML: %1 (error offset: %2)", "Out of memory", 0);
        return false;
    }
    const uint64_t count = stream->read(buffer, available);
    // the document owns the buffer from here on, also on failure
    const pugi::xml_parse_result result = document.load_buffer_inplace_own(buffer, count, pugi::parse_default, pugi::encoding_auto);
    if (result)
        return true;
    log(LogLevel::Error, LogTags::IO, "Error reading XML: %1 (error offset: %2)", result.description(), result.offset);
    return false;
}

} // namespace NX3
