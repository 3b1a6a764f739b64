#pragma once

class ZString;

namespace mok2::personaloffer {

class Product;

/// What the offer saves against its store price: price × saving / (100 − saving),
/// the saving clamped to 1..99 %, rounded to whole units, plus 0.99; 0 without store data.
double getSavedAmount(const Product& product);
/// The savings caption with the saved amount in the product's price locale.
ZString* getSavingsText(const Product& product);
/// The store's localized price, else the catalogue's default price, else "".
ZString* getPriceText(const Product& product);

} // namespace mok2::personaloffer
