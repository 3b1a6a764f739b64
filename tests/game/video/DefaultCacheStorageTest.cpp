/*
 * Takes config replies, pictures and packs from a fake feeder through the cache storage to disk
 * and back. A request completes a future and then a callback, and the tests run main-thread tasks
 * themselves until that happens. Files in the caches folder and the feeder's request counts tell
 * whether a picture was downloaded or read from disk. The first fixture covers the basic storage;
 * the second swaps in the player's variant, which pauses its queue after a failed download and
 * tries again later. Process-wide services are set in the base constructor and cleared in its
 * destructor.
 */
#include "game/video/DefaultCacheStorage.h"

#include "game/banners/BannerSystemManager.h"
#include "game/video/DefaultConfigLoaderDelegate.h"
#include "game/video/DefaultImageLoaderDelegate.h"
#include "game/video/PlayerCacheStorage.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/platform/ios/ZNativeThreads.h"
#include "nxkit/ui/Texture2D.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/video/FakeFeeder.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

/// What the completion callbacks reported, in order. The storage completes a request's future before it calls
/// the callback, so a test that has its future waits here for the callback too.
class CompletionLog {
public:
    void add(std::string entry)
    {
        // Callbacks and the waiting test may be on different threads, so the entries are touched
        // only under this mutex.
        std::lock_guard<std::mutex> lock(mutex);
        entries.push_back(std::move(entry));
        changed.notify_all();
    }

    /// Once at least `count` entries are in, or after 10 s.
    std::vector<std::string> waitFor(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is checked before any sleep, so a count of 0 returns at once. After a
        // time-out the entries so far are returned, and the caller's comparison then shows what is
        // missing.
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return entries.size() >= count; });
        return entries;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> entries;
};

// Tests use this to plant files and to look for them. The storage names them "video_config",
// "video_video_" or "video_playlist_" plus the image id, and "video_pack_" plus the pack id.
std::string cachesFilePath(const std::string& name)
{
    return ZNative::getCachesDirectoryString() + "/" + name;
}

