/*
 * Turns one HTTP request into a configured curl easy handle and curl's callbacks into calls on a
 * listener. Header lines are gathered until a blank line ends the final response's head, which
 * goes out through onResponse; body bytes follow through onData, and complete closes with
 * onComplete. The callbacks find their transfer through the object's address, so it must stay put
 * while curl runs. Received headers and body bytes restart the idle clock, which the progress
 * callback checks to stop a stalled transfer.
 */
#include "nxkit/platform/host/CurlTransfer.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/Utf8.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>

namespace NX3::Host {

namespace {

// Strips the CR LF that curl leaves on a header line as well as blanks, so the line that ends the
// headers comes out empty. The casts are needed because isspace is undefined for negative char
// values.
std::string trimmed(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

// Every header reaches the wire as its own line: a CR, LF or NUL would add or cut lines.
bool isSendableHeaderText(const std::string& text)
{
    // The explicit length of 3 keeps the NUL in the search set; built from the bare literal, the
    // string would end before it.
    if (text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        return false;
    // Bad UTF-8 shows up as a difference: text that does not come back byte for byte from decoding
    // and encoding is refused.
    const std::u32string decoded = NX::utf8ToUtf32(text.data(), text.size());
    return NX::utf32ToUtf8(decoded.data(), decoded.size()) == text;
}

bool isHttpsUrl(const std::string& url)
{
    return strncasecmp(url.c_str(), "https://", 8) == 0;
}

bool isFollowedRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

// The idle time-out is kept in nanoseconds to match the clock: 2.5 seconds become 2,500,000,000.
// Without a library or handle the object still exists, and complete can still report the failure
// to the listener.
CurlTransfer::CurlTransfer(const HttpTransferRequest& request, std::shared_ptr<IHttpTransferListener> listener, SteadyClock clock)
    : m_listener(std::move(listener))
    , m_clock(std::move(clock))
    , m_body(request.body)
    , m_followRedirects(request.followRedirects)
    , m_idleTimeoutNanoseconds(static_cast<int64_t>(request.idleTimeoutSeconds * 1e9))
    , m_maxBodyBytes(request.maxBodyBytes)
    , m_name(request.name)
    , m_secure(isHttpsUrl(request.url))
{
    m_curl = curlLibrary();
    m_easy = m_curl ? m_curl->easyInit() : nullptr;
    m_lastActivity = m_clock();
    if (!m_easy)
        return;
    // curl copies string options such as this one, so the request need not outlive the
    // constructor. The error buffer and the POST body are not copied, which is why both are
    // members.
    m_curl->easySetopt(m_easy, CURLOPT_URL, request.url.c_str());
    m_curl->easySetopt(m_easy, CURLOPT_PRIVATE, this);
    m_curl->easySetopt(m_easy, CURLOPT_ERRORBUFFER, m_errorBuffer);
    // Keeps curl from using signals for its time-outs, which would be unsuitable in a process with
    // several threads.
    m_curl->easySetopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    // Only web addresses, also after a redirect: no file:, no other schemes.
    // A secure transfer stays secure: its headers and answer never travel in the clear.
    m_curl->easySetopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    m_curl->easySetopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, m_secure ? "https" : "http,https");
    m_curl->easySetopt(m_easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    // A longer chain of redirects ends the transfer with an error instead of looping.
    m_curl->easySetopt(m_easy, CURLOPT_MAXREDIRS, 16L);
    m_curl->easySetopt(m_easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl demand that the certificate names the host; the option above checks
    // the chain of trust.
    m_curl->easySetopt(m_easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.certificateAuthorityFile.empty())
        m_curl->easySetopt(m_easy, CURLOPT_CAINFO, request.certificateAuthorityFile.c_str());
    m_curl->easySetopt(m_easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeaderLine);
    m_curl->easySetopt(m_easy, CURLOPT_HEADERDATA, this);
    m_curl->easySetopt(m_easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBodyData);
    m_curl->easySetopt(m_easy, CURLOPT_WRITEDATA, this);
    // Progress reports are off by default; without this line onProgress would not run and the idle
    // check inside it would be lost.
    m_curl->easySetopt(m_easy, CURLOPT_NOPROGRESS, 0L);
    m_curl->easySetopt(m_easy, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::onProgress);
    m_curl->easySetopt(m_easy, CURLOPT_XFERINFODATA, this);
    // refuses an announced length up front; onBodyData counts what arrives
    m_curl->easySetopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_maxBodyBytes));
    addHeaders(request.headers);
    if (request.method == "POST") {
        m_curl->easySetopt(m_easy, CURLOPT_POST, 1L);
        // With the size given, curl does not look for a terminating NUL, so a body with zero bytes
        // in it is sent whole.
        m_curl->easySetopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
        m_curl->easySetopt(m_easy, CURLOPT_POSTFIELDS, m_body.data());
    }
}

void CurlTransfer::addHeaders(const HttpHeaderList& headers)
{
    for (const auto& [name, value] : headers) {
        if (!isSendableHeaderText(name) || !isSendableHeaderText(value)) {
            // the value may be a credential: never logged
            NX3::log(NX3::LogLevel::Error, NX3::LogTags::Network, "Dropped a request header with a line break or bad UTF-8%1",
                isSendableHeaderText(name) ? ": " + name : std::string());
            // Just this header is left out; the request still goes out with the others.
            continue;
        }
        // curl copies the line into its list, so the temporary string may die here.
        m_headerList = m_curl->slistAppend(m_headerList, (name + ": " + value).c_str());
    }
    // curl keeps the pointer without copying the list, so the list has to live until the handle is
    // cleaned up.
    m_curl->easySetopt(m_easy, CURLOPT_HTTPHEADER, m_headerList);
}

// Without a handle the constructor returned before building a header list, so nothing is left to
// free. Otherwise the handle goes first, because it still refers to the list.
CurlTransfer::~CurlTransfer()
{
    if (!m_easy)
        return;
    m_curl->easyCleanup(m_easy);
    m_curl->slistFreeAll(m_headerList);
}

bool CurlTransfer::isIdleTooLong() const
{
    return nanosecondsUntilIdleTimeout() == 0;
}

// With the last activity at 10 s and a time-out of 30 s, 15 s are left at 25 s; from 40 s on the
// result is 0, which isIdleTooLong takes as expired.
int64_t CurlTransfer::nanosecondsUntilIdleTimeout() const
{
    const int64_t left = m_lastActivity + m_idleTimeoutNanoseconds - m_clock();
    return left > 0 ? left : 0;
}

// Picks one error text in a fixed order: the caller's own, the size limit, the idle time-out, a
// refused redirect, then curl's message. Each step runs only while the text is still empty, so the
// more specific cause wins.
void CurlTransfer::complete(CURLcode result, const std::string& errorText)
{
    if (m_completed)
        return;
    m_completed = true;
    std::string error = errorText;
    // Two ways lead here: curl refuses an announced length with CURLE_FILESIZE_EXCEEDED, while a
    // body that grows past the limit ends as a write error that only the flag tells apart.
    if (error.empty() && (m_bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED)) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Network,
            "Stopped the response from [%1]: its body passes the limit of %2 bytes (the %3 request)", effectiveUrl(),
            static_cast<uint64_t>(m_maxBodyBytes), m_name);
        error = kHttpBodyTooLargeText;
    }
    // the progress check is what stops an idle transfer curl is still waiting on
    if (error.empty() && result == CURLE_ABORTED_BY_CALLBACK && isIdleTooLong())
        error = kHttpTimedOutText;
    // curl refuses the new address before another response arrives, so m_status still holds the
    // redirect's code.
    if (error.empty() && result == CURLE_UNSUPPORTED_PROTOCOL && m_secure && isFollowedRedirect(m_status)) {
        // the address may carry a token: only the fact is logged
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Network, "Refused a redirect from HTTPS to another scheme (the %1 request)",
            m_name);
        error = kHttpInsecureRedirectText;
    }
    // The buffer holds curl's detailed message when there is one; easyStrerror gives the general
    // text for the code.
    if (error.empty() && result != CURLE_OK)
        error = m_errorBuffer[0] ? m_errorBuffer : (m_curl ? m_curl->easyStrerror(result) : "libcurl could not be opened");
    // A success whose head has not been reported yet gets its chance here, ahead of onComplete.
    // endOfHeaders still applies its own conditions.
    if (error.empty() && !m_responseReported)
        endOfHeaders();
    m_listener->onComplete(error, effectiveUrl());
}

