#pragma once

#include "SourceData.h"

namespace ElementSerialization {
class BaseElement;
}

/// Fills the element file of an animation the screens or the level play (start-up splash, loading picture,
/// compass, aperture; the title character, the star, the rope and candy flashes) with its layers and clip
/// timelines; false for every other element file.
bool buildSampleAnimation(const std::string& symbol, const SourceData& data, ElementSerialization::BaseElement& root);
