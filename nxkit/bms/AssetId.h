#pragma once

#include <string>

namespace NX3::Bms {

/// True for 1 to 128 of A-Z, a-z, 0-9, ".", "_" and "-" not starting with a
/// dot: ids go into file names, so nothing else may reach the cache folder.
bool isAcceptableAssetId(const std::string& id);

} // namespace NX3::Bms
