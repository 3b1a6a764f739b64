/*
 * Runs a real PlayableServer over a folder of test files and checks its HTTP answers through a
 * socket client. Each test gets a fresh fixture that writes the files; start() then builds the
 * server on a free port and runs it on a second thread, while the test body plays the client.
 * Ranges and refusals are tables walked in a loop, with the case name put in the failure trace.
 * The last two tests build their own server and call run() on the test's thread, so they would
 * hang if it did not return.
 */
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/playcanvas/PlayableServer.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/platform/ios/ScopedTestHome.h"
#include "tests/playcanvas/HttpTestClient.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <thread>

using NX3::PlayCanvas::PlayableServer;
using NX3::PlayCanvas::PlayableServerDef;

namespace {

// Relative to the caches folder. It is two levels deep, so the folder above the pack still lies
// inside the test's home and can hold a file that must not be served.
const char kPack[] = "bms_banners/banner_pack_t";

// Each row of 26 letters starts one letter later than the row before: byte 0 is 'a', byte 1 is
// 'h', byte 26 is 'b'. The text repeats only after 26 * 26 = 676 bytes, so a piece read from a
// wrong offset nearly always differs from the expected one.
std::string patterned(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    }
    return bytes;
}

// A pack folder in the caches of the test's own home, served on an ephemeral port.
class PlayableServerTest : public ::testing::Test {
protected:
    PlayableServerTest()
    {
        std::filesystem::create_directories(cachePath(std::string(kPack) + "/js"));
        writeFileBytes(cachePath(std::string(kPack) + "/index.html"), page);
        writeFileBytes(cachePath(std::string(kPack) + "/js/game.js"), "let candy = 1;");
        // The same bytes as index.html under another extension, so the range cases can compare
        // content types without a second expected body.
        writeFileBytes(cachePath(std::string(kPack) + "/data.bin"), page);
        // The space in the name can only be requested as %20, which makes the server decode the
        // path before it opens the file.
        writeFileBytes(cachePath(std::string(kPack) + "/big file.bin"), big);
        // One level above the pack, just where "/../secret.txt" would lead. The file exists, so a
        // 404 for that path shows a refusal and not merely a missing file.
        writeFileBytes(cachePath("bms_banners/secret.txt"), "outside the pack");
        // opening a named pipe for reading waits for a writer that never comes
        mkfifo(cachePath(std::string(kPack) + "/pipe.js").c_str(), 0600);
    }
    ~PlayableServerTest() override
    {
        // Empty in the tests that build their own server, which have no thread to join. Otherwise
        // stop() has to come first: the thread sits inside run(), and join() waits until that
        // returns.
        if (server) {
            server->stop();
            thread.join();
        }
    }

    std::string cachePath(const std::string& path) { return fileSystem->getLocationPath(NX3::FileSystemLocation::Caches) + "/" + path; }

    // Must be called before a test reads server->port(). The long default timeout keeps slow
    // machines from losing a connection halfway; a test of the timeout passes a short one.
    void start(std::chrono::milliseconds requestTimeout = std::chrono::milliseconds(5000))
    {
        PlayableServerDef def;
        // The system picks a free port, so tests running side by side do not collide; the clients
        // ask the server for the number.
        def.port = 0;
        def.fileSystem = fileSystem;
        def.location = NX3::FileSystemLocation::Caches;
        def.directory = kPack;
        def.requestTimeout = requestTimeout;
        server = std::make_unique<PlayableServer>(def);
        ASSERT_TRUE(server->isListening());
        thread = std::thread([this] { server->run(); });
    }

    // Declared first, so the home is in place before the file system and the files are made, and
    // is the last member to go.
    ScopedTestHome home;
    std::shared_ptr<NX3::LinuxFileSystem> fileSystem = std::make_shared<NX3::LinuxFileSystem>();
    std::string page = patterned(1000);
    // more than the socket buffers hold, so the server waits for the client between pieces
    std::string big = patterned(4 * 1024 * 1024 + 17);
    std::unique_ptr<PlayableServer> server;
    std::thread thread;
};

TEST_F(PlayableServerTest, ServesWholeFilesWithoutAType)
{
    start();
    HttpTestClient client(server->port());
    const auto response = client.get("/index.html");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, page);
    EXPECT_EQ(response.headers.at("content-length"), "1000");
    EXPECT_EQ(response.headers.count("content-type"), 0u);

    // the same connection stays open for the next request
    const auto script = client.get("/js/game.js?cache=1");
    EXPECT_EQ(script.status, 200);
    EXPECT_EQ(script.body, "let candy = 1;");
    const auto spaced = client.get("/big%20file.bin");
    EXPECT_EQ(spaced.status, 200);
    // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of text.
    EXPECT_TRUE(spaced.body == big) << "a 4 MB file arrives whole";
}

