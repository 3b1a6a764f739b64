#pragma once

class ZString;

/// The store bridge. Until the economy lands it holds no product data and asks
/// the store for none. Main thread only.
class InAppHelper {
public:
    /// Created on first use.
    static InAppHelper* instance();

    /// Asks the store for every catalogue product's data.
    void requestProductsData() {}
    /// Whether the store's product data has arrived.
    bool isProductsDataReceived() const { return false; }

    /// True for the hat, candy-skin, finger-trace and item-set products (bundle
    /// id, a point, "hat1" to "hat5" and so on).
    static bool isCustomizationProduct(const ZString* productId);
};
