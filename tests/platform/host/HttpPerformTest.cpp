/*
 * Runs performHttpTransfer against local test servers and checks its limit on body size, its
 * filtering of headers and its rule for redirects. The usual path is to set a route, build a
 * request with requestFor, perform it, then compare the result with the requests the server
 * recorded and the lines a log observer caught. Failures come back as text in the result, and an
 * empty text means success. The last tests cover the test server's own routing and the moment
 * libcurl is loaded.
 */
#include "nxkit/platform/host/HttpPerform.h"

#include "nxkit/platform/host/CurlTransfer.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Sets the URL alone, so every other field keeps its default and a test overrides just what it is
// about.
NX3::Host::HttpTransferRequest requestFor(const std::string& url)
{
    NX3::Host::HttpTransferRequest request;
    request.url = url;
    return request;
}

struct BodyLimitCase {
    const char* name;
    std::string reply;
    size_t limit;
    // Empty when the transfer must succeed; the test also uses this to decide whether the body is
    // compared and whether a log line is expected.
    const char* error;
    std::string body;
};

TEST(HttpPerform, StopsABodyPastTheRequestsLimit)
{
    const std::string sixteen = "0123456789abcdef";
    // The limit is inclusive: 16 bytes pass a limit of 16 and 17 do not. The excess shows either
    // in Content-Length or only in the bytes as they arrive. The last reply announces 67108865
    // bytes, which is 64 * 1024 * 1024 + 1, but carries 16, so it must be refused on the announced
    // length.
    const BodyLimitCase cases[] = {
        {"exactly the limit", TestHttpServer::response(200, sixteen), 16, "", sixteen},
        {"announced length past the limit", TestHttpServer::response(200, sixteen + "!"), 16,
            NX3::Host::kHttpBodyTooLargeText, ""},
        {"unannounced body past the limit", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + sixteen + "!", 16,
            NX3::Host::kHttpBodyTooLargeText, ""},
        {"the default limit refuses 64 MiB and one byte",
            "HTTP/1.1 200 OK\r\nContent-Length: 67108865\r\nConnection: close\r\n\r\n" + sixteen,
            NX3::Host::kDefaultHttpBodyLimit, NX3::Host::kHttpBodyTooLargeText, ""},
    };
    TestHttpServer server;
    for (const BodyLimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/body", {c.reply});
        NX3::Host::HttpTransferRequest request = requestFor(server.url("/body"));
        request.maxBodyBytes = c.limit;
        // A new observer for each case, so the line logged for one refused body cannot satisfy the
        // check of the next.
        RecordingLogObserver log;
        const NX3::Host::HttpPerformResult result = NX3::Host::performHttpTransfer(request);
        EXPECT_EQ(result.error, c.error);
        // a refused body may have delivered part of itself, never more than the limit
        if (*c.error == '\0') {
            EXPECT_EQ(result.body, c.body);
        }
        EXPECT_LE(result.body.size(), c.limit);
        EXPECT_EQ(log.contains("passes the limit of " + std::to_string(c.limit) + " bytes"), *c.error != '\0');
    }
}

TEST(HttpPerform, DropsHeadersThatWouldAddLines)
{
    TestHttpServer server;
    server.route("/ok", {TestHttpServer::response(200, "hello")});
    NX3::Host::HttpTransferRequest request = requestFor(server.url("/ok"));
    // Each of the first three would end its header line early and start another: by a break in the
    // value, by one in the name, and by a bare line feed. X-Kept shows that a good header among
    // bad ones still goes out.
    request.headers = {
        {"X-Value", "1\r\nX-Injected-Value: 1"},
        {"X-Name\r\nX-Injected-Name", "2"},
        {"X-Bare-Line-Feed", "3\nX-Injected-Feed: 3"},
        {"X-Kept", "4"},
    };
    RecordingLogObserver log;
    const NX3::Host::HttpPerformResult result = NX3::Host::performHttpTransfer(request);
    ASSERT_EQ(result.error, "");
    const std::string sent = server.requests().back();
    // The three added names share this prefix, so one search covers them all.
    EXPECT_EQ(sent.find("X-Injected"), std::string::npos) << sent;
    // The header must be gone altogether, not sent with its value cut at the break.
    EXPECT_EQ(sent.find("X-Value"), std::string::npos);
    // The line breaks on both sides show that it went out as a whole line with its value
    // unchanged.
    EXPECT_NE(sent.find("\r\nX-Kept: 4\r\n"), std::string::npos);
    EXPECT_TRUE(log.contains("Dropped a request header with a line break or bad UTF-8: X-Value"));
    // the value may be a credential and the bad name says nothing safe
    EXPECT_FALSE(log.contains("X-Injected"));
}

