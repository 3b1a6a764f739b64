#pragma once

#include <cstdint>
#include <functional>

class BaseElement;

/// Hat part indices: what each holder layer of the character's figure shows.
enum HatPart : int32_t { HAT_FRONT = 0, HAT_FRONT_2 = 1, HAT_FRONT_TOP = 2, HAT_BACK = 3, HAT_BACK_2 = 4, HAT_PART_COUNT = 5 };
/// The result screens' character has its own holders at the hat's place: these parts are the pictures of the
/// front, top and back parts, centred on the holder.
enum ResultHatPart : int32_t { HAT_RESULT_FRONT = 5, HAT_RESULT_FRONT_TOP = 6, HAT_RESULT_BACK = 7 };

/// The default hat ("hat1") takes every part, 0 to 8, from the seasonal customizations alone: this supplies the
/// picture of a part, null when no customization has one. Unset, the default hat shows no pictures.
inline std::function<BaseElement*(int32_t part)> customizedHatPart;

/// The picture of one part of a hat, from the in-level character's atlas, placed
/// where the part sits on the head; null when the hat has no such part or the
/// resource names no hat. The hat's resource is its front picture (the hat
/// product's art). Index 8 is the hat's store picture, centred. The default hat's pictures come from
/// `customizedHatPart`, placed as the other hats' pictures are.
BaseElement* createHatPart(int64_t hatResource, int32_t part);
