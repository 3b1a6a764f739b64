#pragma once

#include <cstdint>

class BaseElement;

/// The placement shared by the layout boxes: one child is put at the running
/// extent of a row (horizontal) or column, aligned on the cross axis by the
/// box's alignment flags, and the new extent is returned. Scaled children
/// count by their visual size; a negative scale counts by its magnitude.
float placeBoxChild(BaseElement* child, bool horizontal, int32_t align, float extent, float gap);
