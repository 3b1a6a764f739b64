/*
 * Drives XmlLoader through bundle files and through a loopback HTTP server, with a recording
 * delegate that shows what each load reported. Bundle loads and the first URL load are checked as
 * soon as the call returns; the async ones need the test to run tasks on the thread manager before
 * an answer can arrive.
 */
#include "game/shell/XmlLoader.h"

#include "nxkit/core/Services.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/core/ZString.h"
#include "tests/game/RecordingXmlDelegate.h"
#include "tests/game/TestAssets.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

namespace {

class XmlLoaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        loader = new NX2::Bms::XmlLoader();
        loader->init();
        loader->xmlDelegate = &delegate;
    }
    void TearDown() override { loader->release(); }

    TestAssets assets{new NX::Application()};
    RecordingXmlDelegate delegate;
    NX2::Bms::XmlLoader* loader = nullptr;
};

} // namespace

TEST_F(XmlLoaderTest, ParsesWhatWasReadAndReportsWhatWasNot)
{
    assets.write("config.xml", "<config><banner/></config>");
    assets.write("broken.xml", "<config>");
    struct Case {
        const char* name;
        const char* file;
        const char* rootName;
        bool success;
        const char* rawText;
    };
    const Case cases[] = {
        {"well-formed", "config.xml", "config", true, "<config><banner/></config>"},
        // read, so success; but nothing to hand on
        {"not XML", "broken.xml", "", true, "<config>"},
        {"missing", "absent.xml", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one delegate, so earlier calls must go before expectOneCall counts.
        delegate.calls.clear();
        loader->loadBundleFile(ZString::createWithUtf8(c.file));
        delegate.expectOneCall(c.rootName, c.file, c.success);
        // the bytes of the load, kept whether or not they parse
        EXPECT_EQ(loader->rawText(), c.rawText);
    }
}

TEST_F(XmlLoaderTest, UrlLoadsSendCredentialsAndACancelledOneReportsNothing)
{
    TestHttpServer server;
    server.route("/config.xml", {TestHttpServer::response(200, "<config/>")});
    auto threads = std::make_shared<NX3::ThreadManager>(1);
    // Registered before the first URL load and cleared at the end, because the services outlive
    // the test.
    NX3::Services::instance()->set<NX3::IThreadManager>(threads);
    ZString* address = ZString::createWithStdString(server.url("/config.xml"));

    loader->loadUrlWithCredentials(address, ZString::createWithUtf8("user"), ZString::createWithUtf8("pass"));
    delegate.expectOneCall("config", server.url("/config.xml"), true);
    // The surrounding line breaks make this match a complete header line, not part of a longer
    // value.
    EXPECT_NE(server.requests().back().find("\r\nAuthorization: Basic dXNlcjpwYXNz\r\n"), std::string::npos);
    EXPECT_EQ(loader->rawText(), "<config/>");

    delegate.calls.clear();
    loader->async = true;
    loader->loadUrl(address);
    // No task has run on this thread since loadUrl, so the answer is still undelivered when the
    // load is cancelled.
    loader->cancel();
    // the request holds the loader until its answer has come back on this thread
    while (loader->retainCount > 1)
        threads->runOneTask(true);
    EXPECT_TRUE(delegate.calls.empty());

    // the next load reports again
    loader->loadUrl(address);
    // Reuses the cancelled loader: cancel() must silence only the load it was called for, not
    // later ones.
    while (delegate.calls.empty())
        threads->runOneTask(true);
    delegate.expectOneCall("config", server.url("/config.xml"), true);
    NX3::Services::instance()->set<NX3::IThreadManager>(nullptr);
}
