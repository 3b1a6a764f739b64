#pragma once

#include <string>

/// A flag as the developer pages show it.
inline std::string flagText(bool value)
{
    return value ? "true" : "false";
}
