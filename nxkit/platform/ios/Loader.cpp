/*
 * Runs HTTP requests for a reference-counted loader, either blocking the calling thread or through
 * the shared session with the answer posted to the main thread. An instance request passes
 * beginRequest, which clears the previous result, and then Impl::send; both ways meet in
 * Impl::complete, which fills data and status, keeps the optional cache file and calls the
 * delegate. A LoaderHold keeps the loader alive from send to that report. The static posts use no
 * loader and report nothing.
 */
#include "nxkit/platform/ios/Loader.h"

#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/Url.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/HttpPerform.h"
#include "nxkit/platform/host/HttpSession.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "nxkit/platform/ios/FormEncoding.h"
#include "nxkit/platform/ios/ZNative.h"

#include <map>
#include <string>

namespace {

bool isAcceptedUrl(const std::string& text)
{
    const NX3::Url url(text);
    return url.isValid() && (url.getScheme() == "http" || url.getScheme() == "https");
}

std::string bytesOf(const ZData* data)
{
    return data ? std::string(reinterpret_cast<const char*>(data->bytes), data->length) : std::string();
}

// A missing user or password counts as empty text. User a with password b gives the pair a:b and
// the result "Basic YTpi".
std::string basicAuthorization(const ZString* user, const ZString* password)
{
    const std::string pair = NX3::formatString("%1:%2", user ? user->getUtf8String() : "", password ? password->getUtf8String() : "");
    ZData* bytes = ZData::createWithBytes(pair.data(), static_cast<int32_t>(pair.size()));
    return "Basic " + bytes->base64EncodedString()->getUtf8String();
}

// The static posts use this overload directly: with no loader to ask, the body limit and the name
// stay at the request's defaults.
NX3::Host::HttpTransferRequest makeRequest(const std::string& url, float timeout)
{
    NX3::Host::HttpTransferRequest request;
    request.url = url;
    request.idleTimeoutSeconds = timeout;
    request.certificateAuthorityFile = NX3::Host::trustedAuthorityFile();
    return request;
}

// The loader's settings are copied here, so changing them later does not affect a request already
// started.
NX3::Host::HttpTransferRequest makeRequest(const std::string& url, const Loader& loader)
{
    NX3::Host::HttpTransferRequest request = makeRequest(url, loader.timeout);
    request.maxBodyBytes = loader.maxBodyBytes;
    request.name = loader.name;
    return request;
}

// The count a request holds on its loader: given back once the request has reported, or when an
// unreported request is dropped (its answer never reached the main thread).
class LoaderHold {
public:
    explicit LoaderHold(Loader* loader)
        : m_loader(loader)
    {
        m_loader->retain();
    }
    ~LoaderHold() { m_loader->release(); }
    // A copy would release twice for one retain; holders share one LoaderHold through a shared_ptr
    // instead.
    LoaderHold(const LoaderHold&) = delete;
    LoaderHold& operator=(const LoaderHold&) = delete;

private:
    Loader* m_loader = nullptr;
};

} // namespace

class Loader::Impl : public std::enable_shared_from_this<Loader::Impl> {
public:
    explicit Impl(Loader* owner)
        : owner(owner)
    {
    }

    void send(const NX3::Host::HttpTransferRequest& request);
    /// Runs on the thread that started the request (the main thread when async).
    void complete(int status, std::string body, bool failed);
    void notify(bool success);
    /// notify during a request operation: the delegate may drop the loader meanwhile.
    void notifyNow(bool success);

    // Not counted, as the loader owns this object and a count back would keep both alive forever.
    // During a request the LoaderHold keeps it valid.
    Loader* owner = nullptr;
    bool cacheToFile = false;

private:
    std::string cacheFilePath() const;
};

