#pragma once

#include <cstdint>
#include <vector>

namespace mok2::rateme {

/// The stored level lists: a missing key is the empty list.
std::vector<int32_t> readStoredList(const char* key);
void writeStoredList(const char* key, const std::vector<int32_t>& levels);
/// Appends unless present (then nothing is written).
void addToStoredList(const char* key, int32_t level);
/// Removes the first occurrence; writes only when it was there.
void removeFromStoredList(const char* key, int32_t level);

int64_t readStoredInt(const char* key);
void writeStoredInt(const char* key, int64_t value);

} // namespace mok2::rateme
