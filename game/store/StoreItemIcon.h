#pragma once

#include <cstdint>

class BaseElement;

/// The store's picture of an item type. A stand-in until the store screens land: no type has a picture yet, so
/// it is always null and callers go on without an icon.
BaseElement* createStoreItemIcon(int32_t itemType);
