/*
 * Runs Loader and LoaderEx against a local HTTP server and compares what the delegate hears and
 * what the server receives with the expected bytes. A synchronous load has reported to the
 * delegate by the time the call returns. An asynchronous one comes back as a task on the fixture's
 * thread manager, so the test has to run tasks until the delegate has been called. The delegate
 * keeps its record until a test assigns a fresh one, and loops that wait for an answer rely on
 * that reset.
 */
#include "nxkit/platform/ios/Loader.h"

#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "nxkit/platform/ios/LoaderEx.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/platform/ios/ScopedTestHome.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::string bytesOf(const ZData* data)
{
    return data ? std::string(reinterpret_cast<const char*>(data->bytes), data->length) : "<none>";
}

ZString* text(const std::string& value)
{
    return ZString::createWithStdString(value);
}

// Appends to calls but overwrites the other fields, so calls shows order and repeats while the
// rest shows the last result. Assigning a new object over it restarts the record without changing
// its address, so the pointer held by the loader stays good.
class LoaderRecordingDelegate : public LoaderDelegate {
public:
    void loaderWillFinish(Loader*) override { calls += "will;"; }
    void loaderFinished(ZData* data, ZString* url, bool success) override
    {
        calls += "finished;";
        body = bytesOf(data);
        address = url ? url->getUtf8String() : "<none>";
        succeeded = success;
        thread = std::this_thread::get_id();
    }
    std::string calls;
    std::string body;
    std::string address;
    bool succeeded = false;
    std::thread::id thread;
};

class LoaderTest : public ::testing::Test {
protected:
    LoaderTest()
    {
        // The manager has to be registered before an asynchronous load, or the answer has no way
        // back to this thread and the delegate is not called.
        NX3::Services::instance()->set<NX3::IThreadManager>(threads);
        server.route("/ok", {TestHttpServer::response(200, "hello")});
        server.route("/missing", {TestHttpServer::response(404, "missing page")});
        server.route("/auth", {TestHttpServer::response(200, "in")});
        loader = new Loader();
        loader->init();
        loader->delegate = &delegate;
    }
    ~LoaderTest() override
    {
        // Objects in the autorelease pool are let go while the thread manager is still registered;
        // it is taken out of the services last, so the next test does not find this one's.
        loader->release();
        ZAutoreleasePool::drain();
        NX3::Services::instance()->set<NX3::IThreadManager>(nullptr);
    }

    void runUntilFinished()
    {
        // The test thread plays the main thread here: the delegate is called from inside
        // runOneTask. After a synchronous load calls is already filled and the loop ends at once,
        // so both kinds of load can share this helper. It needs an empty record before the load,
        // or it returns before the new answer.
        while (delegate.calls.empty())
            threads->runOneTask(true);
    }

    std::string lastRequestHeader(const std::string& name)
    {
        const std::string request = server.requests().back();
        // The leading line break ties the name to the start of a header line, so "Type" does not
        // match inside "Content-Type". The match is case-sensitive.
        const size_t at = request.find("\r\n" + name + ": ");
        if (at == std::string::npos)
            return "<missing>";
        // The 4 skips the line break before the name and the colon and space after it: for
        // "Content-Type", 12 characters long, the value starts 16 past the match.
        const size_t start = at + name.size() + 4;
        return request.substr(start, request.find("\r\n", start) - start);
    }

    std::string lastRequestBody()
    {
        const std::string request = server.requests().back();
        // The first blank line ends the headers; what follows it is returned as it came, with zero
        // bytes and later line breaks kept.
        return request.substr(request.find("\r\n\r\n") + 4);
    }

    // Declared first, so the home folder is moved before the other members are built and put back
    // after they are destroyed.
    ScopedTestHome home;
    TestHttpServer server;
    std::shared_ptr<NX3::ThreadManager> threads = std::make_shared<NX3::ThreadManager>(1);
    LoaderRecordingDelegate delegate;
    Loader* loader = nullptr;
};

struct LoadCase {
    const char* name;
    const char* path;
    bool async;
    std::string body;
    bool success;
    int status;
};

const LoadCase kLoadCases[] = {
    {"sync ok", "/ok", false, "hello", true, 200},
    {"sync not found keeps the body", "/missing", false, "missing page", false, 404},
    {"async ok", "/ok", true, "hello", true, 200},
    {"async not found", "/missing", true, "missing page", false, 404},
};

