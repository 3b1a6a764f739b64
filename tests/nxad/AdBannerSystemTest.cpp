/*
 * Drives the banner system with a provider that is answered by hand, and compares the order of
 * events and the banner held at the end. Provider and observer write to one journal, so its
 * entries show how starts, answers and aborts interleave. Each case gets a fresh fixture, runs its
 * script and is then compared while the system is still alive.
 */
#include "nxad/AdBannerSystem.h"

#include "FakeAds.h"

#include <gtest/gtest.h>

using nxad::AdBanner;
using nxad::AdBannerSystem;

namespace {

class BannerWatcher : public nxad::AdBannerSystemObserver {
public:
    explicit BannerWatcher(Journal& journal)
        : journal(journal)
    {
    }
    void onBannerRequestFailed() override { note(journal, "failed"); }
    void onBannerReceived() override { note(journal, "received"); }

private:
    Journal& journal;
};

struct BannerFixture {
    BannerFixture()
    {
        auto owned = std::make_unique<ManualProvider<AdBanner>>(journal);
        // The system takes ownership of the provider; this pointer is for answering requests and
        // dangles once the system is destroyed.
        provider = owned.get();
        system = std::make_unique<AdBannerSystem>(std::move(owned));
        system->addObserver(&watcher);
    }
    void deliver(const char* description, bool valid)
    {
        auto banner = std::make_unique<FakeBanner>(description);
        banner->valid = valid;
        provider->deliver(std::move(banner));
    }

    // The order of the members matters: the system comes last and is destroyed first, and an open
    // request then still reports to the watcher, which writes to the journal.
    Journal journal;
    BannerWatcher watcher {journal};
    ManualProvider<AdBanner>* provider = nullptr;
    std::unique_ptr<AdBannerSystem> system;
};

struct BannerCase {
    const char* name;
    std::function<void(BannerFixture&)> script;
    Journal expected;
    std::string description;
};

const BannerCase kCases[] = {
    {"nothing held", [](BannerFixture&) { }, {}, "no banner"},
    {"a valid banner is held",
        [](BannerFixture& f) {
            f.system->request();
            f.deliver("direct", true);
        },
        {"start", "received"}, "direct"},
    {"two requests while busy queue two entries and get two answers",
        [](BannerFixture& f) {
            f.system->request();
            f.system->request();
            EXPECT_TRUE(f.system->isRequesting());
            // This answers the first request, and only then does the second one start, as the
            // second "start" after "failed" shows.
            f.provider->fail();
            f.deliver("second", true);
            EXPECT_FALSE(f.system->isRequesting());
        },
        {"start", "failed", "start", "received"}, "second"},
    {"an invalid delivery fails and the held banner stays",
        [](BannerFixture& f) {
            f.system->request();
            f.deliver("kept", true);
            f.system->request();
            // The request fails because the banner is invalid, but the one held from before is not
            // replaced.
            f.deliver("broken", false);
        },
        {"start", "received", "start", "failed"}, "kept"},
    {"a held banner that turned invalid describes as none",
        [](BannerFixture& f) {
            f.system->request();
            f.deliver("direct", true);
            // Taking the banner empties the system. The same banner is then made invalid and
            // delivered again, so it is refused and nothing is held.
            auto banner = f.system->takeBanner();
            banner->hideAndInvalidate();
            f.system->request();
            f.provider->deliver(std::move(banner));
        },
        {"start", "received", "start", "failed"}, "no banner"},
};

TEST(AdBannerSystem, HoldsTheLastValidBanner)
{
    for (const BannerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        BannerFixture fixture;
        c.script(fixture);
        EXPECT_EQ(fixture.journal, c.expected);
        EXPECT_EQ(fixture.system->getDescription(), c.description);
    }
}

TEST(AdBannerSystem, SecondTakeIsEmpty)
{
    BannerFixture f;
    f.system->request();
    f.deliver("direct", true);
    EXPECT_TRUE(f.system->isReady());
    // Taking hands over ownership, so the system is no longer ready and a second take gives null.
    EXPECT_NE(f.system->takeBanner(), nullptr);
    EXPECT_FALSE(f.system->isReady());
    EXPECT_EQ(f.system->takeBanner(), nullptr);
}

TEST(AdBannerSystem, DestructionAbortsItsRequest)
{
    BannerFixture f;
    f.system->request();
    // Destroying the system aborts the open request, and the observer still hears of it as a
    // failure after the abort.
    f.system.reset();
    EXPECT_EQ(f.journal, (Journal {"start", "abort", "failed"}));
}

} // namespace
