/*
 * Runs the asset cache of the banners against a scripted network and a real folder on disk. A test
 * hands banners to the cache, answers or drops the requests this opens, and then compares the
 * files, the log and the cached state with what it expects. Requests are resolved from the front
 * of the open list, so a banner's pack comes before its image. With a thread manager registered, a
 * further step is needed: the worker has to finish and the main thread's tasks have to run before
 * an outcome counts.
 */
#include "nxkit/bms/BmsEvents.h"
#include "nxkit/bms/DefaultCache.h"
#include "nxkit/core/BackgroundWork.h"
#include "nxkit/core/EventBusScheduler.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/ThreadManager.h"
#include "tests/bms/BmsTestSupport.h"
#include "tests/core/ManualClock.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/TestZip.h"

#include <fstream>

using NX3::Bms::BannerData;
using NX3::Bms::DefaultCache;

namespace {

// The cache appends the asset id as a query to these bases, so pack p1 is asked for at the packs
// address with "?id=p1".
const char kPacks[] = "https://feeder.test/feeder/packs";
const char kImages[] = "https://feeder.test/feeder/images";

// The type is PlayCanvas even when just an image id is given. An empty id means the banner has no
// such asset, and no download is started for it.
std::shared_ptr<BannerData> banner(const std::string& id, const std::string& packId, const std::string& imageId)
{
    auto data = std::make_shared<BannerData>();
    data->id = id;
    data->type = BannerData::Type::PlayCanvas;
    data->packId = packId;
    data->imageId = imageId;
    return data;
}

// The cache is not a member: each test makes its own, so that a scheduler or thread manager can be
// registered in the services first.
class DefaultCacheTest : public BmsTest {
protected:
    // Goes through a real file and returns its bytes for use as a reply body. The path is the same
    // at each call, so callers keep the bytes and not the file.
    std::string zipBytes(const std::vector<TestZipEntry>& entries)
    {
        const std::string path = home.path + "/made.zip";
        std::filesystem::create_directories(home.path);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(writeTestZip(path, entries));
        return readFileBytes(path);
    }

    // One file sits in a subfolder, so unpacking has to create "js" as well, and the listings
    // below count that folder as an entry.
    std::string playablePack() { return zipBytes({{"index.html", "<html>a candy page</html>"}, {"js/game.js", "let candy = 1;"}}); }

    /// Names leaving the folder, a name over 255 bytes and a duplicate.
    std::string hostilePack()
    {
        // The first entry is a good one, yet the whole archive is refused: the failure test
        // expects no file of it to remain, not even index.html.
        return zipBytes({{"index.html", "<html></html>"}, {"../escaped.txt", "out"}, {"/absolute.txt", "out"}, {std::string(300, 'n'), "long"},
            {"index.html", "again"}});
    }

