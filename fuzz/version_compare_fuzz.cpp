// Two version texts, split at the first newline, compared both ways: never both older than each other.
#include "game/app/VersionCompare.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    const std::string a = input.substr(0, split);
    const std::string b = split == std::string::npos ? std::string() : input.substr(split + 1);
    if (isVersionLower(a, b) && isVersionLower(b, a))
        __builtin_trap();
    if (isVersionLower(a, a))
        __builtin_trap();
    return 0;
}