TEST_F(LoaderTest, ReportsBodyUrlAndSuccessOnTheStartingThread)
{
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(c.name);
        delegate = LoaderRecordingDelegate();
        // One loader serves all four cases, so a status or mode left over from the case before
        // would show up here.
        loader->async = c.async;
        loader->load(text(server.url(c.path)));
        if (c.async) {
            // Nothing is reported inside an asynchronous load, and starting it clears the old
            // status: "async ok" follows a 404 and still reads 0 until its answer is handled.
            EXPECT_EQ(loader->status, 0);
            runUntilFinished();
        }
        EXPECT_EQ(delegate.calls, "will;finished;");
        EXPECT_EQ(delegate.body, c.body);
        EXPECT_EQ(delegate.address, server.url(c.path));
        EXPECT_EQ(delegate.succeeded, c.success);
        // Holds for asynchronous loads too, as the answer is delivered by a task that this thread
        // runs, not by the network thread.
        EXPECT_EQ(delegate.thread, std::this_thread::get_id());
        EXPECT_EQ(loader->status, c.status);
    }
}

TEST_F(LoaderTest, MissingOrRefusedUrlFailsAtOnce)
{
    // Even in asynchronous mode these failures are reported inside the call: no task is run in
    // this test before the delegate is checked.
    loader->async = true;
    loader->load(nullptr);
    EXPECT_EQ(delegate.calls, "will;finished;");
    EXPECT_EQ(delegate.body, "<none>");
    EXPECT_EQ(delegate.address, "<none>");
    EXPECT_FALSE(delegate.succeeded);

    delegate = LoaderRecordingDelegate();
    // The file scheme is refused before any request is made. The callbacks come in the usual
    // order, so a caller handles this like any other failed load.
    loader->load(text("file:///etc/passwd"));
    EXPECT_EQ(delegate.calls, "will;finished;");
    EXPECT_FALSE(delegate.succeeded);

    // a refused POST is reported too, or its caller would wait for good
    delegate = LoaderRecordingDelegate();
    loader->post(text("file:///etc/passwd"), nullptr);
    EXPECT_EQ(delegate.calls, "will;finished;");
    EXPECT_FALSE(delegate.succeeded);
    // None of the three calls in this test reached the server.
    EXPECT_TRUE(server.requests().empty());
}

struct AuthCase {
    const char* name;
    const char* user;
    const char* password;
    const char* header;
};

// Each header is the Base64 form of user, colon, password. "user:" with nothing after the colon
// gives dXNlcjo=, and ":pass" gives OnBhc3M=, so an empty half does not take the colon with it.
const AuthCase kAuthCases[] = {
    {"both", "user", "pass", "Basic dXNlcjpwYXNz"},
    {"empty password keeps the colon", "user", "", "Basic dXNlcjo="},
    {"empty user starts with the colon", "", "pass", "Basic OnBhc3M="},
};

TEST_F(LoaderTest, BasicAuthSendsTheEncodedPair)
{
    for (const AuthCase& c : kAuthCases) {
        SCOPED_TRACE(c.name);
        // The request is read right after the call with no task run in between, which relies on a
        // new loader being synchronous.
        loader->loadWithBasicAuth(text(server.url("/auth")), text(c.user), text(c.password));
        EXPECT_EQ(lastRequestHeader("Authorization"), c.header);
        EXPECT_TRUE(delegate.succeeded);
    }
}

TEST_F(LoaderTest, PostSendsTheBodyAsGiven)
{
    // The length is passed explicitly because the second byte is zero; without it the string would
    // end after "a". The & and = show that a raw post is not encoded as a form.
    const std::string bytes("a\0b&c=d", 7);
    loader->post(text(server.url("/ok")), ZData::createWithBytes(bytes.data(), 7));
    EXPECT_EQ(server.requests().back().substr(0, 9), "POST /ok ");
    EXPECT_EQ(lastRequestBody(), bytes);
}

TEST_F(LoaderTest, PostFormEncodesEveryField)
{
    ZDictionary* fields = ZDictionary::create();
    // The value comes first and the key second. "note" is put in first, yet "name" is expected
    // first in the body, so the order of insertion does not decide the order sent.
    fields->setObjectForKey(text("x&admin=1"), text("note"));
    fields->setObjectForKey(text("a b"), text("name"));
    loader->postForm(text(server.url("/ok")), fields);
    // Inside a value, & becomes %26 and = becomes %3D, so "x&admin=1" stays one field and cannot
    // add a second one named admin. A space becomes %20, not a plus sign.
    EXPECT_EQ(lastRequestBody(), "name=a%20b&note=x%26admin%3D1");
}

