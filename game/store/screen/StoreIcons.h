#pragma once

#include "nxkit/core/ResourceId.h"

#include <cstdint>

class BaseElement;
class ZString;

// The store's icon factory: a catalogue icon code turned into a picture.
namespace StoreHelper {

/// The store atlas quad of a code with a fixed picture, -1 for every other code.
ResourceId getIconQuad(int32_t code);
/// A hat code's hat of the product, else the code's fixed picture (centred); null when there is none.
BaseElement* createIconImage(int32_t code, ZString* productId);
/// `createIconImage`, else the customization previews and the sale badge (code 7); null for any other code.
BaseElement* createProductIcon(int32_t code, ZString* productId);

} // namespace StoreHelper
