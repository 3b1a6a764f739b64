/*
 * Supplies atlas pages as `FontTextureWrapper` objects, a new one for each call.
 */
#include "nxkit/text/NX2FontTextureManager.h"

#include "nxkit/text/FontTextureWrapper.h"

namespace NX2 {

std::shared_ptr<NX3::ITexture> FontTextureManager::createTexture()
{
    return std::make_shared<FontTextureWrapper>();
}

} // namespace NX2
