/*
 * Percent-encodes names and values byte by byte before joining them, so the separators in the body
 * come from formEncodeFields alone; a space becomes %20, not "+".
 */
#include "nxkit/platform/ios/FormEncoding.h"

#include <cctype>

namespace NX3 {

std::string formEncode(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
            continue;
        }
        // Multi-byte characters are escaped per byte: the UTF-8 bytes C3 A9 give "%C3%A9".
        encoded += '%';
        encoded += kHex[c >> 4];
        encoded += kHex[c & 15];
    }
    return encoded;
}

std::string formEncodeFields(const std::multimap<std::string, std::string>& fields)
{
    std::string body;
    for (const auto& [name, value] : fields) {
        // Each pair adds at least "=", so after the first one the body is not empty, even if its
        // name is.
        if (!body.empty())
            body += '&';
        body += formEncode(name) + "=" + formEncode(value);
    }
    return body;
}

} // namespace NX3
