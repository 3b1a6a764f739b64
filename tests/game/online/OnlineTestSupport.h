#pragma once

#include "game/shell/BuildSettings.h"
#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "nxkit/platform/ios/ZNative.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/shell/ShellTestSupport.h"
#include "tests/support/TestHttpServer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

/// Preferences of the test's own, a main-thread queue the tests run by hand,
/// and the caches folder emptied of what an earlier test left.
class OnlineTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        NX3::Services::instance()->set<NX3::IThreadManager>(threads);
        std::filesystem::remove_all(caches());
    }

    void TearDown() override
    {
        applyBuildSettings(BuildSettings());
        NX3::Host::setTrustedAuthorityFile("");
        NX3::Services::instance()->set<NX3::IThreadManager>(nullptr);
        ShellPreferencesTest::TearDown();
    }

    /// Runs main-thread tasks until the condition holds.
    void runUntil(const std::function<bool()>& done)
    {
        while (!done())
            threads->runOneTask(true);
    }

    static std::filesystem::path caches() { return ZNative::getCachesDirectoryString(); }

    static std::string cached(const std::string& name)
    {
        const std::filesystem::path path = caches() / name;
        return std::filesystem::exists(path) ? readFileBytes(path) : std::string("<missing>");
    }

    /// The root of a document kept until the next drain; null for bytes that are not XML.
    static XMLNode* document(const std::string& text)
    {
        auto* parsed = new XMLDocument();
        parsed->init();
        parsed->autorelease();
        parsed->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
        return parsed->root;
    }

    static ZData* bytes(const std::string& text)
    {
        return ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size()));
    }

    static std::string fixture(const std::string& name)
    {
        return readFileBytes(std::filesystem::path(NX_ONLINE_TEST_DATA) / name);
    }

    std::shared_ptr<NX3::ThreadManager> threads = std::make_shared<NX3::ThreadManager>(1);
};

/// The configuration server and the web host's data folder on one loopback
/// HTTPS server, trusted through the test authority and named by the build settings.
class FakeConfigServer {
public:
    FakeConfigServer()
    {
        NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
        BuildSettings settings;
        settings.configurationHost = "127.0.0.1:" + std::to_string(server.port());
        settings.webHost = settings.configurationHost;
        applyBuildSettings(settings);
        answerClientId(TestHttpServer::response(200, "client-7f3a\n"));
    }

    void answerClientId(const std::string& reply, TestHttpServer::Ending ending = TestHttpServer::Ending::Close)
    {
        server.route("/configuration-feeder/clientId", {reply, ending});
    }
    void answerConfig(const std::string& reply, TestHttpServer::Ending ending = TestHttpServer::Ending::Close)
    {
        server.route("/configuration-feeder/config", {reply, ending});
    }
    void serveFile(const std::string& folder, const std::string& name, const std::string& body)
    {
        server.route("/data/mok2/" + folder + "/" + name, {TestHttpServer::response(200, body)});
    }

    /// The request lines (method and target) in order.
    std::vector<std::string> requestLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& request : server.requests())
            lines.push_back(request.substr(0, request.find(" HTTP/")));
        return lines;
    }

    TestHttpServer server{true};
};
