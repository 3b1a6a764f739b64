#pragma once

#include <cstdint>

class BaseElement;
class ZString;

/// One customization product of the in-app store.
struct StoreProductDef {
    /// Short item name ("hat2").
    const char* item;
    /// Store tab: 4 hats, 5 candy skins, 6 finger traces.
    int32_t tab;
    /// The preview's index: the item's number + 3 ("hatred" counts as 6).
    int32_t previewIndex;
    /// The product's art, −1 for none.
    int64_t artId;
    /// The store icon code of the product.
    int32_t iconCode;
};

/// The in-app store's product table: every hat, candy skin and finger trace.
/// The store screen itself is built on top of this. Main thread only.
class InAppStore {
public:
    /// The table's entries and their count.
    static const StoreProductDef* getProducts(int32_t& count);
    /// The entry of a bundle-prefixed item id; null when the table lacks it.
    static const StoreProductDef* findProduct(const ZString* itemId);
    /// The product's store tab; −1 when the id is not in the table.
    static int32_t getProductTab(ZString* itemId);
    /// The product's art; −1 when the id is not in the table or has none.
    static int64_t getProductResourceId(ZString* itemId);
    /// The store screen as a modal overlay (mode 0 the blue store, 1 the green one), opened on a product;
    /// null when it cannot be built. The screen is not built yet, so this answers null.
    static BaseElement* init(int32_t mode, int32_t initialProduct, ZString* source);
};
