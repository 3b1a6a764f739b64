#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/KeyFrame.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

class BaseElement;

/// Small timelines the map's elements build in code.

/// A timeline of the keyframes added to the element; its index.
int32_t addMapTimeline(BaseElement* element, std::initializer_list<KeyFrame> keyFrames, uint8_t loopType);
/// A callback keyframe that runs `done` `seconds` after the one before it on its track.
KeyFrame callAfter(float seconds, std::function<void()> done);
/// An image of the quad, centred on its parent; null when the atlas is not loaded.
BaseElement* createCentredImage(ResourceId quad);
