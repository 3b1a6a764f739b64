#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZString;

namespace mok2::personaloffer {

/// The offer popup's artwork: eleven quad ids, -1 for none. The seventh is the
/// panel with the offer's coin and hint counts.
using PopupQuads = std::array<int64_t, 11>;

/// The season's three customization items of an offer, by item name.
struct OfferItems {
    const char* hat = nullptr;
    const char* candySkin = nullptr;
    const char* fingerTrace = nullptr;
};

/// One seasonal offer: coins, hints and the season's hat, candy skin and finger
/// trace, with ads off and unlimited energy.
class Product {
public:
    Product(std::string id, std::string title, OfferItems items, PopupQuads quads);
    virtual ~Product() = default;

    /// Keys the offer's configuration record and its preferences.
    virtual std::string getId() const { return id; }
    virtual std::string getTitle() const { return title; }
    /// The bundle prefix and the id, as the store knows the offer.
    virtual std::string getStoreProductId() const;
    virtual PopupQuads getPopupQuads() const { return quads; }
    /// Grants the contents once (`grantOfferContents`); a restore grants only the items.
    virtual void grant(bool restore);

private:
    std::string id;
    std::string title;
    OfferItems items;
    PopupQuads quads;
};

class BackToSchoolProduct : public Product {
public:
    BackToSchoolProduct();
};

class GubboBirthdayProduct : public Product {
public:
    GubboBirthdayProduct();
};

class EasterProduct : public Product {
public:
    EasterProduct();
};

/// Every entry -1: the art of an offer without a popup of its own.
PopupQuads noPopupQuads();

/// A new list of the three offers: back to school, the birthday, Easter.
std::vector<std::shared_ptr<Product>> allProducts();
/// The running offer's product; none runs in this build unless a test made one current.
std::shared_ptr<Product> currentProduct();
/// Makes the product the running offer (tests); none ends it.
void setCurrentProduct(std::shared_ptr<Product> product);

/// Whether the server configuration lists the offer as active.
bool isOfferActive(const Product& product);
bool isOfferPurchased(const Product& product);
/// The preferences key of the offer's purchased flag; the cloud entry uses the same text.
std::string purchasedKey(const Product& product);
/// Active and not purchased.
bool isOfferAvailable(const Product& product);
void markOfferPurchased(const Product& product);
void clearOfferPurchased(const Product& product);
int32_t getOfferCoins(const Product& product);
int32_t getOfferHints(const Product& product);
/// Nothing for a purchased offer. Otherwise ads off and unlimited, topped-up
/// energy; a restore then owns the items not owned yet; a purchase adds the coins
/// and hints, puts the three items in use in place of the kind's others and posts
/// `PersonalOfferPurchased`. Either marks the offer purchased.
void grantOfferContents(const Product& product, ZString* hat, ZString* candySkin, ZString* fingerTrace, bool restore);

/// Grants the offer the store id names, if any; true when one matched.
bool grantOfferByStoreId(const std::string& storeProductId, bool restore);
/// Lets the store bridge grant offers paid while no screen waits for them.
void installStoreGrants();

} // namespace mok2::personaloffer
