// Feeds arbitrary bytes to the JSON reader; whatever reads must be written as
// text that reads back to the same text.
#include "nxkit/core/JsonValue.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const JsonValue value = JsonValue::parse(text);
    if (value.kind == JsonValue::KindNull)
        return 0;
    const std::string written = value.toString();
    const std::string rewritten = JsonValue::parse(written).toString();
    if (rewritten != written) {
        std::fprintf(stderr, "round trip changed the text:\n%s\n%s\n", written.c_str(), rewritten.c_str());
        std::abort();
    }
    return 0;
}
