#pragma once

#include <string>
#include <vector>

/// The image files named by the downloaded store catalogue's special offers
/// become cache paths and addresses: only plain file names are accepted.
namespace OfferImageNames {

/// 1 to 128 of A-Z, a-z, 0-9, '.', '_', '-', not starting with a dot.
bool isSafe(const std::string& name);
/// Every byte outside the unreserved set as %XX.
std::string percentEncoded(const std::string& name);
/// The safe names whose file is not in the cache folder yet, in order, each once; the others are logged.
std::vector<std::string> toFetch(const std::vector<std::string>& names, const std::string& cacheFolder);
/// The address of one image: the template's "%1" replaced by the encoded name.
std::string imageUrl(const std::string& urlTemplate, const std::string& name);

} // namespace OfferImageNames
