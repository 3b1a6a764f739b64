/*
 * Runs FileFetcher batches against a fake server and checks the requests sent, the cache contents
 * and the number of completions. A batch starts with fetch() or fetchWithTemplate(), goes on while
 * the main queue runs, and is over when isBusy() turns false. The remaining tests cover an empty
 * list, which needs no queue at all, and the file name check that decides what may be requested.
 */
#include "game/online/FileFetcher.h"

#include "game/shell/ServiceAddresses.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "tests/game/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class FileFetcherTest : public OnlineTest {
protected:
    static ZArray<ZString>* names(const std::vector<std::string>& list)
    {
        ZArray<ZString>* array = ZArray<ZString>::create();
        for (const std::string& name : list)
            array->addObject(ZString::createWithStdString(name));
        return array;
    }

    /// Starts a batch, counts its completions and runs the main queue until it ends.
    int fetchAll(const std::vector<std::string>& list, ZString* urlTemplate = nullptr)
    {
        // The callback writes to this local by reference, so the queue must run until the batch is
        // over before the function returns.
        int finished = 0;
        auto* fetcher = new FileFetcher();
        if (urlTemplate)
            fetcher->fetchWithTemplate(names(list), 0, urlTemplate);
        else
            fetcher->fetch(names(list), 0);
        // Set after the start call, so a batch that ends inside that call would not be counted;
        // the lists passed here each hold a name that has to be requested.
        fetcher->onFinished = [&finished] { ++finished; };
        runUntil([fetcher] { return !fetcher->isBusy(); });
        fetcher->release();
        return finished;
    }
};

TEST_F(FileFetcherTest, AFailedFileIsSkippedAndTheBatchEndsOnce)
{
    FakeConfigServer fake;
    // store.xml is not served, so the first file fails and the second shows that the batch goes
    // on. Both appear in the request list, in the order given.
    fake.serveFile("hardlaunch_1_15_0", "!_MapSelectController.xml", fixture("files/!_MapSelectController.xml"));
    EXPECT_EQ(fetchAll({"store.xml", "!_MapSelectController.xml"}), 1);
    EXPECT_EQ(cached("store.xml"), "<missing>");
    EXPECT_EQ(cached("!_MapSelectController.xml"), fixture("files/!_MapSelectController.xml"));
    EXPECT_EQ(fake.requestLines(), (std::vector<std::string>{"GET /data/mok2/hardlaunch_1_15_0/store.xml",
                                                             "GET /data/mok2/hardlaunch_1_15_0/!_MapSelectController.xml"}));
}

TEST_F(FileFetcherTest, AnEmptyAnswerLeavesTheCachedCopy)
{
    std::filesystem::create_directories(caches());
    // The old copy is put in place first: the empty answer must neither truncate nor remove it,
    // yet the batch still counts as finished.
    writeFileBytes(caches() / "store.xml", "<store/>");
    FakeConfigServer fake;
    fake.serveFile("hardlaunch_1_15_0", "store.xml", "");
    EXPECT_EQ(fetchAll({"store.xml"}), 1);
    EXPECT_EQ(cached("store.xml"), "<store/>");
}

TEST_F(FileFetcherTest, SaleImagesComeFromTheirOwnFolder)
{
    FakeConfigServer fake;
    fake.serveFile("sales_images", "sale_rope.png", "not really a png");
    EXPECT_EQ(fetchAll({"sale_rope.png"}, SALES_IMAGES_URL), 1);
    EXPECT_EQ(cached("sale_rope.png"), "not really a png");
}

TEST_F(FileFetcherTest, AnEmptyListEndsInsideTheStartCall)
{
    auto* fetcher = new FileFetcher();
    // There is nothing to wait for, so the fetcher must be idle as soon as fetch() returns,
    // without running the queue.
    fetcher->fetch(names({}), 0);
    EXPECT_FALSE(fetcher->isBusy());
    fetcher->release();
}

TEST_F(FileFetcherTest, UnsafeNamesAreNeverFetchedNorWritten)
{
    struct Case {
        const char* name;
        std::string file;
        bool safe;
    };
    // The length limit is tested on both sides: 128 characters pass and 129 do not.
    const Case cases[] = {
        {"plain", "store.xml", true},
        {"bang and underscore", "!_MapSelectController.xml", true},
        {"climbing", "../servconfig.xml", false},
        {"folder", "images/a.png", false},
        {"hidden", ".profile", false},
        {"query", "a.png?x=1", false},
        {"blank", "sale rope.png", false},
        {"empty", "", false},
        {"longest", std::string(128, 'a'), true},
        {"too long", std::string(129, 'a'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileFetcher::isSafeFileName(c.file), c.safe);
    }
    FakeConfigServer fake;
    fake.serveFile("hardlaunch_1_15_0", "store.xml", "<store/>");
    // The good name stands between two bad ones, so a bad name must be passed over without ending
    // the batch. The single request shows that neither bad name reached the server.
    EXPECT_EQ(fetchAll({"../store.xml", "store.xml", "a b.xml"}), 1);
    EXPECT_EQ(fake.requestLines(), std::vector<std::string>{"GET /data/mok2/hardlaunch_1_15_0/store.xml"});
}

} // namespace
