#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mok2::personaloffer {

/// The offer popup's artwork: eleven quad ids, -1 for none. The seventh is the
/// panel with the offer's coin and hint counts.
using PopupQuads = std::array<int64_t, 11>;

/// One seasonal offer.
class Product {
public:
    Product(std::string id, std::string title, PopupQuads quads);
    virtual ~Product() = default;

    const std::string& getId() const { return id; }
    const std::string& getTitle() const { return title; }
    /// The bundle prefix and the id, as the store knows the offer.
    std::string getStoreProductId() const;
    const PopupQuads& getPopupQuads() const { return quads; }
    /// Grants the offer once: nothing when it is already marked purchased, else marks
    /// it and records the grant. The contents come with the offer's own module.
    virtual void grant(bool restoreOnly);

private:
    std::string id;
    std::string title;
    PopupQuads quads;
};

/// One grant as the stand-in records it.
struct GrantRecord {
    std::string offerId;
    bool restoreOnly;
};

/// The grants made in this process, oldest first.
std::vector<GrantRecord>& recordedGrants();

/// A new list of the three offers: back to school, the birthday, Easter.
std::vector<std::shared_ptr<Product>> allProducts();
/// The running offer's product; none runs in this build unless a test made one current.
std::shared_ptr<Product> currentProduct();
/// Makes the product the running offer (tests); none ends it.
void setCurrentProduct(std::shared_ptr<Product> product);

/// Whether the server configuration lists the offer as active.
bool isOfferActive(const Product& product);
bool isOfferPurchased(const Product& product);
/// Active and not purchased.
bool isOfferAvailable(const Product& product);
void clearOfferPurchased(const Product& product);
/// Grants the offer the store id names, if any; true when one matched.
bool grantOfferByStoreId(const std::string& storeProductId, bool restoreOnly);
/// Lets the store bridge grant offers paid while no screen waits for them.
void installStoreGrants();

} // namespace mok2::personaloffer
