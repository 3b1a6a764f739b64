#pragma once

#include <cstdint>

class ZString;

/// String `index` of the menu strings in the current language; an empty string while they are not loaded.
ZString* menuString(int32_t index);