namespace {

// Collects an asynchronous exchange and hands it to the main thread in one piece.
class AsyncLoaderListener : public NX3::Host::IHttpTransferListener {
public:
    AsyncLoaderListener(std::shared_ptr<Loader::Impl> impl, std::shared_ptr<LoaderHold> hold)
        : m_impl(std::move(impl))
        , m_hold(std::move(hold))
    {
    }
    void onResponse(int status, const NX3::Host::HttpHeaderList&, const std::string&) override { m_status = status; }
    bool onData(const char* bytes, size_t size) override
    {
        m_body.append(bytes, size);
        return true;
    }
    // Only whether there was an error travels on; its text is not passed to the loader.
    void onComplete(const std::string& error, const std::string&) override
    {
        auto threads = NX3::Services::instance()->get<NX3::IThreadManager>();
        if (!threads) {
            NX3::log(NX3::LogLevel::Error, NX3::LogTags::Network, "No thread manager to finish the loader's request.");
            // No report will follow, so the count is given back now and not when the listener
            // goes.
            m_hold.reset();
            return;
        }
        // the hold moves with the answer, and is given back right after the report, as the task may outlive its run
        threads->addTask(NX3::ThreadType::Main, [impl = m_impl, hold = std::move(m_hold), status = m_status, body = std::move(m_body), failed = !error.empty()]() mutable {
            impl->complete(status, std::move(body), failed);
            hold.reset();
        });
    }

private:
    std::shared_ptr<Loader::Impl> m_impl;
    std::shared_ptr<LoaderHold> m_hold;
    int m_status = 0;
    std::string m_body;
};

} // namespace

// In the synchronous case the hold ends with this function and may take the loader and this object
// with it, so callers touch neither after send returns.
void Loader::Impl::send(const NX3::Host::HttpTransferRequest& request)
{
    // the request keeps its loader alive until it has reported
    auto hold = std::make_shared<LoaderHold>(owner);
    if (owner->async) {
        auto session = NX3::Host::HttpSession::shared();
        // The id is not kept, so nothing here can cancel a transfer once it has started.
        session->start(session->newTransferId(), request, std::make_shared<AsyncLoaderListener>(shared_from_this(), hold));
        return;
    }
    NX3::Host::HttpPerformResult result = NX3::Host::performHttpTransfer(request);
    complete(result.status, std::move(result.body), !result.error.empty());
}

// Outcomes: an answer with status 404 hands over the error page, status 404 and no success. A
// failed exchange with a cached copy hands over the old bytes, but status 0 and no success. A
// failed one without a copy leaves data null.
void Loader::Impl::complete(int status, std::string body, bool failed)
{
    // the body's one copy is the one into the loader's data
    const bool haveBytes = !failed || (cacheToFile && NX3::Host::readWholeFile(cacheFilePath(), body));
    if (haveBytes) {
        ZData* received = ZData::createWithBytes(body.data(), static_cast<int32_t>(body.size()));
        // zReleaseAndSet adds no count of its own, so the loader's count is taken first.
        received->retain();
        zReleaseAndSet(owner->data, received);
    }
    if (!failed) {
        owner->status = status;
        // an error page must never replace the last good copy
        if (cacheToFile && status == 200)
            NX3::Host::writeFileAtomically(cacheFilePath(), body);
    }
    // After a failure the status is still the 0 set by beginRequest. Other codes, 204 included,
    // count as no success too.
    notify(owner->status == 200);
}

void Loader::Impl::notify(bool success)
{
    if (owner->delegate)
        owner->delegate->loaderWillFinish(owner);
    // Checked again because loaderWillFinish gets the loader and may clear or change its delegate.
    if (owner->delegate)
        owner->delegate->loaderFinished(owner->data, owner->url, success);
}

void Loader::Impl::notifyNow(bool success)
{
    // The last release may destroy the loader and its reference to this Impl; self keeps the Impl
    // alive until the function returns.
    auto self = shared_from_this();
    Loader* loader = owner;
    loader->retain();
    notify(success);
    loader->release();
}

// The name depends on the URL alone, so loaders for the same URL share a file: hash 42 gives
// 42.tmp in the caches folder.
std::string Loader::Impl::cacheFilePath() const
{
    const int64_t hash = owner->url ? static_cast<int64_t>(owner->url->hash()) : 0;
    return NX3::LinuxFileSystem().getLocationPath(NX3::FileSystemLocation::Caches) + "/" + std::to_string(hash) + ".tmp";
}

Loader::~Loader()
{
    impl.reset();
    // The delegate is not released, as the loader holds no count on it; whoever sets it must keep
    // it alive or clear it before the report.
    zReleaseHeld(data);
    zReleaseHeld(url);
}

// Must run before any request or enableFileCache, since they all use impl without checking it.
Loader* Loader::init()
{
    ZObject::init();
    impl = std::make_shared<Impl>(this);
    return this;
}