TEST_F(LoaderTest, PostAuthorizedSendsTypeAndAuthorization)
{
    const std::string bytes = "--b\r\npayload\r\n--b--\r\n";
    // A static call that leaves the fixture's loader and delegate out of it. With false as the
    // last argument the request is complete on return, so it can be read at once.
    Loader::postAuthorized(text(server.url("/auth")), text("multipart/form-data; boundary=b"),
        ZData::createWithBytes(bytes.data(), static_cast<int32_t>(bytes.size())), text("dev"), text("secret"), false);
    EXPECT_EQ(lastRequestHeader("Content-Type"), "multipart/form-data; boundary=b");
    EXPECT_EQ(lastRequestHeader("Authorization"), "Basic ZGV2OnNlY3JldA==");
    EXPECT_EQ(lastRequestBody(), bytes);
}

TEST_F(LoaderTest, PostAuthorizedContentTypeCannotAddHeaderLines)
{
    RecordingLogObserver log;
    Loader::postAuthorized(text(server.url("/auth")), text("text/plain\r\nX-Injected: 1"), ZData::createWithBytes("x", 1),
        text("dev"), text("secret"), false);
    // The whole header is dropped rather than cut at the line break, while the request itself
    // still goes out with its authorization.
    EXPECT_EQ(server.requests().back().find("X-Injected"), std::string::npos);
    EXPECT_EQ(lastRequestHeader("Authorization"), "Basic ZGV2OnNlY3JldA==");
    EXPECT_TRUE(log.contains("Dropped a request header with a line break or bad UTF-8: Content-Type"));
}

TEST_F(LoaderTest, BodyPastTheLimitFailsWithALogLine)
{
    for (const bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        delegate = LoaderRecordingDelegate();
        RecordingLogObserver log;
        loader->async = async;
        // "hello" is 5 bytes, one more than the limit. The delegate gets no body at all, not the
        // first 4 bytes, and the status stays 0 although the server answered 200.
        loader->maxBodyBytes = 4;
        loader->load(text(server.url("/ok")));
        runUntilFinished();
        EXPECT_EQ(delegate.body, "<none>");
        EXPECT_FALSE(delegate.succeeded);
        EXPECT_EQ(loader->status, 0);
        EXPECT_TRUE(log.contains("passes the limit of 4 bytes"));
    }
}

TEST_F(LoaderTest, UploadAuthorizedSendsOneFilePart)
{
    // The content holds a zero byte and ends in a line break of its own, so it shows that the file
    // is copied by length and that the break before the closing boundary is added to it, not
    // merged with it.
    const std::string replay("\x00\x07rpl\r\n", 7);
    Loader::uploadAuthorized(text(server.url("/auth")), text("replay"), text("run 1.rpl"),
        ZData::createWithBytes(replay.data(), static_cast<int32_t>(replay.size())), text("dev"), text("secret"), false);
    EXPECT_EQ(server.requests().back().substr(0, 11), "POST /auth ");
    EXPECT_EQ(lastRequestHeader("Content-Type"), "multipart/form-data;boundary=***f1le***");
    EXPECT_EQ(lastRequestHeader("Authorization"), "Basic ZGV2OnNlY3JldA==");
    // 107 adds up as 14 for the opening boundary line, 70 for the disposition line with the blank
    // line after it, 7 for the file and 16 for the closing boundary with its line breaks.
    EXPECT_EQ(lastRequestHeader("Content-Length"), "107");
    EXPECT_EQ(lastRequestBody(),
        "--***f1le***\r\nContent-Disposition: form-data; name=\"replay\";filename=\"run 1.rpl\"\r\n\r\n" + replay
            + "\r\n--***f1le***\r\n");
}

