/*
 * Builds the picture for one layer of a character's hat, given the hat's front picture and a part
 * index. The default hat is passed to a replaceable callback, the store picture comes from the
 * product table, and the remaining hats are looked up in a local art table. In-level parts are
 * raised to their place on the head, while result-screen and store pictures stay centred on their
 * holder.
 */
#include "game/effects/HatParts.h"

#include "game/economy/InAppProducts.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Image.h"

namespace {

// A default-constructed id marks a part the hat does not have.
const ResourceId kNone;
constexpr int32_t kStorePicture = 8;

/// Each hat's pictures by part; the front picture names the hat.
struct HatArt {
    // Indexed by HatPart, so each row must list front, second front, front top, back and second
    // back in that order.
    ResourceId parts[HAT_PART_COUNT];
};

const HatArt kHats[] = {
    {{IMG_GUBBO_hat_front_lamb, IMG_GUBBO_hat_front_lamb_2, kNone, IMG_GUBBO_hat_back_lamb, IMG_GUBBO_hat_back_lamb_2}},
    {{IMG_GUBBO_hat_front_winter, IMG_GUBBO_hat_front_winter_2, kNone, kNone, kNone}},
    {{IMG_GUBBO_hat_front_crown, IMG_GUBBO_hat_front_crown_2, kNone, kNone, kNone}},
    {{IMG_GUBBO_hat_front_band, IMG_GUBBO_hat_front_band_2, kNone, IMG_GUBBO_hat_back_band, IMG_GUBBO_hat_back_band_2}},
    {{IMG_GUBBO_hat_front_cap, IMG_GUBBO_hat_front_cap_2, kNone, kNone, kNone}},
    {{IMG_GUBBO_hat_front_flowers, IMG_GUBBO_hat_front_flowers_2, kNone, kNone, kNone}},
    {{IMG_GUBBO_hat_front_christmas, IMG_GUBBO_hat_front_christmas_2, kNone, kNone, kNone}},
};

// Above the figure's centre (pixels): the brim at the forehead, the second part and the top higher up.
const float kPartY[HAT_PART_COUNT] = {-46.0f, -58.0f, -70.0f, -44.0f, -56.0f};

/// The in-level part a result-screen part shows, or -1.
int32_t inLevelPart(int32_t part)
{
    // Result parts 5, 6 and 7 map to 0, 2 and 3, and parts 0 to 4 map to themselves. The store
    // index 8 has no in-level part and gives -1.
    switch (part) {
    case HAT_RESULT_FRONT: return HAT_FRONT;
    case HAT_RESULT_FRONT_TOP: return HAT_FRONT_TOP;
    case HAT_RESULT_BACK: return HAT_BACK;
    default: return part >= 0 && part < HAT_PART_COUNT ? part : -1;
    }
}

/// The default hat's part from the customizations, where the other hats place theirs.
BaseElement* createCustomizedHatPart(int32_t requested)
{
    // An unset std::function tests false, so this also covers the case where no callback has been
    // installed.
    if (requested < 0 || requested > kStorePicture || !customizedHatPart)
        return nullptr;
    BaseElement* picture = customizedHatPart(requested);
    if (!picture)
        return nullptr;
    picture->setAnchorAndParentAnchor(BaseElement::CENTER);
    const int32_t part = inLevelPart(requested);
    // Only a part requested by its in-level index is raised: part 0 goes to y -46, while part 5
    // shows the same place on the head but stays at 0.
    picture->setPosition(0.0f, part >= 0 && requested == part ? kPartY[part] : 0.0f);
    return picture;
}

} // namespace

BaseElement* createHatPart(int64_t hatResource, int32_t requested)
{
    // Must come before the table search, because the default hat has no row in kHats.
    if (hatResource == IMG_GUBBO_hat_front_kefia.value)
        return createCustomizedHatPart(requested);
    // Handled before the mapping below, which would turn index 8 into -1 and return null.
    if (requested == kStorePicture) {
        const StoreProductDef* product = InAppProducts::findProductByArt(hatResource);
        if (!product)
            return nullptr;
        Image* picture = Image::createWithQuad(ResourceId(product->storePicture));
        picture->setAnchorAndParentAnchor(BaseElement::CENTER);
        return picture;
    }
    const int32_t part = inLevelPart(requested);
    if (part < 0)
        return nullptr;
    for (const HatArt& hat : kHats) {
        // The front picture is the key, so each row needs a front picture that no other row uses.
        if (hat.parts[HAT_FRONT].value != hatResource)
            continue;
        const ResourceId quad = hat.parts[part];
        if (quad == kNone)
            return nullptr;
        Image* picture = Image::createWithQuad(quad);
        picture->setAnchorAndParentAnchor(BaseElement::CENTER);
        picture->setPosition(0.0f, requested == part ? kPartY[part] : 0.0f);
        return picture;
    }
    return nullptr;
}