namespace {

// The common start of every request; false when there is no URL (already reported).
bool beginRequest(Loader* loader, ZString* url, Loader::Impl& impl)
{
    // Cleared before any check, so that a refused request reports status 0 and null data instead
    // of the previous answer.
    loader->status = 0;
    zReleaseAndSet(loader->data, static_cast<ZData*>(nullptr));
    if (!url) {
        zReleaseAndSet(loader->url, static_cast<ZString*>(nullptr));
        // Reported before the call returns, even on an async loader.
        impl.notifyNow(false);
        return false;
    }
    // Retained before the old value is released: the caller may pass the loader's own url, which
    // could otherwise be destroyed in between.
    url->retain();
    zReleaseAndSet(loader->url, url);
    return true;
}

} // namespace

void Loader::load(ZString* requestUrl)
{
    if (!beginRequest(this, requestUrl, *impl))
        return;
    const std::string text = requestUrl->getUtf8String();
    if (!isAcceptedUrl(text)) {
        impl->notifyNow(false);
        return;
    }
    impl->send(makeRequest(text, *this));
}

void Loader::post(ZString* requestUrl, ZData* body)
{
    if (!beginRequest(this, requestUrl, *impl))
        return;
    const std::string text = requestUrl->getUtf8String();
    if (!isAcceptedUrl(text)) {
        // reported like a refused GET, so a waiting caller is never left hanging
        impl->notifyNow(false);
        return;
    }
    NX3::Host::HttpTransferRequest request = makeRequest(text, *this);
    request.method = "POST";
    // A copy, so the caller may change or release its data once post returns.
    request.body = bytesOf(body);
    impl->send(request);
}

void Loader::postForm(ZString* requestUrl, ZDictionary* fields)
{
    // The multimap sorts by key and keeps repeated ones: fields b and a reach the encoder as a, b,
    // whatever their order in the dictionary.
    std::multimap<std::string, std::string> pairs;
    for (ZDictionaryEntry* entry = fields ? fields->head() : nullptr; entry; entry = entry->next) {
        auto* key = dynamic_cast<ZValuable*>(entry->key);
        auto* value = dynamic_cast<ZValuable*>(entry->value);
        // Entries whose key or value is not a ZValuable are left out without a report.
        if (key && value)
            pairs.emplace(key->toString()->getUtf8String(), value->toString()->getUtf8String());
    }
    const std::string form = NX3::formEncodeFields(pairs);
    post(requestUrl, ZData::createWithBytes(form.data(), static_cast<int32_t>(form.size())));
}

void Loader::loadWithBasicAuth(ZString* requestUrl, ZString* user, ZString* password)
{
    if (!beginRequest(this, requestUrl, *impl))
        return;
    // a URL the client refuses fails in the transfer, like any other error
    NX3::Host::HttpTransferRequest request = makeRequest(requestUrl->getUtf8String(), *this);
    request.headers.emplace_back("Authorization", basicAuthorization(user, password));
    impl->send(request);
}

// The flag is read when an answer arrives, so it also covers a request already under way.
void Loader::enableFileCache()
{
    impl->cacheToFile = true;
}

void Loader::postAuthorized(ZString* url, ZString* contentType, ZData* body, ZString* user, ZString* password, bool async)
{
    const std::string text = url ? url->getUtf8String() : "";
    // There is no delegate to tell, so a refused URL ends here silently.
    if (!isAcceptedUrl(text))
        return;
    NX3::Host::HttpTransferRequest request = makeRequest(text, 60.0f);
    request.method = "POST";
    request.body = bytesOf(body);
    request.headers.emplace_back("Content-Type", contentType ? contentType->getUtf8String() : "");
    request.headers.emplace_back("Authorization", basicAuthorization(user, password));
    // Blocks until the exchange ends, although its result is dropped.
    if (!async) {
        NX3::Host::performHttpTransfer(request);
        return;
    }
    // nobody listens: the answer is dropped on the network thread
    class Ignoring : public NX3::Host::IHttpTransferListener {
        void onResponse(int, const NX3::Host::HttpHeaderList&, const std::string&) override {}
        bool onData(const char*, size_t) override { return true; }
        void onComplete(const std::string&, const std::string&) override {}
    };
    auto session = NX3::Host::HttpSession::shared();
    session->start(session->newTransferId(), request, std::make_shared<Ignoring>());
}

void Loader::uploadAuthorized(ZString* url, ZString* fieldName, ZString* fileName, ZData* data, ZString* user, ZString* password, bool async)
{
    // The boundary named in the content type must be the one used in the body, so both come from
    // ZNative.
    postAuthorized(url, ZNative::getMultipartContentType(), ZNative::makeMultipartBody(fieldName, fileName, data), user, password, async);
}