TEST_F(LoaderTest, FileCacheKeepsOnlyGoodAnswers)
{
    const std::string url = server.url("/cached");
    loader->enableFileCache();
    struct Step {
        const char* name;
        TestHttpServer::Reply reply;
        std::string body;
        bool success;
    };
    // The order matters, as the steps share one address and one cache. The third step can return
    // "good copy" only if the first stored it and the error page of the second did not replace it.
    const Step steps[] = {
        {"good answer is cached", {TestHttpServer::response(200, "good copy")}, "good copy", true},
        {"error page is delivered but not cached", {TestHttpServer::response(500, "error page")}, "error page", false},
        {"transport error hands out the cached copy", {"", TestHttpServer::Ending::Reset}, "good copy", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        server.route("/cached", step.reply);
        loader->load(text(url));
        // In the last step a body arrives together with success false, so a caller has to look at
        // success and not judge by whether there is data.
        EXPECT_EQ(delegate.body, step.body);
        EXPECT_EQ(delegate.succeeded, step.success);
    }
    // The status stays 0 when no HTTP answer came, even though the cache supplied a body.
    EXPECT_EQ(loader->status, 0);
}

TEST_F(LoaderTest, LoaderExCallsBackThenFreesItselfAtTheNextDrain)
{
    std::string received;
    bool done = false;
    // lives exactly as long as the loader's callback
    auto token = std::make_shared<int>(0);
    // The token is captured by value, so its count tells whether the callback is still alive. The
    // loader is not kept or released by the test.
    LoaderEx::create([&, token](ZData* data, ZString*, bool success) {
        received = bytesOf(data);
        done = success;
    }, true)->load(text(server.url("/ok")));
    while (!done)
        threads->runOneTask(true);
    EXPECT_EQ(received, "hello");
    // One count is the test's, the other the callback's: the loader outlives its own callback and
    // is freed by the drain, which brings the count to 1.
    EXPECT_EQ(token.use_count(), 2);
    ZAutoreleasePool::drain();
    EXPECT_EQ(token.use_count(), 1);
}

// Says when it is destroyed, which may happen on the network thread.
class WatchedLoader : public Loader {
public:
    explicit WatchedLoader(std::atomic<bool>& gone)
        : gone(gone)
    {
    }
    ~WatchedLoader() override { gone = true; }

    // Refers to a flag outside the loader, which can still be read once the loader is gone. It is
    // atomic because the destructor may run on another thread while the test polls it.
    std::atomic<bool>& gone;
};

// The request's count on its loader comes back also when its answer cannot reach the main thread: a loader
// nobody else holds is then freed, not kept for good.
TEST_F(LoaderTest, ARequestWhoseAnswerCannotArriveLetsGoOfItsLoader)
{
    NX3::Services::instance()->set<NX3::IThreadManager>(nullptr);
    RecordingLogObserver log;
    std::atomic<bool> gone {false};
    auto* watched = new WatchedLoader(gone);
    watched->init();
    watched->async = true;
    watched->load(text(server.url("/ok")));
    // Gives up the test's count while the request may still be running; from here the request's
    // own count is what keeps the loader alive.
    watched->release();
    // The deadline turns a loader that is kept for good into a failed test after 60 seconds
    // instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!gone && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(gone);
    EXPECT_TRUE(log.contains("No thread manager to finish the loader's request."));
}

// Sets the framework's trusted authorities while alive.
class ScopedTrustedAuthorities {
public:
    explicit ScopedTrustedAuthorities(const std::string& file) { NX3::Host::setTrustedAuthorityFile(file); }
    ~ScopedTrustedAuthorities() { NX3::Host::setTrustedAuthorityFile(""); }
};

struct LoaderTrustCase {
    const char* name;
    std::string authorityFile;
    bool async;
    bool success;
};

TEST_F(LoaderTest, TrustsTheAuthorityOfTheSettingOverHttps)
{
    TestHttpServer secure(true);
    secure.route("/ok", {TestHttpServer::response(200, "secure")});
    const LoaderTrustCase cases[] = {
        {"test authority, sync", TestHttpServer::certificateAuthorityFile(), false, true},
        {"test authority, async", TestHttpServer::certificateAuthorityFile(), true, true},
        {"system store does not know the test authority", "", false, false},
        {"nor asynchronously", "", true, false},
    };
    for (const LoaderTrustCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so the setting is in place before the load starts and is
        // cleared after an asynchronous answer has arrived.
        const ScopedTrustedAuthorities trust(c.authorityFile);
        delegate = LoaderRecordingDelegate();
        loader->async = c.async;
        loader->load(text(secure.url("/ok")));
        runUntilFinished();
        EXPECT_EQ(delegate.succeeded, c.success);
        // A failed certificate check gives no body, unlike a 404, whose page is still delivered.
        EXPECT_EQ(delegate.body, c.success ? "secure" : "<none>");
    }
}

} // namespace
