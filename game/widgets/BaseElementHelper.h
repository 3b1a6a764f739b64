#pragma once

#include "nxkit/core/Rect.h"
#include "nxkit/core/Vector.h"

#include <cstdint>
#include <functional>

class BaseElement;

/// Free functions on any element of the tree. Rotation is ignored by the
/// bounds: they are the element's rectangle scaled about its own centre.
namespace BaseElementHelper {

/// The element's rotation plus that of every ancestor, in degrees.
float getAbsoluteRotation(const BaseElement* element);
/// The element's scale multiplied by the scale of every ancestor.
Vector getAccumulatedScale(const BaseElement* element);
/// The drawn rectangle grown or shrunk about its centre by the accumulated scale.
Rect getScaledBounds(const BaseElement* element);
/// Centre of `getScaledBounds`.
Vector getCenter(const BaseElement* element);
/// Plants a two-keyframe callbacks timeline that calls command `delay`
/// seconds after it is played. An index inside the element's timeline slots
/// replaces that slot; any other index takes the first free slot. Returns the
/// slot; the caller plays it.
int32_t setDeferredTimlineCommand(BaseElement* element, float delay, int32_t index,
                                  const std::function<void(float)>& command);

} // namespace BaseElementHelper