// One Range header and its expected answer. The expected body is the slice of the file given by
// start and length; a 416 has length 0 and so an empty body. Only the 206 answers name a type.
struct RangeCase {
    const char* name;
    const char* path;
    const char* range;
    int status;
    size_t start;
    size_t length;
    const char* contentRange; // nullptr: none
    const char* type;         // nullptr: none
};

const RangeCase kRangeCases[] = {
    {"first two bytes", "/index.html", "bytes=0-1", 206, 0, 2, "bytes 0-1/1000", "text/html"},
    {"open end", "/index.html", "bytes=500-", 206, 500, 500, "bytes 500-999/1000", "text/html"},
    {"end past the file", "/index.html", "bytes=0-5000", 206, 0, 1000, "bytes 0-999/1000", "text/html"},
    {"suffix", "/index.html", "bytes=-100", 206, 900, 100, "bytes 900-999/1000", "text/html"},
    {"suffix longer than the file", "/data.bin", "bytes=-5000", 206, 0, 1000, "bytes 0-999/1000", "application/octet-stream"},
    {"start past the end", "/index.html", "bytes=5000-6000", 416, 0, 0, "bytes */1000", nullptr},
    {"start at the size", "/data.bin", "bytes=1000-", 416, 0, 0, "bytes */1000", nullptr},
    {"garbage", "/index.html", "garbage", 200, 0, 1000, nullptr, nullptr},
    {"another unit", "/index.html", "items=0-1", 200, 0, 1000, nullptr, nullptr},
    {"not numbers", "/index.html", "bytes=a-b", 200, 0, 1000, nullptr, nullptr},
    {"end before start", "/index.html", "bytes=9-2", 200, 0, 1000, nullptr, nullptr},
    {"several ranges", "/index.html", "bytes=0-1,5-6", 200, 0, 1000, nullptr, nullptr},
    {"script", "/js/game.js", "bytes=4-8", 206, 4, 5, "bytes 4-8/14", "application/javascript"},
};

TEST_F(PlayableServerTest, AnswersRangesAsHttpSays)
{
    start();
    HttpTestClient client(server->port());
    // All cases share one connection, so each answer must also leave the connection usable for the
    // next case, the 416 ones included.
    for (const RangeCase& c : kRangeCases) {
        SCOPED_TRACE(c.name);
        const auto response = client.get(c.path, std::string("Range: ") + c.range + "\r\n");
        ASSERT_FALSE(response.closed);
        EXPECT_EQ(response.status, c.status);
        const std::string file = std::string(c.path) == "/js/game.js" ? "let candy = 1;" : page;
        // Both ends of a range are inclusive: "bytes=4-8" of the 14-byte script is 5 bytes from
        // offset 4, "candy". A suffix counts from the end: "bytes=-100" of 1000 bytes starts at
        // 900.
        EXPECT_EQ(response.body, file.substr(c.start, c.length));
        EXPECT_EQ(response.headers.at("content-length"), std::to_string(c.length));
        // A missing header reads as an empty string, and so does a nullptr in the table, so one
        // comparison covers both presence and value.
        EXPECT_EQ(response.headers.count("content-range") ? response.headers.at("content-range") : "", c.contentRange ? c.contentRange : "");
        EXPECT_EQ(response.headers.count("content-type") ? response.headers.at("content-type") : "", c.type ? c.type : "");
        if (c.status == 206) {
            EXPECT_EQ(response.headers.at("accept-ranges"), "bytes");
        }
    }
}

TEST_F(PlayableServerTest, ReadsOnlyTheRangeOfALargeFile)
{
    start();
    HttpTestClient client(server->port());
    // The header name is in lower case on purpose, since HTTP field names ignore case. The range
    // spans 1048575 - 524288 + 1 = 524288 bytes from the middle of the file.
    const auto response = client.get("/big%20file.bin", "range: bytes=524288-1048575\r\n");
    EXPECT_EQ(response.status, 206);
    EXPECT_TRUE(response.body == big.substr(524288, 524288));
}

// A raw request and its refusal. In this table a 404 leaves the connection open, while 400 and 405
// end it.
struct RefusedCase {
    const char* name;
    std::string request;
    int status;
    bool closes;
};

