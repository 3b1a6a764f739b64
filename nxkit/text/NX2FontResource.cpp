#include "nxkit/text/NX2FontResource.h"

NX2FontResource::NX2FontResource(std::shared_ptr<NX3::IFont> font)
    : font(std::move(font))
{
}