std::string CurlTransfer::effectiveUrl() const
{
    const char* url = nullptr;
    if (m_easy)
        m_curl->easyGetinfo(m_easy, CURLINFO_EFFECTIVE_URL, &url);
    return url ? url : "";
}

// The data has no terminating NUL, so its length is passed on explicitly. Returning any other
// count would make curl abort the transfer.
size_t CurlTransfer::onHeaderLine(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    transfer->touch();
    transfer->headerLine(std::string(data, size * count));
    return size * count;
}

size_t CurlTransfer::onBodyData(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    transfer->touch();
    if (!transfer->m_responseReported)
        transfer->endOfHeaders();
    const size_t bytes = size * count;
    transfer->m_receivedBodyBytes += bytes;
    // The limit itself is allowed: with 100 bytes permitted, chunks of 60 and 40 pass and one more
    // byte stops the transfer. The chunk that crosses the limit does not reach the listener.
    if (transfer->m_receivedBodyBytes > transfer->m_maxBodyBytes) {
        transfer->m_bodyTooLarge = true;
        return 0;
    }
    // A listener that returns false ends the transfer the same way, since curl treats a short
    // count as a write error.
    return transfer->m_listener->onData(data, bytes) ? bytes : 0;
}

// A nonzero result makes curl stop with CURLE_ABORTED_BY_CALLBACK, which complete turns into the
// time-out text if the transfer is still idle.
int CurlTransfer::onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // a synchronous transfer has no loop of ours to watch it
    return static_cast<CurlTransfer*>(self)->isIdleTooLong() ? 1 : 0;
}

