#pragma once

#include <cstdint>
#include <functional>
#include <string>

class ZData;

/// One GET from the banner feeder (a pack, an event report), told to `done` with
/// whether it succeeded (HTTP 200) and the bytes (possibly null). Keeps itself alive until the answer; without a feeder
/// address it fails before `get` returns. Main thread.
namespace FeederDownload {

/// The feeder's "/feeder/packs?id=<packId>" address; empty without a feeder.
std::string packUrl(int32_t packId);
void get(const std::string& url, std::function<void(bool success, ZData* bytes)> done);

} // namespace FeederDownload
