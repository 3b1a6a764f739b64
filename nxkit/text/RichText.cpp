/*
 * Creates the element and initialises it in order: engine, layout, invalidation; null if attaching
 * the engine fails.
 */
#include "nxkit/text/RichText.h"

#include "nxkit/text/DumbTextLayoutEngine.h"

RichText* RichText::alloc()
{
    return new RichText();
}

RichText* RichText::init()
{
    if (!initWithLayoutEngine(NX3::DumbTextLayoutEngine::sharedInstance())) {
        return nullptr;
    }
    updateLayout(true);
    invalidate();
    return this;
}
