/*
 * Filters image names from a downloaded catalogue and builds the addresses of the ones to load.
 * toFetch puts every name through isSafe before joining it to the cache path, while imageUrl
 * encodes whatever it is given without that test.
 */
#include "game/app/OfferImageNames.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/PercentEncoding.h"

#include <algorithm>
#include <filesystem>

namespace OfferImageNames {

namespace {

constexpr size_t kMaxLength = 128;

bool isNameCharacter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

} // namespace

bool isSafe(const std::string& name)
{
    // With no separator in the set and a leading dot refused, neither "../x" nor ".." passes,
    // while "a..b" does.
    return !name.empty() && name.size() <= kMaxLength && name[0] != '.' &&
           std::all_of(name.begin(), name.end(), [](char c) { return isNameCharacter(static_cast<unsigned char>(c)); });
}

std::string percentEncoded(const std::string& name)
{
    return NX3::percentEncode(name);
}

std::vector<std::string> toFetch(const std::vector<std::string>& names, const std::string& cacheFolder)
{
    std::vector<std::string> out;
    for (const std::string& name : names) {
        if (!isSafe(name)) {
            // Logged encoded, so a line break or control byte in a refused name cannot disturb the
            // log.
            NX3::log(NX3::LogLevel::Warning, "Store", "Special offer image name refused: %1", percentEncoded(name));
            continue;
        }
        std::error_code error;
        // The error-code overload does not throw: a path that cannot be examined counts as absent
        // and its name is fetched.
        if (std::find(out.begin(), out.end(), name) == out.end() &&
            !std::filesystem::exists(std::filesystem::path(cacheFolder) / name, error))
            out.push_back(name);
    }
    return out;
}

std::string imageUrl(const std::string& urlTemplate, const std::string& name)
{
    std::string url = urlTemplate;
    const size_t slot = url.find("%1");
    const std::string encoded = percentEncoded(name);
    // "img/%1?v=2" with "a_b.png" gives "img/a_b.png?v=2"; a template without the slot gets the
    // name at its end.
    if (slot == std::string::npos)
        return url + encoded;
    return url.replace(slot, 2, encoded);
}

} // namespace OfferImageNames
