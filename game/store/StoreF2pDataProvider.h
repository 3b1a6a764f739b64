#pragma once

#include <cstdint>

/// The store's data model as the widgets see it.
class StoreF2pDataProvider {
public:
    virtual ~StoreF2pDataProvider() = default;
    /// The offers the store shows now: a personal offer, or the special offers, the royal bundle and the products
    /// on sale.
    virtual int32_t countCurrentOffers() const = 0;
};
