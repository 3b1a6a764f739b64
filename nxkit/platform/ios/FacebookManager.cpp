/*
 * Builds picture addresses from a graph host shared by the whole process, so setGraphHost affects
 * the addresses built after it and leaves earlier ones as they were.
 */
#include "nxkit/platform/ios/FacebookManager.h"

#include "nxkit/core/PlaceholderFormat.h"

#include <cstdio>

namespace NX {

namespace {

constexpr char kDefaultGraphHost[] = "graph.facebook.com";

// The host is created on first use, which lets setGraphHost run even during static initialisation.
// The reference lets the setter assign to it.
std::string& graphHost()
{
    static std::string host = kDefaultGraphHost;
    return host;
}

// user ids come from the network: keep them one path segment
std::string encodePathSegment(const std::string& text)
{
    std::string encoded;
    for (const unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the terminating zero. "a/b" becomes
            // "a%2Fb".
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            encoded += escaped;
        }
    }
    return encoded;
}

} // namespace

std::string FacebookManager::getPictureUrl(const std::string& userId, uint32_t width, uint32_t height)
{
    // The host is joined outside the format text, so a percent sign in it is not read as a
    // placeholder.
    return "https://" + graphHost()
        + formatString("/%1/picture?width=%2&height=%3", encodePathSegment(userId), static_cast<int64_t>(width),
            static_cast<int64_t>(height));
}

void FacebookManager::setGraphHost(const std::string& host)
{
    graphHost() = host.empty() ? kDefaultGraphHost : host;
}

} // namespace NX
