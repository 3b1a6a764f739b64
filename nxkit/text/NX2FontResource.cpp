/*
 * Wraps a font in a shared resource, moving the pointer along instead of copying it.
 */
#include "nxkit/text/NX2FontResource.h"

NX2FontResource::NX2FontResource(std::shared_ptr<NX3::IFont> font)
    : font(std::move(font))
{
}

std::shared_ptr<NX2FontResource> NX2FontResource::create(std::shared_ptr<NX3::IFont> font)
{
    return std::make_shared<NX2FontResource>(std::move(font));
}