/// The texture's middle pixel, or 0 for none.
uint32_t middleColour(const TextureReference& texture)
{
    if (!texture || !texture->pixels)
        return 0;
    // Four bytes a pixel, row after row. In a 4 × 4 texture the middle is row 2, column 2: (2 * 4
    // + 2) * 4 = byte 40. Three of the four bytes are packed into the result, the first one
    // highest.
    const uint8_t* p = texture->pixels + ((texture->height / 2) * texture->width + texture->width / 2) * 4;
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

bool hasColour(const TextureReference& texture, const FeederPicture& picture)
{
    // The colour is 0 for a black pixel as well as for no texture, so the texture is tested again
    // below; without that, a missing one could pass for a very dark picture.
    const uint32_t colour = middleColour(texture);
    const int r = int(colour >> 16), g = int((colour >> 8) & 255), b = int(colour & 255);
    // JPEG pictures come back within a few levels
    return texture && std::abs(r - picture.r) <= 6 && std::abs(g - picture.g) <= 6 && std::abs(b - picture.b) <= 6;
}

const FeederPicture& pictureNamed(const std::string& id)
{
    for (const FeederPicture& picture : feederPictures()) {
        if (id == picture.id)
            return picture;
    }
    // The function has to return a reference, so an id the feeder does not know, a mistake in the
    // test itself, ends the run.
    std::abort();
}

class DefaultCacheStorageTest : public ::testing::Test {
protected:
    DefaultCacheStorageTest()
    {
        // The members are built before this body runs, so the storage already exists when the
        // thread manager and the feeder's address are set. They have to be in place before the
        // first request.
        NX3::Services::instance()->set<NX3::IThreadManager>(threads);
        // Names the test server's own certificate authority, so that requests to it can pass the
        // certificate check.
        NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
        // With an empty folder to start from, a file found later was either planted or stored by
        // this test.
        std::filesystem::remove_all(ZNative::getCachesDirectoryString());
        std::filesystem::create_directories(ZNative::getCachesDirectoryString());
        BannerSystemManager::setFeederAddress(feeder.base());
    }
    ~DefaultCacheStorageTest() override
    {
        // a disk read may still be finishing: it touches the services torn down below
        ZNative::waitForDetachedThreads();
        // The storage goes while the thread manager is still registered; the settings are put back
        // after it.
        storage.reset();
        BannerSystemManager::setFeederAddress("");
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        NX3::Host::setTrustedAuthorityFile("");
        NX3::Services::instance()->set<NX3::IThreadManager>(nullptr);
        ZAutoreleasePool::drain();
    }

    /// Runs main-thread work until the future is complete; disk reads finish on their own threads.
    template <class T>
    T await(std::future<T>& future)
    {
        // Waiting on the future alone could last forever, because its completion may need a task
        // that only this thread runs. When no task is ready, the short wait leaves time to the
        // disk threads. The get at the end uses the future up, so each one can be awaited once.
        while (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            if (!threads->runOneTask(false))
                future.wait_for(std::chrono::milliseconds(2));
        }
        return future.get();
    }

    TextureReference picture(const std::string& id, int32_t source = ImageSourceSingle, const std::string& packId = "noID")
    {
        std::future<TextureReference> future = storage->requestImage(id, ImageKindVideo, source, packId, nullptr);
        return await(future);
    }

    ScopedTestHome home;
    std::shared_ptr<NX3::ThreadManager> threads = std::make_shared<NX3::ThreadManager>(1);
    FakeFeeder feeder {(freshTestFolder() / "pack.zip").string()};
    // A template, so that both fixtures build their storage with the same delegates: one for the
    // config, one for single images and one for packs. The two names given to the first turn up as
    // app and store in the config address.
    template <class Storage>
    static std::shared_ptr<Storage> makeStorage()
    {
        return std::make_shared<Storage>(std::make_shared<DefaultConfigLoaderDelegate>("mok2_f2p", "AppleAppStore"),
            std::make_shared<DefaultImageLoaderDelegate>(DefaultImageLoaderDelegate::Images),
            std::make_shared<DefaultImageLoaderDelegate>(DefaultImageLoaderDelegate::Packs));
    }

    std::shared_ptr<DefaultCacheStorage> storage = makeStorage<DefaultCacheStorage>();
};

class PlayerCacheStorageTest : public DefaultCacheStorageTest {
protected:
    // The base has already built a plain storage. Replacing it here makes the inherited helper
    // picture and the base destructor work on the player's one.
    PlayerCacheStorageTest() { storage = player; }

    std::future<TextureReference> request(const char* id)
    {
        // The callback keeps this and the bare id pointer, so the id's characters and the fixture
        // must outlive the request. String literals and the feeder's own picture ids do.
        return player->requestImage(id, ImageKindVideo, ImageSourceSingle, "noID", [this, id](TextureReference texture) {
            completions.add(std::string(id) + (texture ? "" : " empty"));
        });
    }
    // The default of 0 reads the log without waiting, for checks that nothing has completed yet.
    std::vector<std::string> completed(size_t expected = 0) { return completions.waitFor(expected); }
    void runUntilPaused()
    {
        // Only a pause ends this loop, so a download that is going to fail must be queued before
        // the call.
        while (!player->isQueuePaused())
            threads->runOneTask(true);
    }

    std::shared_ptr<PlayerCacheStorage> player = makeStorage<PlayerCacheStorage>();
    CompletionLog completions;
};

} // namespace

TEST_F(DefaultCacheStorageTest, OneRequestServesEveryWaiterAndAFailureKeepsTheOldReply)
{
    EXPECT_FALSE(storage->hasConfig());
    EXPECT_FALSE(storage->getConfig());
    std::future<bool> first = storage->requestConfig();
    // Asked before any task has run for the first, so both futures wait for the same download;
    // that is why the feeder counts one request.
    std::future<bool> second = storage->requestConfig();
    EXPECT_TRUE(await(first));
    EXPECT_TRUE(await(second));
    EXPECT_EQ(feeder.requestCount("/feeder/vps?"), 1u);
    const std::string reply = FakeFeeder::playlistReply(5);
    EXPECT_EQ(readFileBytes(cachesFilePath("video_config")), reply);
    ASSERT_TRUE(storage->hasConfig());
    utility::shared<ZData> stored = storage->getConfig();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored->bytes), size_t(stored->length)), reply);

    // The file is compared after each kind of failure, because writing it before the reply is
    // known to be good would lose the last usable config.
    for (FakeFeeder::Mode mode : {FakeFeeder::Mode::NotFound, FakeFeeder::Mode::Empty, FakeFeeder::Mode::Reset}) {
        feeder.setMode(mode);
        std::future<bool> failed = storage->requestConfig();
        EXPECT_FALSE(await(failed));
        EXPECT_EQ(readFileBytes(cachesFilePath("video_config")), reply);
    }

    // no feeder set: no request, false at once
    BannerSystemManager::setFeederAddress("");
    // Earlier requests stay in the server's list, so the check compares its size before and after.
    const size_t asked = feeder.server.requests().size();
    std::future<bool> none = storage->requestConfig();
    // No main-thread task has run since the call, so a ready future means it was completed inside
    // requestConfig.
    ASSERT_EQ(none.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_FALSE(none.get());
    EXPECT_EQ(feeder.server.requests().size(), asked);
}

