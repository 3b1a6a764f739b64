#include "nxkit/platform/ios/IosNetworkManager.h"

#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

using NX3::HttpCallbackPolicy;
using NX3::HttpResponse;
using NX3::HttpStatus;

constexpr int kMainThreadKind = 8;
constexpr int kWorkerThreadKind = 1;

std::string readAll(NX3::IInputStream& stream)
{
    std::string bytes;
    char chunk[256];
    while (uint64_t count = stream.read(chunk, sizeof(chunk)))
        bytes.append(chunk, count);
    return bytes;
}

// Hands out at most three bytes a read and claims only one is available.
class TrickleStream : public NX3::IInputStream {
public:
    explicit TrickleStream(std::string bytes)
        : m_bytes(std::move(bytes))
    {
    }
    std::string getName() const override { return "trickle"; }
    bool isEndOfStream() override { return m_offset == m_bytes.size(); }
    uint64_t getAvailableBytes() override { return isEndOfStream() ? 0 : 1; }
    uint64_t read(void* buffer, uint64_t size) override
    {
        const uint64_t count = std::min<uint64_t>({size, 3, m_bytes.size() - m_offset});
        std::memcpy(buffer, m_bytes.data() + m_offset, count);
        m_offset += count;
        return count;
    }
    void close() override {}
    std::shared_ptr<NX3::IInputStream> getSharedInputStream() override { return {}; }

private:
    std::string m_bytes;
    size_t m_offset = 0;
};

// Sends on the main-thread kind and runs main-thread tasks until the callback has run.
std::shared_ptr<HttpResponse> sendAndWait(NX3::INetworkManager& manager, NX3::IThreadManager& threads,
    const NX3::HttpRequest& request, HttpCallbackPolicy policy)
{
    std::shared_ptr<HttpResponse> received;
    bool called = false;
    manager.sendRequest(request, kMainThreadKind, policy, [&](std::shared_ptr<HttpResponse> response) {
        received = std::move(response);
        called = true;
    });
    while (!called)
        threads.runOneTask(true);
    return received;
}

class IosNetworkManagerTest : public ::testing::Test {
public:
    IosNetworkManagerTest()
    {
        services->set<NX3::IThreadManager>(threads);
        server.route("/ok", {TestHttpServer::response(200, "hello", "X-Test: 1\r\n")});
        server.route("/missing", {TestHttpServer::response(404, "missing page")});
        server.route("/moved", {TestHttpServer::response(301, "", "Location: /ok\r\n")});
        server.route("/silent", {"", TestHttpServer::Ending::Hang});
        server.route("/reset", {"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789", TestHttpServer::Ending::Reset});
        server.route("/endless", {"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n0123456789", TestHttpServer::Ending::Hang});
        server.route("/echo", {TestHttpServer::response(200, "posted")});
    }

    NX3::HttpRequest request(const std::string& path)
    {
        NX3::HttpRequest request;
        request.url = NX3::Url(server.url(path));
        return request;
    }

    std::shared_ptr<HttpResponse> send(const NX3::HttpRequest& request, HttpCallbackPolicy policy = HttpCallbackPolicy::OnComplete)
    {
        return sendAndWait(manager, *threads, request, policy);
    }

    TestHttpServer server;
    std::shared_ptr<NX3::ThreadManager> threads = std::make_shared<NX3::ThreadManager>(1);
    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    bool reachable = true;
    NX3::IosNetworkManager manager {services, std::make_shared<NX3::Host::HttpSession>(), [this] { return reachable; }, ""};
};

struct ExchangeCase {
    const char* name;
    const char* path;
    bool followRedirects;
    HttpStatus status;
    std::string body;
    const char* logged;
};

const ExchangeCase kExchangeCases[] = {
    {"ok", "/ok", true, HttpStatus::Ok, "hello", nullptr},
    {"not found keeps the error page", "/missing", true, HttpStatus::NotFound, "missing page", "failed with status [404]"},
    {"redirect followed", "/moved", true, HttpStatus::Ok, "hello", nullptr},
    {"redirect reported", "/moved", false, HttpStatus::MovedPermanently, "", nullptr},
};

TEST_F(IosNetworkManagerTest, DeliversStatusHeadersAndWholeBody)
{
    for (const ExchangeCase& c : kExchangeCases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver log;
        NX3::HttpRequest r = request(c.path);
        r.followRedirects = c.followRedirects;
        auto response = send(r);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, c.status);
        EXPECT_FALSE(response->failed.load());
        EXPECT_EQ(response->body->getAvailableBytes(), c.body.size());
        EXPECT_EQ(readAll(*response->body), c.body);
        EXPECT_TRUE(response->body->isEndOfStream());
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
}

TEST_F(IosNetworkManagerTest, HeadersOfTheFinalResponse)
{
    auto response = send(request("/ok"));
    auto found = response->headers.find("X-Test");
    ASSERT_NE(found, response->headers.end());
    EXPECT_EQ(found->second, "1");
    EXPECT_EQ(response->headers.count("Location"), 0u);
}

