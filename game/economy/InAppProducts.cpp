/*
 * Keeps one constant table of hats, candy skins and finger traces and answers lookups on it by
 * item id, by art id, or by tab and index. Lookups by id all go through findProduct, and the tab
 * and art getters turn its null into -1. createPreview builds new UI elements from the matching
 * entry's pictures. Nothing here changes the table, so the entry pointers handed out stay valid
 * until exit and must not be freed.
 */
#include "game/economy/InAppProducts.h"

#include "game/shell/PurchaseHelper.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/Image.h"

#include <iterator>

namespace {

constexpr int32_t kHatsTab = InAppProducts::kHatsTab;
constexpr int32_t kCandySkinsTab = InAppProducts::kCandySkinsTab;
constexpr int32_t kFingerTracesTab = InAppProducts::kFingerTracesTab;
// a hat's art is its front picture in the in-level character's atlas
const StoreProductDef products[] = {
    {"hat1", kHatsTab, 4, IMG_GUBBO_hat_front_kefia.value, 8, IMG_STORE_F2P_hat_1.value},
    {"hat2", kHatsTab, 5, IMG_GUBBO_hat_front_lamb.value, 9, IMG_STORE_F2P_hat_2.value},
    {"hat3", kHatsTab, 6, IMG_GUBBO_hat_front_winter.value, 10, IMG_STORE_F2P_hat_3.value},
    {"hat4", kHatsTab, 7, IMG_GUBBO_hat_front_crown.value, 11, IMG_STORE_F2P_hat_4.value},
    {"hat5", kHatsTab, 8, IMG_GUBBO_hat_front_band.value, 12, IMG_STORE_F2P_hat_5.value},
    {"hat8", kHatsTab, 11, IMG_GUBBO_hat_front_flowers.value, 56, IMG_STORE_F2P_hat_8.value},
    {"hat9", kHatsTab, 12, IMG_GUBBO_hat_front_christmas.value, 57, IMG_STORE_F2P_hat_9.value},
    {"hat7", kHatsTab, 10, IMG_GUBBO_hat_front_cap.value, 69, IMG_STORE_F2P_hat_7.value},
    {"candyskin1", kCandySkinsTab, 4, -1, 13, IMG_STORE_F2P_candy_1.value},
    {"candyskin2", kCandySkinsTab, 5, -1, 14, IMG_STORE_F2P_candy_2.value},
    {"candyskin3", kCandySkinsTab, 6, -1, 15, IMG_STORE_F2P_candy_3.value},
    {"candyskin4", kCandySkinsTab, 7, -1, 16, IMG_STORE_F2P_candy_4.value},
    {"candyskin5", kCandySkinsTab, 8, -1, 17, IMG_STORE_F2P_candy_5.value},
    {"candyskin7", kCandySkinsTab, 10, -1, 61, IMG_STORE_F2P_candy_6.value},
    {"candyskin8", kCandySkinsTab, 11, -1, 65, IMG_STORE_F2P_candy_7.value},
    {"candyskin9", kCandySkinsTab, 12, -1, 72, IMG_STORE_F2P_candy_8.value},
    {"fingertrace1", kFingerTracesTab, 4, -1, 18, IMG_STORE_F2P_trace_1.value},
    {"fingertrace2", kFingerTracesTab, 5, -1, 19, IMG_STORE_F2P_trace_2.value},
    {"fingertrace3", kFingerTracesTab, 6, -1, 20, IMG_STORE_F2P_trace_3.value},
    {"fingertrace4", kFingerTracesTab, 7, -1, 21, IMG_STORE_F2P_trace_4.value},
    {"fingertrace7", kFingerTracesTab, 10, -1, 22, IMG_STORE_F2P_trace_5.value},
    {"fingertrace8", kFingerTracesTab, 11, -1, 63, IMG_STORE_F2P_trace_6.value},
    {"fingertrace9", kFingerTracesTab, 12, -1, 67, IMG_STORE_F2P_trace_7.value},
};

} // namespace

const StoreProductDef* InAppProducts::getProducts(int32_t& count)
{
    // Taken from the array itself, so adding a row needs no count to be updated.
    count = static_cast<int32_t>(std::size(products));
    return products;
}

const StoreProductDef* InAppProducts::findProduct(const ZString* itemId)
{
    if (!itemId)
        return nullptr;
    // The full id is built again for each entry compared, so an id the table lacks costs 23
    // formatted strings; keep the result rather than asking in a loop.
    for (const StoreProductDef& product : products) {
        if (itemId->isEqualToString(PurchaseHelper::makeItemId(product.item)))
            return &product;
    }
    return nullptr;
}

int32_t InAppProducts::getProductTab(ZString* itemId)
{
    const StoreProductDef* product = findProduct(itemId);
    // -1 cannot be mistaken for a tab, since the table's tabs run from 4 to 6.
    return product ? product->tab : -1;
}

int64_t InAppProducts::getProductResourceId(ZString* itemId)
{
    const StoreProductDef* product = findProduct(itemId);
    return product ? product->artId : -1;
}

const StoreProductDef* InAppProducts::findProductByArt(int64_t artId)
{
    for (const StoreProductDef& product : products) {
        // Candy skins and finger traces store -1 as their art, so without the lower bound a search
        // for -1 would return candyskin1.
        if (product.artId == artId && artId >= 0)
            return &product;
    }
    return nullptr;
}

BaseElement* InAppProducts::createPreview(int32_t tab, int64_t index)
{
    for (const StoreProductDef& product : products) {
        // The index may be either kind of number: with tab 4, both 5 and the lamb hat's art id
        // lead to hat2.
        if (product.tab != tab || (product.previewIndex != index && product.artId != index))
            continue;
        Image* picture = Image::createWithQuad(ResourceId(product.storePicture));
        picture->setAnchorAndParentAnchor(BaseElement::CENTER);
        if (tab != kHatsTab)
            return picture;
        // the hat sits on the head of the store's character
        Image* character = Image::createWithQuad(IMG_STORE_F2P_customize);
        character->setAnchorAndParentAnchor(BaseElement::CENTER);
        // The hat's bottom edge is tied to the character's top edge, then moved down by 35% of the
        // character's height: 70 units on a character 200 high.
        picture->setAnchors(BaseElement::HCENTER | BaseElement::BOTTOM, BaseElement::HCENTER | BaseElement::TOP);
        picture->y = character->height * 0.35f;
        character->addChild(picture);
        return character;
    }
    // An unknown tab or index gives an empty element rather than null, so callers can place the
    // result without a check.
    return BaseElement::create();
}
