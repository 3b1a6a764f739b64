#pragma once

#include <string>

/// Splits both versions at "." and compares the pieces pairwise as integers (text reads as 0): true when a is
/// older; with all compared pieces equal, a is older exactly when it has fewer pieces ("1.2" before "1.2.0").
bool isVersionLower(const std::string& a, const std::string& b);