const RefusedCase kRefusedCases[] = {
    {"parent segment", "GET /../secret.txt HTTP/1.1\r\n\r\n", 404, false},
    {"encoded parent", "GET /%2e%2e/secret.txt HTTP/1.1\r\n\r\n", 404, false},
    {"parent below a folder", "GET /js/../../secret.txt HTTP/1.1\r\n\r\n", 404, false},
    {"double slash", "GET //secret.txt HTTP/1.1\r\n\r\n", 404, false},
    {"absolute form", "GET http://127.0.0.1/etc/passwd HTTP/1.1\r\n\r\n", 400, true},
    {"encoded slash", "GET /%2fetc%2fpasswd HTTP/1.1\r\n\r\n", 400, true},
    {"encoded nul", "GET /index.html%00.png HTTP/1.1\r\n\r\n", 400, true},
    {"bad escape", "GET /index.html%zz HTTP/1.1\r\n\r\n", 400, true},
    {"missing file", "GET /missing.js HTTP/1.1\r\n\r\n", 404, false},
    {"the folder itself", "GET / HTTP/1.1\r\n\r\n", 404, false},
    {"a named pipe", "GET /pipe.js HTTP/1.1\r\n\r\n", 404, false},
    {"post", "POST /index.html HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", 405, true},
    {"head", "HEAD /index.html HTTP/1.1\r\n\r\n", 405, true},
    {"not http", "GARBAGE\r\n\r\n", 400, true},
    {"unknown version", "GET /index.html HTTP/2.0\r\n\r\n", 400, true},
    {"header without colon", "GET /index.html HTTP/1.1\r\nBroken header\r\n\r\n", 400, true},
    {"get with a body", "GET /index.html HTTP/1.1\r\nContent-Length: 4\r\n\r\nbody", 400, true},
    {"head too large", "GET /index.html HTTP/1.1\r\nX: " + std::string(20000, 'x') + "\r\n\r\n", 400, true},
};

TEST_F(PlayableServerTest, RefusesWhatItDoesNotServe)
{
    start();
    for (const RefusedCase& c : kRefusedCases) {
        SCOPED_TRACE(c.name);
        // A new connection for each case, because many of the refusals close theirs.
        HttpTestClient client(server->port());
        // Sent exactly as written in the table, since several cases are malformed requests.
        client.send(c.request);
        const auto response = client.read();
        ASSERT_FALSE(response.closed);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, "");
        if (c.status == 405) {
            EXPECT_EQ(response.headers.at("allow"), "GET");
        }
        if (c.closes) {
            EXPECT_TRUE(client.serverClosed());
        } else {
            // A second request on the same connection proves that the refused one was consumed
            // completely.
            EXPECT_EQ(client.get("/js/game.js").body, "let candy = 1;") << "the connection goes on";
        }
    }
}

TEST_F(PlayableServerTest, LogsAFileItCannotOpen)
{
    start();
    RecordingLogObserver log;
    HttpTestClient client(server->port());
    EXPECT_EQ(client.get("/missing.js").status, 404);
    // The message names the location, the pack folder and the requested path, joined as the server
    // looked them up.
    EXPECT_TRUE(log.contains("Can't open file (FileSystemLocation::Caches:bms_banners/banner_pack_t/missing.js)"));
}

TEST_F(PlayableServerTest, ConnectionsEndAsAsked)
{
    // Short, so that the unfinished request below ends quickly; the complete requests have to fit
    // into it as well.
    start(std::chrono::milliseconds(50));
    {
        HttpTestClient client(server->port());
        const auto response = client.get("/js/game.js", "Connection: close\r\n");
        EXPECT_EQ(response.headers.at("connection"), "close");
        EXPECT_TRUE(client.serverClosed());
    }
    {
        HttpTestClient client(server->port());
        client.send("GET /js/game.js HTTP/1.0\r\n\r\n");
        EXPECT_EQ(client.read().status, 200);
        EXPECT_TRUE(client.serverClosed()) << "HTTP/1.0 closes unless asked to keep alive";
    }
    {
        HttpTestClient client(server->port());
        client.send("GET /js/");
        EXPECT_TRUE(client.serverClosed()) << "a request that does not arrive in time ends the connection";
    }
    {
        HttpTestClient client(server->port());
        // Both requests go out in one write, so the server has to keep the bytes after the first
        // head and treat them as the next request.
        client.send("GET /js/game.js HTTP/1.1\r\n\r\nGET /index.html HTTP/1.1\r\n\r\n");
        EXPECT_EQ(client.read().body, "let candy = 1;");
        EXPECT_EQ(client.read().body, page) << "pipelined requests are answered in order";
    }
}

TEST_F(PlayableServerTest, ATakenPortIsReportedNotServed)
{
    asio::io_context io;
    // Holds a port simply by being open; the io_context never has to run. Port 0 again avoids a
    // fixed number that some other program might use.
    asio::ip::tcp::acceptor taken(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    PlayableServerDef def;
    def.port = taken.local_endpoint().port();
    def.fileSystem = fileSystem;
    RecordingLogObserver log;
    PlayableServer refused(def);
    // The constructor does not throw on a taken port, so a caller has to ask isListening().
    EXPECT_FALSE(refused.isListening());
    EXPECT_TRUE(log.contains("Can't listen on port " + std::to_string(def.port)));
    refused.run(); // returns at once
}

TEST_F(PlayableServerTest, StopBeforeRunEndsRunAtOnce)
{
    PlayableServerDef def;
    def.port = 0;
    def.fileSystem = fileSystem;
    PlayableServer stopped(def);
    // Nothing is running yet, so the server must remember the stop for the later run(). The test
    // passes by getting past that call.
    stopped.stop();
    stopped.run();
    SUCCEED();
}

} // namespace