void CurlTransfer::headerLine(const std::string& line)
{
    const std::string text = trimmed(line);
    if (text.rfind("HTTP/", 0) == 0) {
        // a new response (after a redirect or a 100 Continue) starts afresh
        const size_t space = text.find(' ');
        // For "HTTP/1.1 404 Not Found" the number after the first space gives 404; atoi stops at
        // the next blank. A status line without a space gives 0.
        m_status = space == std::string::npos ? 0 : std::atoi(text.c_str() + space + 1);
        m_headers.clear();
        return;
    }
    if (text.empty()) {
        endOfHeaders();
        return;
    }
    const size_t colon = text.find(':');
    if (colon != std::string::npos)
        m_headers.emplace_back(trimmed(text.substr(0, colon)), trimmed(text.substr(colon + 1)));
}

// Reports the head at most once, and holds back interim 1xx answers and redirects that curl will
// follow; the next status line then clears what was collected. A redirect status without a
// Location header leads nowhere, so it is reported as the final response.
void CurlTransfer::endOfHeaders()
{
    if (m_responseReported || (m_status >= 100 && m_status < 200))
        return;
    if (m_followRedirects && isFollowedRedirect(m_status)) {
        for (const auto& header : m_headers) {
            if (strcasecmp(header.first.c_str(), "Location") == 0)
                return;
        }
    }
    m_responseReported = true;
    m_listener->onResponse(m_status, m_headers, effectiveUrl());
}

// onProgress must not call this: curl runs it during silence too, and the idle time-out would then
// not strike.
void CurlTransfer::touch()
{
    m_lastActivity = m_clock();
}

} // namespace NX3::Host
