#pragma once

class StoreF2pCustomizationProduct;

namespace StoreHelper {

/// Makes the product the worn item of its kind: the worn one of that kind becomes owned. Any other product
/// changes nothing.
void selectCustomization(const StoreF2pCustomizationProduct& product);

} // namespace StoreHelper
