/*
 * Wraps a font in a new shared `NX2FontResource`; whoever still holds the earlier one keeps it
 * alive after `setFont` replaces it here.
 */
#include "nxkit/app/NX2FontResourceWrapper.h"

#include "nxkit/text/NX2FontResource.h"

NX2FontResourceWrapper* NX2FontResourceWrapper::createWithFont(std::shared_ptr<NX3::IFont> font)
{
    auto* wrapper = new NX2FontResourceWrapper();
    wrapper->init();
    wrapper->setFont(std::move(font));
    wrapper->autorelease();
    return wrapper;
}

NX2FontResourceWrapper* NX2FontResourceWrapper::setFont(std::shared_ptr<NX3::IFont> font)
{
    fontResource = NX2FontResource::create(std::move(font));
    return this;
}
