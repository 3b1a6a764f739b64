// Bytes through the XML DOM and the pugixml loader; the tree is walked and
// every attribute read, so a broken node shows up under the sanitizers.
#include "nxkit/core/LoadXmlDocument.h"
#include "nxkit/core/MemoryInputStream.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <pugixml.hpp>

#include <cstdint>

namespace {

size_t walk(const XMLNode* node)
{
    size_t total = node->name->length() + (node->text ? node->text->length() : 0);
    ZArray<ZObject>* keys = node->getAttributes()->allKeys();
    for (int32_t i = 0; i < keys->count(); ++i) {
        const auto* key = static_cast<const ZString*>(keys->objectAtIndex(i));
        total += static_cast<uint32_t>(node->getIntAttribute(key, 0));
        total += node->getBoolAttribute(key, false) ? 1 : 0;
        total += node->hasAttribute(key) ? 1 : 0;
    }
    if (node->findChild(node->name, true))
        ++total;
    for (int32_t i = 0; i < node->children->count(); ++i)
        total += walk(node->children->objectAtIndex(i));
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // large enough for nesting far past what the document refuses
    if (size > 1024 * 1024)
        return 0;
    XMLDocument* document = new XMLDocument();
    document->init();
    if (document->parseData(ZData::createWithBytes(data, static_cast<int32_t>(size))))
        walk(document->root);
    document->release();
    ZAutoreleasePool::drain(ZAutoreleasePool::shared());

    pugi::xml_document pugiDocument;
    NX3::loadXmlDocument(std::make_shared<NX3::MemoryInputStream>(data, size), pugiDocument);
    return 0;
}
