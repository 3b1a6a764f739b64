#pragma once

#include <cstdint>
#include <string>

namespace mok2::personaloffer {

class Product;

/// What the offer events carry of a product.
struct OfferDescription {
    std::string storeProductId;
    std::string offerId;
    std::string title;
};

OfferDescription describeProduct(const Product& product);

/// Where an offer was shown.
enum Placement : int32_t { PlacementAds = 0, PlacementShop = 1, PlacementMapEntry = 2 };

namespace events {

/// The offer popup of that offer was shown.
struct PersonalOfferPopupShown {
    std::string offerId;
};

/// An offer was displayed (the popup, or the store's list with placement 1).
struct PersonalOfferShown {
    OfferDescription offer;
    int32_t placement = 0;
};

/// An offer was bought (not restored).
struct PersonalOfferPurchased {
    OfferDescription offer;
};

} // namespace events

} // namespace mok2::personaloffer
