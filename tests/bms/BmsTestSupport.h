/*
 * Sets up a banner configuration with its services, a home folder and a network that answers only
 * when the test says so. Requests sent through the services pile up in FakeNetworkManager until
 * the test calls answer or drop, which take them oldest first. BmsTest registers the parts and
 * removes cached banners left from before, and feederReply builds the XML texts a test hands to
 * the configuration or sends back as a response body.
 */
#pragma once

#include "nxkit/bms/DefaultConfiguration.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/IosPreferences.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/platform/ios/INetworkManager.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Keeps every request; the test answers one when it chooses, as the main-thread queue would.
class FakeNetworkManager : public NX3::INetworkManager {
public:
    // The body limit is kept so that a test can check what the sender asked for.
    struct Sent {
        std::string url;
        Callback callback;
        size_t maxBodyBytes = 0;
    };

    NX3::NetworkStatus getNetworkStatus() override { return NX3::NetworkStatus::Wifi; }
    // Never calls back from inside the call, so the sender has returned before its callback runs.
    // The integer argument and the callback policy are ignored.
    void sendRequest(const NX3::HttpRequest& request, int, NX3::HttpCallbackPolicy, Callback callback) override
    {
        sent.push_back({request.url.toString(), std::move(callback), request.maxBodyBytes});
    }
    bool openUrl(const NX3::Url&) override { return false; }
    bool openUrlInApp(const NX3::Url&) override { return false; }

    /// Answers the oldest open request; status 0 is a request that never got a reply.
    void answer(int status, const std::string& body, bool broken = false)
    {
        auto response = std::make_shared<NX3::HttpResponse>();
        response->status = status == 0 ? NX3::HttpStatus::Undefined : NX3::toHttpStatus(status);
        // The body is fully written and closed before the callback sees it. With `broken` the
        // response is marked failed but keeps its status and its bytes.
        response->body = std::make_shared<NX3::HttpDelegateDataBuffer>();
        response->body->write(body.data(), body.size());
        response->body->close();
        response->failed = broken;
        // The request is taken off before its callback runs, because the callback may send another
        // one. That grows `sent`, which can move its elements, and `answered` must already be past
        // this entry.
        Callback callback = takeOldest();
        callback(response);
    }
    /// The network layer lets the request go without calling back.
    void drop() { takeOldest(); }
    // Requests are never removed from `sent`; `answered` is the index of the oldest open one. With
    // three sent and one answered, open() is 2 and openUrlAt(0) reads sent[1].
    size_t open() const { return sent.size() - answered; }
    // There is no range check: i must be below open().
    const std::string& openUrlAt(size_t i) const { return sent[answered + i].url; }

    std::vector<Sent> sent;
    size_t answered = 0;

private:
    // at() throws when no request is open, so answering too often fails the test at once. Clearing
    // the stored callback makes sure that nothing it captured is kept alive by the list.
    Callback takeOldest()
    {
        Callback callback = std::move(sent.at(answered).callback);
        sent[answered].callback = nullptr;
        ++answered;
        return callback;
    }
};

// A locator with a bus, a file system and preferences in a home of the test's own.
class BmsTest : public ::testing::Test {
protected:
    // The standard property store is replaced before the preferences object is made. The cached
    // banners are removed last, since their path comes from the file system object.
    BmsTest()
    {
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>((freshTestFolder() / "userdefaults.nxps").string()));
        NX3::registerEventBus(services);
        services->set<NX3::IFileSystem>(fileSystem);
        services->set<NX3::IKeyValueStorage>(std::make_shared<NX3::IosPreferences>());
        services->set<NX3::INetworkManager>(network);
        services->set<NX3::Bms::IConfiguration>(configuration);
        std::filesystem::remove_all(cachePath("bms_banners"));
    }
    ~BmsTest() override
    {
        // The services hold the configuration, which was itself made from the services; emptying
        // them lets go of it. The standard store is process-wide, so it is reset for the next
        // test.
        services->releaseAll();
        NX3::PropertyStore::setStandard(nullptr);
    }

    std::string cachePath(const std::string& path) const
    {
        return fileSystem->getLocationPath(NX3::FileSystemLocation::Caches) + "/" + path;
    }

    /// Every file and folder below bms_banners, relative to it, sorted.
    std::vector<std::string> cachedEntries() const
    {
        std::vector<std::string> entries;
        const std::filesystem::path root = cachePath("bms_banners");
        std::error_code error;
        // A missing bms_banners folder sets the error code, which gives an empty list instead of
        // an exception. The walk has no fixed order, hence the sort below.
        for (auto it = std::filesystem::recursive_directory_iterator(root, error); !error && it != std::filesystem::recursive_directory_iterator(); ++it) {
            entries.push_back(std::filesystem::relative(it->path(), root).string());
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    // Declared first, so the home is in place before the members below are built and goes away
    // after them.
    ScopedTestHome home;
    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    std::shared_ptr<NX3::LinuxFileSystem> fileSystem = std::make_shared<NX3::LinuxFileSystem>();
    std::shared_ptr<FakeNetworkManager> network = std::make_shared<FakeNetworkManager>();
    std::shared_ptr<NX3::Bms::DefaultConfiguration> configuration = std::make_shared<NX3::Bms::DefaultConfiguration>(services);
};

// One "banner" element of a feeder reply.
struct TestBanner {
    // Every field is text, the weight too, so a test can write values that are no valid number.
    TestBanner() = default;
    /// The fields a table row names, in order; the others keep their defaults.
    TestBanner(std::string id, std::string type = "play_canvas", std::string packId = "", std::string imageId = "",
               std::string locations = "between_levels", std::string weight = "1")
        : id(std::move(id))
        , type(std::move(type))
        , packId(std::move(packId))
        , imageId(std::move(imageId))
        , locations(std::move(locations))
        , weight(std::move(weight))
    {
    }

    // These defaults repeat those of the constructor above; change both together.
    std::string id;
    std::string type = "play_canvas";
    std::string packId;
    std::string imageId;
    std::string locations = "between_levels";
    std::string weight = "1";
};

// Values go in unescaped, so a quote or an ampersand in a field changes the XML. `extra` replaces
// the default response element: passing "" gives a reply without one.
inline std::string feederReply(const std::vector<TestBanner>& banners, const std::string& extra = "<response>change</response>")
{
    std::string xml = "<remotedata>" + extra;
    for (const TestBanner& b : banners) {
        xml += "<banner id=\"" + b.id + "\" type=\"" + b.type + "\" kind=\"cross_promo\" pack_id=\"" + b.packId + "\" image_id=\""
            + b.imageId + "\" locations=\"" + b.locations + "\" weight=\"" + b.weight + "\"><url>https://example.invalid/" + b.id
            + "</url></banner>";
    }
    return xml + "</remotedata>";
}
