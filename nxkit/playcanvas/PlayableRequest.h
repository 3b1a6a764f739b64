#pragma once

#include <string>
#include <utility>
#include <vector>

namespace NX3::PlayCanvas {

/// The head of one HTTP/1.x request to the playable server.
struct PlayableRequest {
    std::string method;
    /// The decoded path, without the query, made of its non-empty segments
    /// below the root ("a/b.js"); empty for "/".
    std::string path;
    /// The path held a ".." segment: it names nothing the server serves.
    bool leavesRoot = false;
    /// 0 for HTTP/1.0, 1 for HTTP/1.1.
    int minorVersion = 1;
    /// Names lower-cased, values trimmed, in arrival order.
    std::vector<std::pair<std::string, std::string>> headers;

    /// Reads the request line and headers, ending at the empty line. False for
    /// anything malformed: a bad request line, target or header line, a NUL or
    /// a bad percent escape in the path.
    static bool parse(const std::string& head, PlayableRequest& request);

    /// The first header of that (lower-case) name, or null.
    const std::string* header(const std::string& name) const;
    /// HTTP/1.1 unless "Connection: close"; HTTP/1.0 only with "keep-alive".
    bool keepAlive() const;
};

} // namespace NX3::PlayCanvas
