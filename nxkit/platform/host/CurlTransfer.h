#pragma once

#include "nxkit/core/BackgroundWork.h"
#include "nxkit/core/Clock.h"
#include "nxkit/platform/host/CurlLibrary.h"
#include "nxkit/platform/host/HttpTransferRequest.h"

#include <memory>
#include <string>

namespace NX3::Host {

/// The error text of a transfer that stayed idle too long.
inline constexpr char kHttpTimedOutText[] = "The request timed out.";
/// The error text of a transfer whose body passed the request's limit.
inline constexpr char kHttpBodyTooLargeText[] = "The response body is too large.";
/// The error text of a secure transfer that was redirected to a plain or unknown scheme.
inline constexpr char kHttpInsecureRedirectText[] = "The redirect leaves HTTPS.";

/// One easy handle set up from a request, reporting to a listener. Parses the
/// header lines itself so the listener sees only the final response.
class CurlTransfer {
public:
    CurlTransfer(const HttpTransferRequest& request, std::shared_ptr<IHttpTransferListener> listener, SteadyClock clock);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    /// Null when the library could not be opened.
    CURL* handle() const { return m_easy; }
    /// The library the handle belongs to; null when it could not be opened.
    const CurlLibrary* library() const { return m_curl; }
    /// Past the idle time-out since the last received byte.
    bool isIdleTooLong() const;
    /// Nanoseconds until the idle time-out strikes, at least 0.
    int64_t nanosecondsUntilIdleTimeout() const;
    /// Reports the end once; a result of CURLE_OK with no error text is a success.
    void complete(CURLcode result, const std::string& errorText = {});

private:
    static size_t onHeaderLine(char* data, size_t size, size_t count, void* self);
    static size_t onBodyData(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    void headerLine(const std::string& line);
    void endOfHeaders();
    void touch();
    void addHeaders(const HttpHeaderList& headers);
    std::string effectiveUrl() const;

    /// First, so it ends after everything else of the transfer.
    NX3::BackgroundWork m_work{};
    const CurlLibrary* m_curl = nullptr;
    CURL* m_easy = nullptr;
    curl_slist* m_headerList = nullptr;
    std::shared_ptr<IHttpTransferListener> m_listener;
    SteadyClock m_clock;
    std::string m_body;
    bool m_followRedirects = true;
    int64_t m_idleTimeoutNanoseconds = 0;
    int64_t m_lastActivity = 0;
    size_t m_maxBodyBytes = kDefaultHttpBodyLimit;
    std::string m_name;
    bool m_secure = false;
    size_t m_receivedBodyBytes = 0;
    bool m_bodyTooLarge = false;
    int m_status = 0;
    HttpHeaderList m_headers;
    bool m_responseReported = false;
    bool m_completed = false;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
};

} // namespace NX3::Host
