#pragma once

#include "nxkit/core/ResourceId.h"

#include <cstdint>
#include <initializer_list>
#include <string>

class BaseElement;
class FlashAnimation;
class RichText;
class ZString;

// What every store card and frame is made of: the store element file's layers, named children that receive
// labels and pictures, and the store's label colours.

namespace StoreColors {
constexpr uint32_t kBrown = 0x652912;
constexpr uint32_t kGreen = 0x387800;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kTitle = 0x2E5672;
} // namespace StoreColors

/// The store element file restricted to the layers of the clips; an empty animation when it is not loaded.
FlashAnimation* createStoreFace(std::initializer_list<int32_t> clips);
/// The first descendant with the name, or null.
BaseElement* findFacePart(BaseElement* face, const char* name);
/// The localized text of the menu strings, empty when missing.
ZString* storeText(int32_t id);
/// The text with "%1" replaced by the value.
std::string storeTextWith(int32_t id, const std::string& value);
/// A label in an opaque colour within the size (a component ≤ 0 unlimited), in the second font.
RichText* createStoreLabel(const std::string& text, uint32_t rgb, float maxWidth, float maxHeight);
/// The button lays its content from its top-left corner; a store face is centred in it.
void centreFace(BaseElement* face);
/// Plays the sound once; nothing without a sound manager.
void playStoreSound(int64_t sound);
/// Centred in the parent, added.
void addCentered(BaseElement* parent, BaseElement* child);