    // With the default period of 0 the cache makes no periodic requests, so these tests need no
    // clock of their own.
    std::unique_ptr<DefaultCache> makeCache(int32_t period = 0)
    {
        return std::make_unique<DefaultCache>(services, NX3::Url(kPacks), NX3::Url(kImages), period);
    }
};

TEST_F(DefaultCacheTest, FetchesOneBannerAtATimeAndSkipsWhatItHolds)
{
    auto cache = makeCache();
    cache->cache(banner("a", "p1", "i1"));
    // Shares pack p1 with the first banner but has its own image, so just one more download is due
    // for it.
    cache->cache(banner("b", "p1", "i2"));
    ASSERT_EQ(network->open(), 2u);
    EXPECT_EQ(network->openUrlAt(0), std::string(kPacks) + "?id=p1");
    EXPECT_EQ(network->openUrlAt(1), std::string(kImages) + "?id=i1");
    // each download is capped for what it fetches: an archive, a picture
    EXPECT_EQ(network->sent[0].maxBodyBytes, NX3::Host::kArchiveReplyLimit);
    EXPECT_EQ(network->sent[1].maxBodyBytes, NX3::Host::kFileReplyLimit);

    network->answer(200, playablePack());
    EXPECT_EQ(network->open(), 1u) << "the second banner waits for the first one's image";
    // Attached just before the answer, because that answer completes the first banner and so
    // starts the second, whose pack check writes the expected message.
    RecordingLogObserver log;
    network->answer(200, "png bytes");
    EXPECT_TRUE(log.contains("No need to cache BMS pack # p1 - already cached."));
    ASSERT_EQ(network->open(), 1u);
    EXPECT_EQ(network->openUrlAt(0), std::string(kImages) + "?id=i2");
    network->answer(200, "more png bytes");

    EXPECT_TRUE(cache->isPackCached(*banner("a", "p1", "")));
    // Lookups go by asset id and not by banner id: i2 was fetched for banner "b" but also counts
    // for "a".
    EXPECT_TRUE(cache->isImageCached(*banner("a", "", "i2")));
    EXPECT_EQ(readFileBytes(cachePath("bms_banners/banner_pack_p1/js/game.js")), "let candy = 1;");
    EXPECT_EQ(readFileBytes(cachePath("bms_banners/banner_image_i1")), "png bytes");
    // The downloaded archive stays beside the folder it was unpacked into.
    EXPECT_EQ(cachedEntries(), (std::vector<std::string> {"banner_image_i1", "banner_image_i2", "banner_pack_p1", "banner_pack_p1.zip",
                                   "banner_pack_p1/index.html", "banner_pack_p1/js", "banner_pack_p1/js/game.js"}));

    cache->cache(banner("a", "p1", "i1"));
    EXPECT_EQ(network->open(), 0u);
}

TEST_F(DefaultCacheTest, EmptyIdsStartOnlyTheOtherDownload)
{
    auto cache = makeCache();
    cache->cache(banner("a", "p1", ""));
    ASSERT_EQ(network->open(), 1u);
    EXPECT_EQ(network->openUrlAt(0), std::string(kPacks) + "?id=p1");
    network->answer(200, playablePack());
    cache->cache(banner("b", "", "i1"));
    ASSERT_EQ(network->open(), 1u);
    EXPECT_EQ(network->openUrlAt(0), std::string(kImages) + "?id=i1");
    // A banner without a pack id never counts as having its pack, although its banner was accepted
    // for the image.
    EXPECT_FALSE(cache->isPackCached(*banner("b", "", "i1")));
}

// A null log pointer means that no such message is checked. A null imageLog also tells the test to
// answer the image properly, unless the case drops its requests.
struct FailureCase {
    const char* name;
    int status;
    std::string body;
    bool broken;
    // The request is dropped instead of answered, so status and body play no part.
    bool dropped;
    // Replaces the body of the pack's reply with hostilePack(), which needs the fixture and so
    // can't be called from this table.
    bool hostile;
    const char* packLog;
    const char* imageLog;
};

// The rows follow the stages of a download: the reply, the saving and the unpacking. An empty body
// with status 200 passes the first stage and fails at saving, while text that is no archive is
// saved and fails at unpacking.
const FailureCase kFailureCases[] = {
    {"not found", 404, "missing", false, false, false, "Couldn't download BMS pack # p1: wrong HTTP code - 'HttpStatus::NotFound (404)'.",
        "Couldn't download BMS image # i1: wrong HTTP code - 'HttpStatus::NotFound (404)'."},
    {"no reply", 0, "", false, false, false, "Couldn't download BMS pack # p1: wrong HTTP code - 'HttpStatus::Undefined (0)'.",
        "Couldn't download BMS image # i1: wrong HTTP code - 'HttpStatus::Undefined (0)'."},
    {"cut body", 200, "half", true, false, false, "Couldn't download BMS pack # p1: connection broken.",
        "Couldn't download BMS image # i1: connection broken."},
    {"empty body", 200, "", false, false, false, "Error while saving BMS pack # p1.", "Error while saving BMS image # i1."},
    {"not a zip", 200, "this is no archive", false, false, false, "Error while unarchiving BMS pack # p1.", nullptr},
    {"hostile pack", 200, "", false, false, true, "Error while unarchiving BMS pack # p1.", nullptr},
    {"dropped by the network layer", 200, "", false, true, false, nullptr, nullptr},
};

TEST_F(DefaultCacheTest, AFailedAssetLeavesNothingAndIsFetchedAgain)
{
    for (const FailureCase& c : kFailureCases) {
        SCOPED_TRACE(c.name);
        // Each case ends with both assets on disk, so without this the next one would open no
        // downloads.
        std::filesystem::remove_all(cachePath("bms_banners"));
        auto cache = makeCache();
        // A new observer for each case, since two cases expect the same unarchiving message and an
        // old one would satisfy the later check.
        RecordingLogObserver log;
        cache->cache(banner("a", "p1", "i1"));
        ASSERT_EQ(network->open(), 2u);
        // The pack is at the front in the first round. Once it is resolved the image moves up, so
        // the second round is about the image.
        for (int i = 0; i < 2; ++i) {
            if (c.dropped) {
                network->drop();
            } else {
                const bool pack = i == 0;
                const bool packOnly = c.imageLog == nullptr;
                if (pack || !packOnly) {
                    network->answer(c.status, pack && c.hostile ? hostilePack() : c.body, c.broken);
                } else {
                    network->answer(200, "png");
                }
            }
        }
        if (c.packLog) {
            EXPECT_TRUE(log.contains(c.packLog));
        }
        if (c.imageLog) {
            EXPECT_TRUE(log.contains(c.imageLog));
        }
        // The dropped case has a null imageLog too but saves nothing, hence the second condition.
        const bool imageSaved = c.imageLog == nullptr && !c.dropped;
        EXPECT_EQ(cachedEntries(), imageSaved ? std::vector<std::string> {"banner_image_i1"} : std::vector<std::string> {});
        // Seen from the pack's folder, "../escaped.txt" would land in bms_banners, and seen from
        // bms_banners it would land one level up, so both places are checked.
        EXPECT_FALSE(std::filesystem::exists(cachePath("escaped.txt")));
        EXPECT_FALSE(std::filesystem::exists(cachePath("absolute.txt")));
        EXPECT_FALSE(std::filesystem::exists(cachePath("bms_banners/escaped.txt")));
        EXPECT_FALSE(cache->isPackCached(*banner("a", "p1", "i1")));
        EXPECT_EQ(cache->isImageCached(*banner("a", "p1", "i1")), imageSaved);

        cache->cache(banner("a", "p1", "i1"));
        ASSERT_EQ(network->open(), imageSaved ? 1u : 2u) << "what failed is asked for again";
        // The pack was among the failures in each case, so it is again the first request to
        // answer.
        network->answer(200, playablePack());
        if (!imageSaved) {
            network->answer(200, "png");
        }
        EXPECT_TRUE(cache->isPackCached(*banner("a", "p1", "i1")));
        EXPECT_TRUE(cache->isImageCached(*banner("a", "p1", "i1")));
    }
}

struct WorkerCase {
    const char* name;
    bool playable;
    const char* outcomeLog;
};

const WorkerCase kWorkerCases[] = {
    {"a playable pack", true, "BMS pack # p1 has been successfully downloaded, saved & unarchived."},
    {"not a zip", false, "Error while unarchiving BMS pack # p1."},
};

TEST_F(DefaultCacheTest, WithWorkersThePackIsUnpackedOffTheMainThreadAndItsOutcomeArrivesThere)
{
    auto threads = std::make_shared<NX3::ThreadManager>(1);
    services->set<NX3::IThreadManager>(threads);
    for (const WorkerCase& c : kWorkerCases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(cachePath("bms_banners"));
        auto cache = makeCache();
        RecordingLogObserver log;
        cache->cache(banner("a", "p1", ""));
        ASSERT_EQ(network->open(), 1u);
        network->answer(200, c.playable ? playablePack() : "this is no archive");
        cache->cache(banner("b", "p2", ""));
        EXPECT_EQ(network->open(), 0u) << "the queue waits for the unpacking";
        // This holds even if the worker is done by now, because the outcome is told by a task that
        // nobody has run yet.
        EXPECT_FALSE(log.contains(c.outcomeLog)) << "the outcome is told from the main thread's tasks";

        // The wait comes before the loop: in the other order the loop could find no task and end
        // before the worker hands over its outcome.
        ASSERT_TRUE(NX3::BackgroundWork::waitUntilIdle(NX3::BackgroundWork::kFrameWaitSeconds));
        while (threads->runOneTask(false)) {
        }
        EXPECT_TRUE(log.contains(c.outcomeLog));
        EXPECT_EQ(cache->isPackCached(*banner("a", "p1", "")), c.playable);
        EXPECT_EQ(cachedEntries().empty(), !c.playable) << "a failure leaves nothing behind";
        ASSERT_EQ(network->open(), 1u) << "the next banner's download starts once the outcome is in";
        EXPECT_EQ(network->openUrlAt(0), std::string(kPacks) + "?id=p2");
        // Closes the request for p2, which the next case would otherwise count among its own.
        network->drop();
    }
}

TEST_F(DefaultCacheTest, ALeftOverPartialFileIsNotCounted)
{
    auto cache = makeCache();
    // An empty pack folder without its archive must not pass for a cached pack, so the download
    // below still has to start.
    std::filesystem::create_directories(cachePath("bms_banners/banner_pack_p1"));
    writeFileBytes(cachePath("bms_banners/.part_banner_pack_p1.zip"), "stale");
    cache->cache(banner("a", "p1", ""));
    ASSERT_EQ(network->open(), 1u);
    network->answer(200, playablePack());
    EXPECT_TRUE(cache->isPackCached(*banner("a", "p1", "")));
    EXPECT_EQ(cachedEntries(), (std::vector<std::string> {"banner_pack_p1", "banner_pack_p1.zip", "banner_pack_p1/index.html",
                                   "banner_pack_p1/js", "banner_pack_p1/js/game.js"}));
}

struct IdCase {
    const char* name;
    std::string id;
    bool acceptable;
};

// Dots are accepted inside an id but not at its start, and 128 characters is the longest length
// allowed. The "nul" row passes its length, since a plain literal would end at the nul and become
// the acceptable "a".
const IdCase kIdCases[] = {
    {"plain", "Pack_01-a.b", true},
    {"128 characters", std::string(128, 'x'), true},
    {"129 characters", std::string(129, 'x'), false},
    {"leading dot", ".hidden", false},
    {"parent", "..", false},
    {"slash", "a/b", false},
    {"traversal", "../../etc", false},
    {"space", "a b", false},
    {"percent", "%2e%2e", false},
    {"nul", std::string("a\0b", 3), false},
    {"non-ascii", "caf\xC3\xA9", false},
};

TEST_F(DefaultCacheTest, OnlyIdsOfTheFeederRuleReachTheCacheFolder)
{
    for (const IdCase& c : kIdCases) {
        SCOPED_TRACE(c.name);
        auto cache = makeCache();
        RecordingLogObserver log;
        // The same id is tried as a pack and then as an image, so both paths have to apply the
        // rule.
        cache->cache(banner("bad", c.id, ""));
        cache->cache(banner("bad", "", c.id));
        if (c.acceptable) {
            EXPECT_EQ(network->open(), 1u);
            // The first drop ends the pack request and lets the image request of the second banner
            // open; the second drop ends that one.
            network->drop();
            network->drop();
            continue;
        }
        EXPECT_EQ(network->open(), 0u);
        int refusals = 0;
        for (const auto& message : log.messages) {
            // The comparison adds 1 for each matching message. Two calls were refused, yet one
            // message is expected.
            refusals += message.message.find("has an unusable asset id") != std::string::npos;
        }
        EXPECT_EQ(refusals, 1) << "logged once";
        EXPECT_FALSE(cache->isPackCached(*banner("bad", c.id, "")));
        // a good pack id does not make a banner with a bad image id usable
        EXPECT_FALSE(cache->isPackCached(*banner("bad", "p1", c.id)));
    }
}

TEST_F(DefaultCacheTest, AsksForWorkOnUpdatesAndEveryPeriod)
{
    ManualClock clock;
    services->set<NX3::IScheduler>(std::make_shared<NX3::EventBusScheduler>(services, clock.steady()));
    int requests = 0;
    auto subscription = NX3::getEventBus(services)->subscribeVoid<NX3::Bms::Events::CacheRequest>(
        [&](const NX3::Bms::Events::CacheRequest&) { ++requests; });
    auto cache = makeCache(120);
    auto frame = [&](double seconds) {
        // The clock moves first, so that the frame posted next sees the new time.
        clock.advance(seconds);
        NX3::getEventBus(services)->post(NX3::Events::ApplicationWillRunFrame {});
    };

    // The update itself causes the first request. After 119 seconds the period of 120 is not over;
    // 1.5 seconds later, at 120.5, it is.
    configuration->update(feederReply({}));
    EXPECT_EQ(requests, 1);
    frame(119);
    EXPECT_EQ(requests, 1);
    frame(1.5);
    EXPECT_EQ(requests, 2);

    services->set<NX3::Bms::IConfiguration>(nullptr);
    frame(121);
    EXPECT_EQ(requests, 2) << "nothing to ask about without a configuration";
}

TEST_F(DefaultCacheTest, APeriodBelowOneSecondDisablesThePeriodicRequest)
{
    ManualClock clock;
    services->set<NX3::IScheduler>(std::make_shared<NX3::EventBusScheduler>(services, clock.steady()));
    int requests = 0;
    auto subscription = NX3::getEventBus(services)->subscribeVoid<NX3::Bms::Events::CacheRequest>(
        [&](const NX3::Bms::Events::CacheRequest&) { ++requests; });
    // Attached before the cache is made, because the message is written during construction.
    RecordingLogObserver log;
    auto cache = makeCache(0);
    EXPECT_TRUE(log.contains("Periodic BMS assets caching is disabled."));
    clock.advance(1000);
    NX3::getEventBus(services)->post(NX3::Events::ApplicationWillRunFrame {});
    EXPECT_EQ(requests, 0);
}

} // namespace
