/*
 * Turns a catalogue icon code into an element by trying several sources in order.
 * createProductIcon first asks createIconImage, which handles hats and the fixed atlas pictures,
 * then tries the sale badge and finally the customization previews. The code sets are disjoint, so
 * each code has one source; a new code must go into exactly one of them, or the earlier source
 * hides the later. A code found nowhere ends as null, which callers must expect.
 */
#include "game/store/screen/StoreIcons.h"

#include "game/banners/SponsorshipManager.h"
#include "game/banners/views/SponsorPicture.h"
#include "game/economy/InAppProducts.h"
#include "game/effects/HatParts.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Image.h"

#include <utility>

namespace StoreHelper {

namespace {

constexpr int32_t kStorePicturePart = 8;
constexpr int32_t kHatsTab = 4;
constexpr int32_t kCandySkinsTab = 5;
constexpr int32_t kFingerTracesTab = 6;
constexpr int32_t kSaleBadgeCode = 7;

// Pairs of icon code and atlas quad, searched from the start, so with a duplicate code the first
// entry would win. Code 7 is absent on purpose of the lookup order: it has to fall through to the
// sale badge.
const std::pair<int32_t, ResourceId> kFixedIcons[] = {
    {1, IMG_STORE_F2P_candy_coins},       {2, IMG_STORE_F2P_balloon},          {3, IMG_STORE_F2P_teleport},
    {4, IMG_STORE_F2P_hints},             {5, IMG_STORE_F2P_bomb},             {6, IMG_STORE_F2P_treasures},
    {13, IMG_STORE_F2P_candy_1},          {14, IMG_STORE_F2P_candy_2},         {15, IMG_STORE_F2P_candy_3},
    {16, IMG_STORE_F2P_candy_4},          {17, IMG_STORE_F2P_candy_5},         {18, IMG_STORE_F2P_trace_1},
    {19, IMG_STORE_F2P_trace_2},          {20, IMG_STORE_F2P_trace_3},         {21, IMG_STORE_F2P_trace_4},
    {22, IMG_STORE_F2P_trace_5},          {28, IMG_STORE_F2P_candy_coins_1},   {29, IMG_STORE_F2P_candy_coins_2},
    {30, IMG_STORE_F2P_candy_coins_3},    {46, IMG_STORE_F2P_icon_coins},      {47, IMG_STORE_F2P_icon_balloons},
    {48, IMG_STORE_F2P_icon_hints},       {49, IMG_STORE_F2P_icon_bomb},       {50, IMG_STORE_F2P_icon_energy_max},
    {51, IMG_STORE_F2P_icon_teleport},    {52, IMG_STORE_F2P_icon_energy_clock}, {53, IMG_STORE_F2P_icon_energy_unlimited},
    {54, IMG_STORE_F2P_power_ups},        {55, IMG_STORE_F2P_energy_part},     {60, IMG_STORE_F2P_amazon_icons},
    {61, IMG_STORE_F2P_candy_6},          {63, IMG_STORE_F2P_trace_6},         {65, IMG_STORE_F2P_candy_7},
    {67, IMG_STORE_F2P_trace_7},          {72, IMG_STORE_F2P_candy_8},         {73, IMG_STORE_F2P_trace_8},
};

// These codes have no fixed quad, since their picture depends on the product id and not on the
// code alone.
bool isHatCode(int32_t code)
{
    for (int32_t hat : {8, 9, 10, 11, 12, 56, 57, 69, 71}) {
        if (code == hat)
            return true;
    }
    return false;
}

// Maps the codes first to last, both inclusive, to a preview tab. The offset is subtracted from
// the code to get the index within that tab, and y is added to the finished preview's position.
struct PreviewCode {
    int32_t first = 0;
    int32_t last = 0;
    int32_t tab = 0;
    int32_t indexOffset = 0;
    float y = 0.0f;
};

// Ranges of consecutive preview codes: index = code - offset.
const PreviewCode kPreviewRanges[] = {
    {31, 35, kHatsTab, 27, -20.0f},
    {36, 40, kFingerTracesTab, 32, -15.0f},
    {41, 45, kCandySkinsTab, 37, 0.0f},
};

// Single preview codes of the later items.
const PreviewCode kPreviewCodes[] = {
    {62, 62, kCandySkinsTab, 52, 0.0f},  {66, 66, kCandySkinsTab, 55, 0.0f},  {76, 76, kCandySkinsTab, 64, 0.0f},
    {64, 64, kFingerTracesTab, 54, 0.0f}, {68, 68, kFingerTracesTab, 57, 0.0f}, {75, 75, kFingerTracesTab, 63, 0.0f},
};

// Looks through the ranges, then the single codes, and returns a pointer into the static tables,
// so the caller must not free it. Code 33 falls in 31 to 35 with offset 27, giving index 6 of the
// hats tab; code 62 is a single entry with offset 52, giving index 10 of the candy skins tab.
const PreviewCode* findPreview(int32_t code)
{
    for (const PreviewCode& range : kPreviewRanges) {
        if (code >= range.first && code <= range.last)
            return &range;
    }
    for (const PreviewCode& single : kPreviewCodes) {
        if (code == single.first)
            return &single;
    }
    return nullptr;
}

/// The default special-offers picture; a sponsor's own picture is not downloaded in this build.
BaseElement* createSaleBadge()
{
    Image* background = Image::createWithQuad(IMG_STORE_F2P_sale_bck);
    background->setAnchorAndParentAnchor(BaseElement::CENTER);
    Image* sign = Image::createWithQuad(IMG_STORE_F2P_sale_sign);
    sign->setAnchorAndParentAnchor(BaseElement::LEFT | BaseElement::TOP);
    // The sign is a child anchored to the background's top-left corner, so its place is the
    // distance between the two quads in the atlas. Changing either anchor would shift it off the
    // artwork.
    const Vector offset = Image::getRelativeQuadOffset(IMG_STORE_F2P_sale_bck, IMG_STORE_F2P_sale_sign);
    sign->setPosition(offset.x, offset.y);
    background->addChild(sign);
    return background;
}

} // namespace

ResourceId getIconQuad(int32_t code)
{
    for (const auto& [iconCode, quad] : kFixedIcons) {
        if (iconCode == code)
            return quad;
    }
    return ResourceId();
}

BaseElement* createIconImage(int32_t code, ZString* productId)
{
    // Hats return here even when no part could be created. createProductIcon then finds no other
    // source for a hat code and also gives null.
    if (isHatCode(code))
        return createHatPart(InAppProducts::getProductResourceId(productId), kStorePicturePart);
    const ResourceId quad = getIconQuad(code);
    // A negative value is the mark of a code without a fixed quad, so it must be caught before an
    // image is built from it.
    if (quad.value < 0)
        return nullptr;
    Image* image = Image::createWithQuad(quad);
    image->setAnchorAndParentAnchor(BaseElement::CENTER);
    return image;
}

BaseElement* createProductIcon(int32_t code, ZString* productId)
{
    if (BaseElement* image = createIconImage(code, productId))
        return image;
    if (code == kSaleBadgeCode) {
        // The sponsor's picture is tried only when the manager reports store images, and a null
        // result still falls back to the default badge, so code 7 does not depend on that picture.
        if (SponsorshipManager::instance()->storeImagesExist()) {
            if (Image* sponsored = createSponsorPicture("store_shop_icon.png"))
                return sponsored;
        }
        return createSaleBadge();
    }
    const PreviewCode* preview = findPreview(code);
    if (!preview)
        return nullptr;
    BaseElement* element = InAppProducts::createPreview(preview->tab, code - preview->indexOffset);
    // Added to the y the preview already has, not assigned, so its own placement is kept. Hats
    // move by -20, finger traces of the range by -15, and the single codes by 0.
    element->y += preview->y;
    return element;
}

} // namespace StoreHelper