TEST_F(DefaultCacheStorageTest, ConfigAddressNamesTheDeviceAndItsPictureSizes)
{
    std::future<bool> done = storage->requestConfig();
    await(done);
    const std::string request = feeder.server.requests().at(0);
    // Only the request line's method and address are compared. Underscore, colon and comma are
    // percent-encoded as %5F, %3A and %2C.
    EXPECT_EQ(request.substr(0, request.find(" HTTP/")),
        "GET /feeder/vps?app=mok2%5Ff2p&platform=iphone&store=AppleAppStore&d=playlist%5Fimage%3A131x75%2Cvideo%5Fimage%3A131x75%2Cvideo%5Fpack%3A320x480");

    // Classes 5 and 4 have sizes of their own, while 0, 2, 3 and 7 share one set. The 131x75 and
    // 320x480 in the request above belong to none of these classes.
    EXPECT_EQ(DefaultConfigLoaderDelegate::getImageSizes(5), "playlist_image:524x300,video_image:524x300,video_pack:1536x2048");
    for (int32_t resolutionClass : {0, 2, 3, 7})
        EXPECT_EQ(DefaultConfigLoaderDelegate::getImageSizes(resolutionClass), "playlist_image:263x151,video_image:263x151,video_pack:640x960");
    EXPECT_EQ(DefaultConfigLoaderDelegate::getImageSizes(4), "playlist_image:394x226,video_image:394x226,video_pack:1200x1600");
}

struct FileUrlCase {
    const char* name;
    int32_t kind;
    std::string id;
    std::string path;
};

// The kind chooses the folder and parameter; a number that is neither kind leaves a bare "id=".
// Hyphen and dot are encoded too, giving %2D and %2E. An empty path in a row means that no address
// at all is expected, not even the feeder's base.
const FileUrlCase kFileUrlCases[] = {
    {"image", DefaultImageLoaderDelegate::Images, "img1", "/feeder/images?id=img1"},
    {"pack", DefaultImageLoaderDelegate::Packs, "pk1", "/feeder/packs?id=pk1"},
    {"other kind", 7, "x", "/feeder/id=x"},
    {"encoded", DefaultImageLoaderDelegate::Images, "a-b.c", "/feeder/images?id=a%2Db%2Ec"},
    {"hostile id asks nothing", DefaultImageLoaderDelegate::Images, "a&b=1", ""},
    {"parent folder asks nothing", DefaultImageLoaderDelegate::Packs, "..", ""},
};

TEST_F(DefaultCacheStorageTest, FileAddressesUseTheLastIdSet)
{
    for (const FileUrlCase& c : kFileUrlCases) {
        SCOPED_TRACE(c.name);
        DefaultImageLoaderDelegate delegate(c.kind);
        // When the second id is refused the address must become empty; falling back to "first"
        // would fetch the wrong file.
        delegate.setFileId(ZString::createWithUtf8("first"));
        delegate.setFileId(ZString::createWithStdString(c.id));
        EXPECT_EQ(delegate.getUrl()->getUtf8String(), c.path.empty() ? "" : feeder.base() + c.path);
    }
}

