// Feeds arbitrary bytes to the local analytics log reader and to the stored
// upload position: every record read back is an object with a whole-number
// "seq" that survives a write and a second read unchanged, and a position is
// never negative.
#include "nxkit/platform/host/AnalyticsEventLog.h"
#include "nxkit/platform/host/AnalyticsUploader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "analytics log invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const Json::Value& record : NX3::Host::AnalyticsEventLog::parseLines(text)) {
        check(record.isObject() && record["seq"].isInt64(), "record without a number");
        const std::string line = NX3::Host::AnalyticsEventLog::formatLine(record);
        const std::vector<Json::Value> again = NX3::Host::AnalyticsEventLog::parseLines(line + "\n");
        check(again.size() == 1 && again[0]["seq"].asInt64() == record["seq"].asInt64(), "record lost in a rewrite");
    }
    check(NX3::Host::AnalyticsUploader::parsePosition(text) >= 0, "negative position");
    return 0;
}
