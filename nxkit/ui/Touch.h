#pragma once

#include <cstdint>

namespace NX {

/// One finger as the platform layer hands it to the root view.
struct Touch {
    /// 0 for the first finger down; stable for the life of a finger.
    int32_t id = 0;
    /// Design coordinates.
    float x = 0.0f;
    float y = 0.0f;
    /// The platform's force where the device measures it, else 1.
    float force = 1.0f;

    /// Exact comparison of all four fields.
    bool operator==(const Touch&) const = default;
};

} // namespace NX
