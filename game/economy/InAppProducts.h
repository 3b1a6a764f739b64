#pragma once

#include <cstdint>

class BaseElement;
class ZString;

/// One customization product of the in-app store.
struct StoreProductDef {
    /// Short item name ("hat2").
    const char* item = nullptr;
    /// Store tab: 4 hats, 5 candy skins, 6 finger traces.
    int32_t tab = 0;
    /// The preview's index: the item's number + 3 ("hatred" counts as 6).
    int32_t previewIndex = 0;
    /// The product's art, −1 for none.
    int64_t artId = 0;
    /// The store icon code of the product.
    int32_t iconCode = 0;
    /// The item's picture in the store atlas.
    int64_t storePicture = 0;
};

/// The in-app store's product table: every hat, candy skin and finger trace, with its art and picture.
/// The bridge, the level world and the store screens read it; the store overlay lists it.
class InAppProducts {
public:
    static constexpr int32_t kHatsTab = 4;
    static constexpr int32_t kCandySkinsTab = 5;
    static constexpr int32_t kFingerTracesTab = 6;

    /// The table's entries and their count.
    static const StoreProductDef* getProducts(int32_t& count);
    /// The entry of a bundle-prefixed item id; null when the table lacks it.
    static const StoreProductDef* findProduct(const ZString* itemId);
    /// The product's store tab; −1 when the id is not in the table.
    static int32_t getProductTab(ZString* itemId);
    /// The product's art; −1 when the id is not in the table or has none.
    static int64_t getProductResourceId(ZString* itemId);
    /// The first entry whose art is `artId`; null for none.
    static const StoreProductDef* findProductByArt(int64_t artId);
    /// The item a tab's preview index (or its art id) names, as the store shows it: a hat worn by the store's
    /// character (tab 4), a candy skin (5), a finger trace (6); an empty element for anything else. Autoreleased.
    static BaseElement* createPreview(int32_t tab, int64_t index);
};