struct RedirectCase {
    const char* name;
    int status;
    bool toPlain;
};

TEST(HttpPerform, RedirectsFromHttpsStayOnHttps)
{
    // Redirects to HTTPS are in the list so that refusing every redirect would fail too.
    const RedirectCase cases[] = {
        {"302 to plain", 302, true},
        {"307 to plain", 307, true},
        {"302 to https", 302, false},
        {"307 to https", 307, false},
    };
    TestHttpServer secure(true);
    TestHttpServer plain;
    secure.route("/ok", {TestHttpServer::response(200, "hello")});
    plain.route("/ok", {TestHttpServer::response(200, "clear")});
    for (const RedirectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = c.toPlain ? plain.url("/ok") : secure.url("/ok");
        // The route is set again in each case because the status and the target change. The target
        // is known only at run time, from the running servers.
        secure.route("/moved", {TestHttpServer::response(c.status, "", "Location: " + target + "\r\n")});
        NX3::Host::HttpTransferRequest request = requestFor(secure.url("/moved"));
        // Names the authority file the test server supplies for checking its certificate; the
        // plain server needs none.
        request.certificateAuthorityFile = TestHttpServer::certificateAuthorityFile();
        request.headers = {{"X-Api-Key", "sekrit-key"}};
        // The name appears in the log line of a refused redirect, which tells the request apart
        // without showing its headers.
        request.name = "collector";
        RecordingLogObserver log;
        const NX3::Host::HttpPerformResult result = NX3::Host::performHttpTransfer(request);
        if (c.toPlain) {
            EXPECT_EQ(result.error, NX3::Host::kHttpInsecureRedirectText);
            EXPECT_EQ(result.body, "");
            EXPECT_TRUE(log.contains("Refused a redirect from HTTPS to another scheme (the collector request)"));
            EXPECT_FALSE(log.contains("sekrit-key"));
        } else {
            EXPECT_EQ(result.error, "");
            EXPECT_EQ(result.status, 200);
            EXPECT_EQ(result.body, "hello");
        }
    }
    // Nothing may reach the plain server, so the refusal has to come before the second request is
    // sent, not after its reply. The message after the check is evaluated only on failure, when
    // there is a first request to print.
    EXPECT_TRUE(plain.requests().empty()) << plain.requests().front();
}

struct RouteCase {
    const char* name;
    const char* path;
    int status;
};

TEST(TestHttpServer, RoutesByPathWhateverTheQuery)
{
    const RouteCase cases[] = {
        {"bare path", "/ok", 200},
        {"empty query", "/ok?", 200},
        {"query naming another path", "/ok?next=/missing&x=%2F", 200},
        {"longer path", "/ok/more?x=1", 404},
    };
    TestHttpServer server;
    server.route("/ok", {TestHttpServer::response(200, "hello")});
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const NX3::Host::HttpPerformResult result = NX3::Host::performHttpTransfer(requestFor(server.url(c.path)));
        EXPECT_EQ(result.status, c.status);
        // The 5 counts "GET " and the space after the path: for "/ok?" the first 9 characters must
        // be "GET /ok? ". This shows that the query was sent as given, although routing ignores
        // it.
        EXPECT_EQ(server.requests().back().substr(0, 5 + std::string(c.path).size()), std::string("GET ") + c.path + " ");
    }
}

} // namespace

namespace {

bool isCurlMapped()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // The name is matched up to ".so", so a file with a version number after it is found as
        // well.
        if (line.find("/libcurl.so") != std::string::npos)
            return true;
    }
    return false;
}

// libcurl and the TLS stack under it cost resident pages in every run: they are mapped by the first transfer,
// which then works as one on a library linked in. A fresh process (the threadsafe style re-runs this test
// alone) so that no earlier test has opened it.
TEST(CurlLibraryDeathTest, OpensOnTheFirstTransfer)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, whose variables the test cannot see, so the findings come
    // back as the exit code and the text on stderr. The code is 0 only if the library was absent
    // at the start, present after the transfer, and the body arrived; the printed line tells which
    // of these failed.
    EXPECT_EXIT(
        {
            const bool mappedAtStart = isCurlMapped();
            TestHttpServer server;
            server.route("/ok", {TestHttpServer::response(200, "hello")});
            const NX3::Host::HttpPerformResult result = NX3::Host::performHttpTransfer(requestFor(server.url("/ok")));
            std::fprintf(stderr, "mapped at start %d, after %d, body '%s'\n", mappedAtStart, isCurlMapped(),
                         result.body.c_str());
            std::exit(!mappedAtStart && isCurlMapped() && result.body == "hello" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "mapped at start 0, after 1, body 'hello'");
}

} // namespace
