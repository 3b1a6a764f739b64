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
    const PopupQuads& getPopupQuads() const { return quads; }

private:
    std::string id;
    std::string title;
    PopupQuads quads;
};

/// A new list of the three offers: back to school, the birthday, Easter.
std::vector<std::shared_ptr<Product>> allProducts();
/// The running offer's product; none runs in this build.
std::shared_ptr<Product> currentProduct();

/// Whether the server configuration lists the offer as active.
bool isOfferActive(const Product& product);
bool isOfferPurchased(const Product& product);
void clearOfferPurchased(const Product& product);

} // namespace mok2::personaloffer
