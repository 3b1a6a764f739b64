/*
 * Looks the named picture up through the sponsorship manager and wraps its texture in a centred
 * image; without a texture the result is null, so callers must check it.
 */
#include "game/banners/views/SponsorPicture.h"

#include "game/banners/SponsorshipManager.h"
#include "nxkit/ui/Image.h"

Image* createSponsorPicture(const std::string& name)
{
    Texture2D* texture = SponsorshipManager::instance()->textureForImage(name);
    if (!texture)
        return nullptr;
    Image* picture = Image::createWithTexture(texture);
    picture->setAnchorAndParentAnchor(BaseElement::CENTER);
    return picture;
}
