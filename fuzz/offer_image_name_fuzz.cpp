// A special offer's image name from the downloaded catalogue: an accepted name stays one plain file inside the
// cache folder and reaches the address unchanged; every other byte is percent-encoded.
#include "game/app/OfferImageNames.h"

#include <cstdint>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::string encoded = OfferImageNames::percentEncoded(name);
    if (encoded.find('/') != std::string::npos || encoded.find('?') != std::string::npos)
        __builtin_trap();
    if (OfferImageNames::isSafe(name)) {
        const std::filesystem::path cache("/cache");
        if ((cache / name).lexically_normal().parent_path() != cache || encoded != name)
            __builtin_trap();
    }
    const std::string base = "https://host.example/sales/";
    if (OfferImageNames::imageUrl(base + "%1", name) != base + encoded)
        __builtin_trap();
    return 0;
}
