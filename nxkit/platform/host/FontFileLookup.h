#pragma once

#include <string>

/// The file of the installed font that best matches the family name, through fontconfig;
/// empty when fontconfig has no font at all.
std::string findFontFile(const std::string& family);
