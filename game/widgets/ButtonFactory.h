#pragma once

#include "nxkit/core/ResourceId.h"

#include <functional>

class Button;

/// A `ResourceId` that names one texture quad.
using QuadId = ResourceId;

namespace Factory {

/// A button of two images of the same quad, id −1 and no delegate; a callable onClick runs on every click.
/// Autoreleased.
Button* createButton(QuadId quad, const std::function<void()>& onClick);

} // namespace Factory