TEST_F(DefaultCacheStorageTest, NoIdCompletesInsideTheCall)
{
    bool called = false;
    // The flag turns true only if the callback ran and was given an empty texture, so one check
    // covers both.
    std::future<TextureReference> none = storage->requestImage("noID", ImageKindVideo, ImageSourceSingle, "noID",
        [&called](TextureReference texture) { called = !texture; });
    ASSERT_EQ(none.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_FALSE(none.get());
    EXPECT_TRUE(called);
    // a background without a pack, and an unknown source, complete the same way
    EXPECT_FALSE(picture("img1", ImageSourcePackBackground));
    EXPECT_FALSE(picture("img1", 9, "pk1"));
    EXPECT_TRUE(feeder.server.requests().empty());
}

TEST_F(DefaultCacheStorageTest, PicturesAreDownloadedOnceThenReadFromDisk)
{
    for (const char* id : {"img1", "img2"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(hasColour(picture(id), pictureNamed(id)));
        // The second call has to come from disk, or the count on the next line would be 2.
        EXPECT_TRUE(hasColour(picture(id), pictureNamed(id)));
        EXPECT_EQ(feeder.requestCount(std::string("/feeder/images?id=") + id), 1u);
    }
    EXPECT_TRUE(std::filesystem::exists(cachesFilePath("video_video_img1")));
    // the prefix follows the kind
    std::future<TextureReference> playlistPicture = storage->requestImage("cimg1", ImageKindPlaylist, ImageSourceSingle, "noID", nullptr);
    EXPECT_TRUE(hasColour(await(playlistPicture), pictureNamed("cimg1")));
    EXPECT_TRUE(std::filesystem::exists(cachesFilePath("video_playlist_cimg1")));
    // a pack preview without a pack is the single image
    EXPECT_TRUE(hasColour(picture("img3", ImageSourcePackPreview, "noID"), pictureNamed("img3")));
}

TEST_F(DefaultCacheStorageTest, RequestsCompleteInQueueOrder)
{
    CompletionLog completions;
    std::vector<std::future<TextureReference>> futures;
    // "noID" needs no download and would complete inside the call on an empty queue. Behind "img4"
    // it has to wait its turn.
    for (const char* id : {"img4", "noID", "img5", "img1"}) {
        futures.push_back(storage->requestImage(id, ImageKindVideo, ImageSourceSingle, "noID",
                                                [&completions, id](TextureReference) { completions.add(id); }));
    }
    for (auto& future : futures)
        await(future);
    // The callbacks write to a log on this function's stack. Waiting for the four entries makes
    // sure they have run before the log goes away.
    EXPECT_EQ(completions.waitFor(4), (std::vector<std::string>{"img4", "noID", "img5", "img1"}));
}

TEST_F(DefaultCacheStorageTest, APackIsStoredOnceAndReplacesTheOldOne)
{
    // Plants an older pack and a half-finished download. Storing "pk1" has to clear away both.
    writeFileBytes(cachesFilePath("video_pack_old"), "pack A");
    writeFileBytes(cachesFilePath("video_pack_old.download"), "half a pack");
    ASSERT_TRUE(std::filesystem::exists(cachesFilePath("video_pack_old")));
    EXPECT_TRUE(hasColour(picture("img1", ImageSourcePackPreview, "pk1"), kPackPreview));
    EXPECT_FALSE(std::filesystem::exists(cachesFilePath("video_pack_old")));
    EXPECT_FALSE(std::filesystem::exists(cachesFilePath("video_pack_old.download")));
    EXPECT_TRUE(std::filesystem::exists(cachesFilePath("video_pack_pk1")));
    // The background comes from the pack already on disk, so the pack count stays at 1 and no
    // single image is asked for.
    EXPECT_TRUE(hasColour(picture("img1", ImageSourcePackBackground, "pk1"), kPackBackground));
    EXPECT_EQ(feeder.requestCount("/feeder/packs?"), 1u);
    EXPECT_EQ(feeder.requestCount("/feeder/images?"), 0u);
}

TEST_F(DefaultCacheStorageTest, APackWithoutPreviewFallsBackToTheSingleImage)
{
    // This pack holds a background only, so a request for its preview finds nothing inside.
    feeder.serve("/feeder/packs?id=pk2", zipBytes({{"background.png", feederPictureBytes(kPackBackground)}}, (freshTestFolder() / "b.zip").string()));
    EXPECT_TRUE(hasColour(picture("img2", ImageSourcePackPreview, "pk2"), pictureNamed("img2")));
    // The pack is kept although its preview is missing; only the preview goes over to the single
    // image.
    EXPECT_TRUE(std::filesystem::exists(cachesFilePath("video_pack_pk2")));
    EXPECT_EQ(feeder.requestCount("/feeder/images?id=img2"), 1u);
    // without a preview and without an id: empty
    EXPECT_FALSE(picture("noID", ImageSourcePackPreview, "pk2"));
}

// a pack's pictures go by any of three extensions: finding the one it holds is no fault worth a log line
TEST_F(DefaultCacheStorageTest, APacksPicturesReadUnderTheirOwnExtensionsWithoutAWarning)
{
    struct Case {
        const char* pack = nullptr;
        const char* preview = nullptr;
        const char* background = nullptr;
    };
    const Case kCases[] = {
        {"pk1", "preview.png", "background.jpg"},
        {"pk2", "preview.jpeg", "background.png"},
        {"pk3", "preview.jpg", "background.jpeg"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pack);
        // The rows use different pack ids, so each one downloads its own archive instead of
        // reading the previous row's.
        feeder.serve(std::string("/feeder/packs?id=") + c.pack,
            zipBytes({{c.preview, feederPictureBytes(kPackPreview)}, {c.background, feederPictureBytes(kPackBackground)}},
                (freshTestFolder() / (std::string(c.pack) + ".zip")).string()));
        // Listens to both reads. Trying an extension the pack does not hold must stay silent, or
        // faults would not be empty.
        RecordingLogObserver log;
        EXPECT_TRUE(hasColour(picture("img1", ImageSourcePackPreview, c.pack), kPackPreview));
        EXPECT_TRUE(hasColour(picture("img1", ImageSourcePackBackground, c.pack), kPackBackground));
        EXPECT_EQ(log.faults(), "");
    }
}

struct BadDownloadCase {
    const char* name;
    FakeFeeder::Mode mode;
    int32_t source;
};

const BadDownloadCase kBadDownloads[] = {
    {"image 404", FakeFeeder::Mode::NotFound, ImageSourceSingle},
    {"image empty 200", FakeFeeder::Mode::Empty, ImageSourceSingle},
    {"image error page", FakeFeeder::Mode::ErrorPage, ImageSourceSingle},
    {"image reset", FakeFeeder::Mode::Reset, ImageSourceSingle},
    {"pack error page", FakeFeeder::Mode::ErrorPage, ImageSourcePackBackground},
    {"pack empty 200", FakeFeeder::Mode::Empty, ImageSourcePackBackground},
    {"pack reset", FakeFeeder::Mode::Reset, ImageSourcePackBackground},
};

TEST_F(DefaultCacheStorageTest, ABadDownloadCompletesEmptyAndIsNeverKept)
{
    for (const BadDownloadCase& c : kBadDownloads) {
        SCOPED_TRACE(c.name);
        // The rows share "img1" and "pk1", and each ends with a good download. Left on disk, that
        // copy would serve the next row and its bad reply would never be asked for.
        std::filesystem::remove_all(ZNative::getCachesDirectoryString());
        feeder.setMode(c.mode);
        EXPECT_FALSE(picture("img1", c.source, "pk1"));
        EXPECT_FALSE(std::filesystem::exists(cachesFilePath("video_video_img1")));
        EXPECT_FALSE(std::filesystem::exists(cachesFilePath("video_pack_pk1")));
        // served well later, it is fetched again rather than taken from a bad copy
        feeder.setMode(FakeFeeder::Mode::Normal);
        // The feeder's pictures differ in colour, so the expected one depends on whether the row
        // reads a single image or a pack's background.
        const FeederPicture& expected = c.source == ImageSourceSingle ? pictureNamed("img1") : kPackBackground;
        EXPECT_TRUE(hasColour(picture("img1", c.source, "pk1"), expected));
    }
}

TEST_F(DefaultCacheStorageTest, HostileIdsNeverReachAPathOrAnAddress)
{
    // Each value is tried as an image id and then as a pack id. "../video_config" would lead out
    // of the folder, and "x&id=img1" would put a second parameter into the address. The empty
    // request list shows that they are turned down before anything is asked for.
    for (const char* id : {"../video_config", "a/b", ".hidden", "x&id=img1", ""}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(picture(id));
        EXPECT_FALSE(picture("img1", ImageSourcePackBackground, id));
    }
    EXPECT_TRUE(feeder.server.requests().empty());
}

TEST_F(PlayerCacheStorageTest, NoNetworkServesWhatIsOnDiskFirstAndRetriesAfterAPause)
{
    // Only "img3" is on disk, and it is queued behind two pictures that need the network.
    writeFileBytes(cachesFilePath("video_video_img3"), feederPictureBytes(pictureNamed("img3")));
    feeder.setMode(FakeFeeder::Mode::Reset);
    std::future<TextureReference> first = request("img1");
    std::future<TextureReference> second = request("img2");
    std::future<TextureReference> third = request("img3");
    runUntilPaused();
    EXPECT_TRUE(completed().empty());
    // One failure stops the whole queue: "img1" was asked for, and "img2" was not even tried.
    EXPECT_EQ(feeder.requestCount("/feeder/images?"), 1u);

    // paused: even a picture on disk waits
    writeFileBytes(cachesFilePath("video_video_img4"), feederPictureBytes(pictureNamed("img4")));
    std::future<TextureReference> fourth = request("img4");
    EXPECT_EQ(fourth.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

    feeder.setMode(FakeFeeder::Mode::Normal);
    // The pause lasts two seconds of update time. After the first call 1.0 has been counted and
    // the queue still waits; the second call ends the pause and sets the count back to 0.
    player->update(1.0f);
    EXPECT_TRUE(player->isQueuePaused());
    EXPECT_FLOAT_EQ(player->getPauseTime(), 1.0f);
    player->update(1.0f);
    EXPECT_FALSE(player->isQueuePaused());
    EXPECT_FLOAT_EQ(player->getPauseTime(), 0.0f);
    for (auto* future : {&first, &second, &third, &fourth})
        EXPECT_TRUE(await(*future));
    // "img3" was queued and on disk when the download failed, so it overtakes "img1" and "img2".
    // "img4" joined during the pause and stays last, although it is on disk as well.
    EXPECT_EQ(completed(4), (std::vector<std::string>{"img3", "img1", "img2", "img4"}));
}

TEST_F(PlayerCacheStorageTest, DataThatIsNoPictureCompletesAtOnce)
{
    // The feeder does answer here, but the bytes are no picture. Unlike a broken connection, this
    // completes empty at once, without a pause and a retry.
    feeder.setMode(FakeFeeder::Mode::ErrorPage);
    std::future<TextureReference> broken = request("img1");
    EXPECT_FALSE(await(broken));
    EXPECT_FALSE(player->isQueuePaused());
    // not paused, so update has nothing to count
    player->update(5.0f);
    EXPECT_FLOAT_EQ(player->getPauseTime(), 0.0f);
}

TEST_F(PlayerCacheStorageTest, DiskReadsAndDownloadsInterleaveWithoutLosingAPicture)
{
    // every other picture is on disk already, so reads on their own threads alternate with downloads; the second
    // round reads everything from disk while the frame keeps asking whether the queue is paused
    std::vector<std::string> expected;
    // Plants the pictures at positions 0, 2, 4 and so on, and leaves the ones between for the
    // feeder.
    for (size_t i = 0; i < feederPictures().size(); i += 2)
        writeFileBytes(cachesFilePath(std::string("video_video_") + feederPictures()[i].id), feederPictureBytes(feederPictures()[i]));
    std::vector<std::pair<const FeederPicture*, std::future<TextureReference>>> requests;
    for (int round = 0; round < 2; ++round) {
        for (const FeederPicture& picture : feederPictures()) {
            requests.emplace_back(&picture, request(picture.id));
            expected.push_back(picture.id);
            player->update(1.0f / 60.0f);
        }
    }
    for (auto& [picture, future] : requests) {
        SCOPED_TRACE(picture->id);
        // The fixture's await is not used, because player->update must keep running between tasks
        // as it does in a frame.
        while (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            player->update(1.0f / 60.0f);
            if (!threads->runOneTask(false))
                future.wait_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(hasColour(future.get(), *picture));
    }
    EXPECT_EQ(completed(expected.size()), expected) << "in queue order";
    EXPECT_FALSE(player->isQueuePaused());
    // The division rounds down, which fits planting from position 0: of 7 pictures 4 are planted
    // and 3 fetched. The second round must add no request.
    EXPECT_EQ(feeder.requestCount("/feeder/images?"), feederPictures().size() / 2) << "each missing picture once";
}
