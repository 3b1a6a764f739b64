#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace NX3::Host {

using HttpHeaderList = std::vector<std::pair<std::string, std::string>>;

/// The response body a request accepts unless it says otherwise: 64 MiB.
inline constexpr size_t kDefaultHttpBodyLimit = size_t {64} << 20;
/// For a reply that is a few words (a time, an id, an acknowledgement): 4 KiB.
inline constexpr size_t kShortReplyLimit = size_t {4} << 10;
/// For a reply that is a document (a configuration, a progress answer): 2 MiB.
inline constexpr size_t kDocumentReplyLimit = size_t {2} << 20;
/// For a data file or a picture: 16 MiB.
inline constexpr size_t kFileReplyLimit = size_t {16} << 20;
/// For an archive of files (a banner's pack): 64 MiB, the most one zip entry may hold.
inline constexpr size_t kArchiveReplyLimit = size_t {64} << 20;

/// One HTTP exchange as the host's HTTP client carries it out. Certificate and
/// host verification are always on. A header whose name or value holds a line
/// break (or is not UTF-8) is dropped with a log line: it would add lines of its own.
struct HttpTransferRequest {
    std::string url;
    /// "GET" or "POST".
    std::string method = "GET";
    HttpHeaderList headers;
    /// Sent for "POST" only.
    std::string body;
    bool followRedirects = true;
    /// Seconds without a received byte before the transfer fails.
    double idleTimeoutSeconds = 60.0;
    /// A PEM file of trusted authorities; empty means the system store.
    std::string certificateAuthorityFile;
    /// Past this many body bytes the transfer stops and fails with a log line.
    size_t maxBodyBytes = kDefaultHttpBodyLimit;
    /// What the log lines call the request ("server time"); never its address, which may carry a key or a token.
    std::string name = "unnamed";
};

/// What a transfer reports, on the thread that runs it, in this order:
/// onResponse at most once, onData any number of times, onComplete once.
class IHttpTransferListener {
public:
    virtual ~IHttpTransferListener() = default;
    /// The final response's status and headers (redirects being followed are skipped).
    virtual void onResponse(int status, const HttpHeaderList& headers, const std::string& url) = 0;
    /// False stops the transfer, which then completes with an error.
    virtual bool onData(const char* bytes, size_t size) = 0;
    /// error is empty on success; url is the last address asked.
    virtual void onComplete(const std::string& error, const std::string& url) = 0;
};

} // namespace NX3::Host
