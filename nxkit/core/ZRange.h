#pragma once

#include <cstdint>

/// A span of code units or bytes.
struct ZRange {
    int32_t location = 0;
    int32_t length = 0;
};
