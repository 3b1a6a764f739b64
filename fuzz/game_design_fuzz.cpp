// Bytes as the game-design document: whatever parses goes through the design's own
// reading, and every stored entry is copied out and read back.
#include "game/shell/MasterGameDesign.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const char* const kIds[] = {"balloon", "candy", "rope_design", "ropeMaterialPoint", "level_design", ""};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // TinyXML recurses once per nesting level
    if (size > 64 * 1024)
        return 0;
    // no bundle here: the first load fails quietly and the fuzzed documents follow
    static MasterGameDesign* const design = (new MasterGameDesign())->init();
    auto* document = new XMLDocument();
    document->init();
    document->parseData(ZData::createWithBytes(data, static_cast<int32_t>(size)));
    design->xmlLoaded(document->root, MasterGameDesign::getDocumentName(), document->root != nullptr);
    document->release();
    for (const char* id : kIds) {
        ZDictionary* parameters = design->getParameters(ZString::createWithUtf8(id));
        if (parameters && !parameters->objectForKey(ZString::createWithUtf8("shapeType"))) {
            std::fprintf(stderr, "a stored design entry lacks its shapeType\n");
            std::abort();
        }
    }
    ZAutoreleasePool::drain(ZAutoreleasePool::shared());
    return 0;
}
