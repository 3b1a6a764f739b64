/*
 * Supplies replacement pictures for parts of the default hat, from seasonal events or a
 * sponsorship campaign. The seasonal classes share one path: a content kind decides whether they
 * are on, a part maps to a quad, and owning the event's hat suppresses the picture. The
 * sponsorship looks its textures up by file name and has no ownership check. Callers should ask
 * isDisabled and supports first, because the seasonal createElement does not check the switch
 * itself.
 */
#include "game/features/customization/Customizations.h"

#include "game/banners/SponsorshipManager.h"
#include "game/features/customization/Configuration.h"
#include "game/shell/PurchaseHelper.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Image.h"

namespace mok2::customization {

namespace {

// The sponsorship campaign's image of each hat part.
const char* const kSponsorHatImages[kHatParts] = {
    "hat_front.png",     "hat_front_2.png", "hat_front_top.png", "hat_back.png", "hat_back_2.png",
    "hat_interactive_front.png", "hat_interactive_front_top.png", "hat_interactive_back.png",
    "hat_store_icon.png"};

// The bundle draws each seasonal picture centred on its hat slot, so its offset from the part's reference quad is
// zero and the image stands at the slot's centre.
NX3::Any centredImage(Image* image)
{
    image->setAnchorAndParentAnchor(BaseElement::CENTER);
    return NX3::Any(static_cast<BaseElement*>(image));
}

} // namespace

bool IEventCustomization::isDisabled() const
{
    return !Configuration::isContentActive(contentKind());
}

bool IEventCustomization::supports(int32_t) const
{
    // Accepts parts without a picture too; those show up later as an empty result from
    // createElement.
    return true;
}

std::string IEventCustomization::hatKey(int32_t part) const
{
    if (part < 0 || part >= kHatParts)
        return std::string();
    // The part only gates the call: parts 0 to 8 all give the same key, that of the one hat.
    return PurchaseHelper::makeItemId(hatItem())->getUtf8String();
}

NX3::Any IEventCustomization::createElement(int32_t part) const
{
    const ResourceId resource = partResource(part);
    // Must come before the ownership lookup: out-of-range parts have no resource and leave here,
    // so hatKey's empty string is never looked up.
    if (resource == ResourceId())
        return NX3::Any();
    // the player who owns the event's hat wears the hat itself, not the event's dressing of the default one
    if (PurchaseHelper::readAmount(ZString::createWithStdString(hatKey(part))) != 0)
        return NX3::Any();
    return centredImage(Image::createWithQuad(resource));
}

int BackToSchoolCustomization::contentKind() const
{
    return BackToSchoolContent;
}

ResourceId BackToSchoolCustomization::partResource(int32_t part) const
{
    switch (part) {
    case 2: return IMG_GUBBO_hat_front_school;
    case 3: return IMG_GUBBO_hat_back_school;
    case 6: return IMG_GUBBO_HATS_INTERACTIVE_COMMON_hat_front_school;
    case 7: return IMG_GUBBO_HATS_INTERACTIVE_COMMON_hat_back_school;
    case 8: return IMG_STORE_F2P_hat_8;
    default: return ResourceId();
    }
}

int EasterCustomization::contentKind() const
{
    return EasterContent;
}

ResourceId EasterCustomization::partResource(int32_t part) const
{
    switch (part) {
    case 0: return IMG_GUBBO_hat_front_easter;
    case 1: return IMG_GUBBO_hat_front_easter_2;
    case 5: return IMG_GUBBO_HATS_INTERACTIVE_COMMON_hat_easter;
    default: return ResourceId();
    }
}

bool SponsorshipCustomization::isDisabled() const
{
    return !SponsorshipManager::instance()->isSponsorshipActive();
}

bool SponsorshipCustomization::supports(int32_t part) const
{
    SponsorshipManager* sponsorship = SponsorshipManager::instance();
    // The unsigned cast rejects negative parts with the same comparison: -1 becomes 4294967295,
    // which is not below 9.
    return sponsorship->isSponsorshipActive() && static_cast<uint32_t>(part) < kHatParts &&
        sponsorship->hatImagesExist();
}

NX3::Any SponsorshipCustomization::createElement(int32_t part) const
{
    SponsorshipManager* sponsorship = SponsorshipManager::instance();
    if (!sponsorship->isSponsorshipActive())
        return NX3::Any();
    // Part 7 picks hat_interactive_back.png; an out-of-range part such as 12 falls back to entry
    // 0, which keeps the index inside the table.
    const char* name = kSponsorHatImages[part >= 1 && part < kHatParts ? part : 0];
    Texture2D* texture = sponsorship->textureForImage(name);
    if (!texture)
        return NX3::Any();
    return centredImage(Image::createWithTexture(texture));
}

} // namespace mok2::customization
