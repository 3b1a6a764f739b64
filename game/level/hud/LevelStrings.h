#pragma once

#include <cstdint>

class ZString;

/// The localized menu string of the index from the loaded strings file; empty when there is none.
ZString* levelString(int32_t index);
