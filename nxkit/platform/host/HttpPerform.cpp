/*
 * Runs one HTTP transfer to its end on the calling thread, with a listener that gathers status,
 * headers, body pieces and error into the returned result.
 */
#include "nxkit/platform/host/HttpPerform.h"

#include "nxkit/platform/host/CurlTransfer.h"

namespace NX3::Host {

namespace {

class CollectingListener : public IHttpTransferListener {
public:
    explicit CollectingListener(HttpPerformResult& result)
        : m_result(result)
    {
    }
    void onResponse(int status, const HttpHeaderList& headers, const std::string&) override
    {
        m_result.status = status;
        m_result.headers = headers;
    }
    bool onData(const char* bytes, size_t size) override
    {
        m_result.body.append(bytes, size);
        return true;
    }
    void onComplete(const std::string& error, const std::string&) override { m_result.error = error; }

private:
    HttpPerformResult& m_result;
};

} // namespace

HttpPerformResult performHttpTransfer(const HttpTransferRequest& request)
{
    // Must outlive the transfer's callbacks, as the listener holds a reference to it.
    HttpPerformResult result;
    CurlTransfer transfer(request, std::make_shared<CollectingListener>(result), steadyNanoseconds);
    // Without a handle nothing is sent, and complete is still called, with CURLE_FAILED_INIT.
    const CURLcode code = transfer.handle() ? transfer.library()->easyPerform(transfer.handle()) : CURLE_FAILED_INIT;
    transfer.complete(code);
    return result;
}

} // namespace NX3::Host
