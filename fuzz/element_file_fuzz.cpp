// Bytes as an element file: XML when they start with "<", otherwise the binary
// message. The tree that comes out plays its first clips for a few frames, so
// a timeline or action built from broken input shows up under the sanitizers.
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ElementFactory.h"

#include <cstdint>

namespace {

BaseElement* buildElement(ElementFactory* factory, ZData* data)
{
    if (data->length == 0 || data->bytes[0] != '<')
        return factory->createElementFromData(data);
    XMLDocument* document = new XMLDocument();
    document->init();
    BaseElement* element = nullptr;
    if (document->parseData(data))
        element = factory->createWithPostLink(document->root);
    document->release();
    return element;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // TinyXML and the element builder recurse once per nesting level
    if (size > 64 * 1024)
        return 0;
    ElementFactory* factory = ElementFactory::create();
    if (BaseElement* element = buildElement(factory, ZData::createWithBytes(data, static_cast<int32_t>(size)))) {
        for (int32_t clip = 0; clip < 4; ++clip) {
            element->playTimelineRecursive(clip);
            element->update(0.25f);
            element->update(1.0f);
        }
    }
    ZAutoreleasePool::drain(ZAutoreleasePool::shared());
    return 0;
}
