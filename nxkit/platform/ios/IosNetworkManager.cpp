/*
 * Checks each request, translates it into the host's transfer description and hands that to a new
 * NXIosHttpDelegate together with the callback. All checks come before the delegate is created, so
 * a refused request leaves nothing running and its callback is dropped. Addresses to be opened
 * take a separate path through AutoDismissWebViews and never touch the HTTP session.
 */
#include "nxkit/platform/ios/IosNetworkManager.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/ThreadType.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "nxkit/platform/ios/AutoDismissWebViews.h"
#include "nxkit/platform/ios/FormEncoding.h"
#include "nxkit/platform/ios/NXIosHttpDelegate.h"

namespace NX3 {

namespace {

// Compares whole values, so a mask that combines several thread bits is refused: a callback runs
// on one kind of thread.
bool isThreadType(int threadType)
{
    return threadType == static_cast<int>(ThreadType::Worker) || threadType == static_cast<int>(ThreadType::Main)
        || threadType == static_cast<int>(ThreadType::Main2) || threadType == static_cast<int>(ThreadType::Main3);
}

bool isWebScheme(const Url& url)
{
    return url.getScheme() == "http" || url.getScheme() == "https";
}

// Streams may hand out less than they hold in one read: read until they are dry.
std::string readWholeStream(IInputStream& stream)
{
    std::string bytes;
    char chunk[4096];
    for (;;) {
        // Zero bytes read means the end of the stream. Appending by count rather than as a C
        // string keeps zero bytes inside the body.
        const uint64_t count = stream.read(chunk, sizeof(chunk));
        if (count == 0)
            break;
        bytes.append(chunk, count);
    }
    return bytes;
}

} // namespace

IosNetworkManager::IosNetworkManager(std::shared_ptr<Services> services)
    : IosNetworkManager(std::move(services), nullptr, Host::hasUpNonLoopbackInterface, {})
{
    // A constructor that delegates cannot initialise members itself, so the flag is set
    // afterwards. It makes sendRequest ask for the authority file instead of using the empty path
    // passed above.
    m_followsTrustSetting = true;
}

// A null session is allowed and means the shared one, but the probe is called unchecked and must
// be callable. The certificate file given here is used as it stands for each request.
IosNetworkManager::IosNetworkManager(std::shared_ptr<Services> services, std::shared_ptr<Host::HttpSession> session,
    ReachabilityProbe reachability, std::string certificateAuthorityFile)
    : m_services(std::move(services))
    , m_session(std::move(session))
    , m_reachability(std::move(reachability))
    , m_certificateAuthorityFile(std::move(certificateAuthorityFile))
{
}

NetworkStatus IosNetworkManager::getNetworkStatus()
{
    // the host cannot tell Wi-Fi from a mobile network
    return m_reachability() ? NetworkStatus::Wifi : NetworkStatus::NotReachable;
}

void IosNetworkManager::sendRequest(const HttpRequest& request, int threadType, HttpCallbackPolicy policy, Callback callback)
{
    if (!request.url.isValid()) {
        log(LogLevel::Error, LogTags::Network, "Invalid URL: %1", request.url.toString());
        return;
    }
    // Other schemes are refused without a log line, unlike the other refusals here.
    if (!isWebScheme(request.url))
        return;
    if (!isThreadType(threadType)) {
        log(LogLevel::Error, LogTags::Network, "Unsupported thread type %1.", threadType);
        return;
    }
    Host::HttpTransferRequest transfer;
    transfer.url = request.url.toString();
    transfer.followRedirects = request.followRedirects;
    transfer.idleTimeoutSeconds = request.timeout;
    transfer.maxBodyBytes = request.maxBodyBytes;
    // Looked up again for each request, so a changed trust setting applies from the next request
    // on, without a new manager.
    transfer.certificateAuthorityFile = m_followsTrustSetting ? Host::trustedAuthorityFile() : m_certificateAuthorityFile;
    // the transfer drops a header that would add lines of its own
    transfer.headers.assign(request.headers.begin(), request.headers.end());
    // A Get skips this block: its parameters and body are ignored and the transfer keeps its
    // default method.
    if (request.method == HttpMethod::Post) {
        if (!makeBody(request, transfer.body))
            return;
        transfer.method = "POST";
    } else if (request.method != HttpMethod::Get) {
        log(LogLevel::Error, LogTags::Network, "Unsupported HTTP method.");
        return;
    }
    // the shared session (its TLS set-up and its thread) starts with the first request, not with the service
    auto delegate = std::make_shared<NXIosHttpDelegate>(m_session ? m_session : Host::HttpSession::shared());
    delegate->followRedirects = request.followRedirects;
    delegate->startRequest(transfer, std::move(callback), policy, threadType, m_services);
}

bool IosNetworkManager::makeBody(const HttpRequest& request, std::string& body)
{
    // Fields and a stream cannot share one body here, so a request carrying both is refused before
    // the stream is read. With neither, the Post goes out with an empty body.
    if (!request.parameters.empty() && request.body) {
        log(LogLevel::Error, LogTags::Network, "Multipart requests are not supported yet.");
        return false;
    }
    if (!request.parameters.empty())
        body = formEncodeFields(request.parameters);
    else if (request.body)
        body = readWholeStream(*request.body);
    // A body stream has been read to its end by now, so sending the same request again would find
    // only what the stream can still supply.
    return true;
}

bool IosNetworkManager::openUrl(const Url& url)
{
    // Only http and https addresses leave the application; a mailto address, for example, is
    // logged and refused.
    if (!url.isValid() || !isWebScheme(url)) {
        log(LogLevel::Error, LogTags::Network, "URL [%1] couldn't be opened.", url.toString());
        return false;
    }
    return AutoDismissWebViews::openExternally(url);
}

bool IosNetworkManager::openUrlInApp(const Url& url)
{
    // An invalid address is refused quietly, without the log line openUrl writes.
    if (!url.isValid())
        return false;
    return AutoDismissWebViews::present(url);
}

} // namespace NX3