struct FailureCase {
    const char* name;
    std::function<NX3::HttpRequest(IosNetworkManagerTest&)> make;
    const char* logged;
};

unsigned short closedPort()
{
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    return acceptor.local_endpoint().port();
}

TEST_F(IosNetworkManagerTest, TransportErrorsFailWithoutStatus)
{
    const FailureCase cases[] = {
        {"idle time-out", [](IosNetworkManagerTest& t) {
             auto r = t.request("/silent");
             r.timeout = 0.05f;
             return r;
         }, "failed with error: The request timed out."},
        {"connection refused", [](IosNetworkManagerTest&) {
             NX3::HttpRequest r;
             r.url = NX3::Url("http://127.0.0.1:" + std::to_string(closedPort()) + "/x");
             return r;
         }, "failed with error:"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver log;
        auto response = send(c.make(*this));
        EXPECT_EQ(response->status, HttpStatus::Undefined);
        EXPECT_TRUE(response->failed.load());
        EXPECT_TRUE(response->headers.empty());
        EXPECT_TRUE(response->body->isEndOfStream());
        EXPECT_TRUE(log.contains(c.logged));
    }
}

TEST_F(IosNetworkManagerTest, BodyPastTheLimitFailsWithALogLine)
{
    RecordingLogObserver log;
    auto r = request("/ok");
    r.maxBodyBytes = 4;
    auto response = send(r);
    EXPECT_TRUE(response->failed.load());
    EXPECT_LE(readAll(*response->body).size(), 4u);
    EXPECT_TRUE(log.contains("passes the limit of 4 bytes"));
}

TEST_F(IosNetworkManagerTest, HeaderLinesCannotBeAdded)
{
    auto r = request("/ok");
    r.headers = {{"X-Value", "1\r\nX-Injected: 1"}, {"X-Kept", "2"}};
    EXPECT_EQ(send(r)->status, HttpStatus::Ok);
    const std::string sent = server.requests().back();
    EXPECT_EQ(sent.find("X-Injected"), std::string::npos);
    EXPECT_NE(sent.find("\r\nX-Kept: 2\r\n"), std::string::npos);
}

TEST_F(IosNetworkManagerTest, ResetMidBodyFails)
{
    auto response = send(request("/reset"));
    EXPECT_TRUE(response->failed.load());
    EXPECT_LE(readAll(*response->body).size(), 10u);
    EXPECT_TRUE(response->body->isEndOfStream());
}

TEST_F(IosNetworkManagerTest, OnResponseStreamsThenReportsTheFailureOnce)
{
    auto response = send(request("/reset"), HttpCallbackPolicy::OnResponse);
    EXPECT_EQ(response->status, HttpStatus::Ok);
    std::string body;
    while (!response->body->isEndOfStream()) {
        body += readAll(*response->body);
        std::this_thread::yield();
    }
    EXPECT_TRUE(response->failed.load());
    EXPECT_LE(body.size(), 10u);
    EXPECT_EQ(body, std::string("0123456789").substr(0, body.size()));
    EXPECT_FALSE(threads->runOneTask(false));
}

TEST_F(IosNetworkManagerTest, DroppingTheResponseStopsTheTransfer)
{
    std::weak_ptr<HttpResponse> dropped = send(request("/endless"), HttpCallbackPolicy::OnResponse);
    server.waitForClientsGone(1);
    // nothing of the transfer holds the response or waits to report on it
    EXPECT_TRUE(dropped.expired());
    EXPECT_FALSE(threads->runOneTask(false));
    EXPECT_EQ(server.requestsFor("/endless"), 1u);
}

TEST_F(IosNetworkManagerTest, ClosingTheBodyStopsTheTransfer)
{
    auto response = send(request("/endless"), HttpCallbackPolicy::OnResponse);
    response->body->close();
    server.waitForClientsGone(1);
    EXPECT_LE(readAll(*response->body).size(), 10u);
    EXPECT_TRUE(response->body->isEndOfStream());
}

TEST_F(IosNetworkManagerTest, WorkerKindRunsOnAWorkerThread)
{
    std::promise<int32_t> types;
    manager.sendRequest(request("/ok"), kWorkerThreadKind, HttpCallbackPolicy::OnComplete,
        [&](std::shared_ptr<HttpResponse>) { types.set_value(threads->getCurrentThreadTypes()); });
    EXPECT_EQ(types.get_future().get(), NX3::kWorkerThreadTypes);
}

TEST_F(IosNetworkManagerTest, MainKindWaitsForTheMainThread)
{
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id ranOn;
    manager.sendRequest(request("/ok"), kMainThreadKind, HttpCallbackPolicy::OnComplete,
        [&](std::shared_ptr<HttpResponse>) { ranOn = std::this_thread::get_id(); });
    threads->runOneTask(true);
    EXPECT_EQ(ranOn, main);
}

TEST_F(IosNetworkManagerTest, PostSendsFormFieldsEncoded)
{
    auto r = request("/echo");
    r.method = NX3::HttpMethod::Post;
    r.parameters = {{"name", "a b"}, {"note", "x&admin=1"}};
    EXPECT_EQ(send(r)->status, HttpStatus::Ok);
    const std::string sent = server.requests().back();
    EXPECT_EQ(sent.substr(0, 12), "POST /echo H");
    EXPECT_EQ(sent.substr(sent.find("\r\n\r\n") + 4), "name=a%20b&note=x%26admin%3D1");
}

TEST_F(IosNetworkManagerTest, PostSendsTheWholeBodyStream)
{
    auto r = request("/echo");
    r.method = NX3::HttpMethod::Post;
    r.body = std::make_shared<TrickleStream>("hello stream body");
    send(r);
    const std::string sent = server.requests().back();
    EXPECT_EQ(sent.substr(sent.find("\r\n\r\n") + 4), "hello stream body");
}

struct RefusedCase {
    const char* name;
    std::function<void(NX3::HttpRequest&)> change;
    const char* logged;
};

TEST_F(IosNetworkManagerTest, RefusedRequestsGetNoCallback)
{
    const RefusedCase cases[] = {
        {"invalid url", [](NX3::HttpRequest& r) { r.url = NX3::Url("http://[bad"); }, "Invalid URL: http://[bad"},
        {"fields and body", [](NX3::HttpRequest& r) {
             r.method = NX3::HttpMethod::Post;
             r.parameters = {{"a", "b"}};
             r.body = std::make_shared<TrickleStream>("x");
         }, "Multipart requests are not supported yet."},
        {"unknown method", [](NX3::HttpRequest& r) { r.method = static_cast<NX3::HttpMethod>(7); }, "Unsupported HTTP method."},
        {"not a web scheme", [](NX3::HttpRequest& r) { r.url = NX3::Url("file:///etc/passwd"); }, nullptr},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver log;
        NX3::HttpRequest r = request("/ok");
        c.change(r);
        bool called = false;
        manager.sendRequest(r, kMainThreadKind, HttpCallbackPolicy::OnComplete, [&](std::shared_ptr<HttpResponse>) { called = true; });
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
        EXPECT_FALSE(called);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(IosNetworkManagerTest, ReachabilityMapsToStatus)
{
    EXPECT_EQ(manager.getNetworkStatus(), NX3::NetworkStatus::Wifi);
    reachable = false;
    EXPECT_EQ(manager.getNetworkStatus(), NX3::NetworkStatus::NotReachable);
}

TEST_F(IosNetworkManagerTest, OpensOnlyWebAndFileAddresses)
{
    EXPECT_TRUE(manager.openUrl(NX3::Url("https://example.com/terms")));
    EXPECT_FALSE(manager.openUrl(NX3::Url("file:///tmp/x.htm")));
    EXPECT_TRUE(manager.openUrlInApp(NX3::Url("file:///tmp/x.htm")));
    EXPECT_FALSE(manager.openUrlInApp(NX3::Url("javascript:alert(1)")));
}

struct TrustCase {
    const char* name;
    /// Through the framework's setting and the default manager, or given to the manager.
    bool throughSetting;
    std::string authorityFile;
    HttpStatus status;
    bool failed;
};

TEST(IosNetworkManagerTls, TrustsOnlyTheAuthorityItWasGivenOrTheSettingNames)
{
    TestHttpServer server(true);
    server.route("/ok", {TestHttpServer::response(200, "secure")});
    auto threads = std::make_shared<NX3::ThreadManager>(1);
    auto services = std::make_shared<NX3::Services>();
    services->set<NX3::IThreadManager>(threads);
    const TrustCase cases[] = {
        {"test authority given", false, TestHttpServer::certificateAuthorityFile(), HttpStatus::Ok, false},
        {"system store does not know the test authority", false, "", HttpStatus::Undefined, true},
        {"test authority set for the default manager", true, TestHttpServer::certificateAuthorityFile(), HttpStatus::Ok, false},
        {"setting empty: the system store", true, "", HttpStatus::Undefined, true},
    };
    for (const TrustCase& c : cases) {
        SCOPED_TRACE(c.name);
        NX3::Host::setTrustedAuthorityFile(c.throughSetting ? c.authorityFile : "");
        auto manager = c.throughSetting ? std::make_unique<NX3::IosNetworkManager>(services)
                                        : std::make_unique<NX3::IosNetworkManager>(services, std::make_shared<NX3::Host::HttpSession>(),
                                              [] { return true; }, c.authorityFile);
        NX3::HttpRequest request;
        request.url = NX3::Url(server.url("/ok"));
        auto response = sendAndWait(*manager, *threads, request, HttpCallbackPolicy::OnComplete);
        EXPECT_EQ(response->status, c.status);
        EXPECT_EQ(response->failed.load(), c.failed);
        EXPECT_EQ(readAll(*response->body), c.failed ? "" : "secure");
    }
    NX3::Host::setTrustedAuthorityFile("");
}

} // namespace
