#include "game/economy/InAppStore.h"

#include "game/economy/PurchaseHelper.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"

#include <iterator>

namespace {

constexpr int32_t kHatsTab = 4;
constexpr int32_t kCandySkinsTab = 5;
constexpr int32_t kFingerTracesTab = 6;
// a hat's art is its front picture in the in-level character's atlas
const StoreProductDef products[] = {
    {"hat1", kHatsTab, 4, IMG_GUBBO_hat_front_kefia.value, 8},
    {"hat2", kHatsTab, 5, IMG_GUBBO_hat_front_lamb.value, 9},
    {"hat3", kHatsTab, 6, IMG_GUBBO_hat_front_winter.value, 10},
    {"hat4", kHatsTab, 7, IMG_GUBBO_hat_front_crown.value, 11},
    {"hat5", kHatsTab, 8, IMG_GUBBO_hat_front_band.value, 12},
    {"hat8", kHatsTab, 11, IMG_GUBBO_hat_front_flowers.value, 56},
    {"hat9", kHatsTab, 12, IMG_GUBBO_hat_front_christmas.value, 57},
    {"hat7", kHatsTab, 10, IMG_GUBBO_hat_front_cap.value, 69},
    {"candyskin1", kCandySkinsTab, 4, -1, 13},
    {"candyskin2", kCandySkinsTab, 5, -1, 14},
    {"candyskin3", kCandySkinsTab, 6, -1, 15},
    {"candyskin4", kCandySkinsTab, 7, -1, 16},
    {"candyskin5", kCandySkinsTab, 8, -1, 17},
    {"candyskin7", kCandySkinsTab, 10, -1, 61},
    {"candyskin8", kCandySkinsTab, 11, -1, 65},
    {"candyskin9", kCandySkinsTab, 12, -1, 72},
    {"fingertrace1", kFingerTracesTab, 4, -1, 18},
    {"fingertrace2", kFingerTracesTab, 5, -1, 19},
    {"fingertrace3", kFingerTracesTab, 6, -1, 20},
    {"fingertrace4", kFingerTracesTab, 7, -1, 21},
    {"fingertrace7", kFingerTracesTab, 10, -1, 22},
    {"fingertrace8", kFingerTracesTab, 11, -1, 63},
    {"fingertrace9", kFingerTracesTab, 12, -1, 67},
};

} // namespace

const StoreProductDef* InAppStore::getProducts(int32_t& count)
{
    count = static_cast<int32_t>(std::size(products));
    return products;
}

const StoreProductDef* InAppStore::findProduct(const ZString* itemId)
{
    if (!itemId)
        return nullptr;
    for (const StoreProductDef& product : products) {
        if (itemId->isEqualToString(PurchaseHelper::makeItemId(product.item)))
            return &product;
    }
    return nullptr;
}

int32_t InAppStore::getProductTab(ZString* itemId)
{
    const StoreProductDef* product = findProduct(itemId);
    return product ? product->tab : -1;
}

int64_t InAppStore::getProductResourceId(ZString* itemId)
{
    const StoreProductDef* product = findProduct(itemId);
    return product ? product->artId : -1;
}

BaseElement* InAppStore::init(int32_t, int32_t, ZString*)
{
    return nullptr;
}
