#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

/// Symbol name ("IMG_HUD") → resource number, for every resource of the definition table.
extern const std::unordered_map<std::string, int64_t> ResourceSymbolTable;
