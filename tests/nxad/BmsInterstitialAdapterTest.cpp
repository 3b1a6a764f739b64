/*
 * Runs banner-service creatives through the interstitial adapter and compares a journal of calls
 * with the expected order. A scripted manager in the locator hands the provider a creative or
 * null; the adapter sets its callbacks on that creative, and the test fires them to play a press,
 * a close or a failure. Manager, creative, observer and show callback write to one journal, so the
 * order between them is checked too. The first test goes through InterstitialSystem; the later
 * ones call the provider and the interstitial directly.
 */
#include "nxad/BmsInterstitialProvider.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/bms/IInterstitialManager.h"

#include "FakeAds.h"

#include <gtest/gtest.h>

#include <functional>

using nxad::InterstitialSystem;


namespace {

// A banner-service creative whose callbacks the test runs by hand.
class ScriptedCreative : public NX3::Bms::IInterstitial {
public:
    ScriptedCreative(Journal& journal, std::shared_ptr<NX3::Bms::BannerData> banner)
        : journal(journal)
        , banner(std::move(banner))
    {
    }
    void show() override { note(journal, "creative show ", banner->id); }
    void setOnClosed(std::function<void()> callback) override { closed = std::move(callback); }
    void setOnPressed(std::function<void()> callback) override { pressed = std::move(callback); }
    void setOnFailed(std::function<void()> callback) override { failed = std::move(callback); }
    std::shared_ptr<NX3::Bms::BannerData> bannerData() override { return banner; }
    // Fixed, whatever location the manager was asked for; the location in the journal comes from
    // the manager's own note.
    NX3::Bms::InterstitialLocation location() override { return NX3::Bms::InterstitialLocation::BetweenLevels; }

    // Empty until the adapter sets them, and calling an empty std::function throws, so tests
    // request the creative first and fire these afterwards.
    std::function<void()> closed;
    std::function<void()> pressed;
    std::function<void()> failed;

private:
    Journal& journal;
    std::shared_ptr<NX3::Bms::BannerData> banner;
};

// Hands out the creative the test prepared, once, and notes each location asked.
class ScriptedManager : public NX3::Bms::IInterstitialManager {
public:
    explicit ScriptedManager(Journal& journal)
        : journal(journal)
    {
    }
    std::shared_ptr<NX3::Bms::IInterstitial> createInterstitial(NX3::Bms::InterstitialLocation location) override
    {
        note(journal, "manager asked ", location);
        // The move leaves next null, so a second request without a new offer gets no creative and
        // fails.
        return std::move(next);
    }
    // The rest of the interface is inert: shows are not counted and no limit refuses a creative.
    void setUiDelegateFactory(const std::shared_ptr<NX3::Bms::IStaticInterstitialUiDelegateFactory>&) override { }
    void markShown(NX3::Bms::IInterstitial&) override { }
    void resetLimits() override { }
    int32_t shownThisSession() override { return 0; }
    int32_t shownThisDay() override { return 0; }
    int32_t shownThisWeek() override { return 0; }
    int32_t shownThisMonth() override { return 0; }
    int32_t shownInLifetime() override { return 0; }

    std::shared_ptr<ScriptedCreative> next;

private:
    Journal& journal;
};

class Watcher : public nxad::InterstitialObserver {
public:
    explicit Watcher(Journal& journal)
        : journal(journal)
    {
    }
    void onInterstitialWillBeShown(nxad::Interstitial*) override { note(journal, "will be shown"); }
    void onInterstitialWasShown(nxad::Interstitial*, bool completed) override { note(journal, "shown ", completed); }
    void onInterstitialWasPressed(nxad::Interstitial*) override { note(journal, "pressed"); }
    void onInterstitialError(nxad::Interstitial*) override { note(journal, "error"); }

private:
    Journal& journal;
};

struct AdapterFixture {
    AdapterFixture()
    {
        services->set<NX3::Bms::IInterstitialManager>(manager);
        system = std::make_unique<InterstitialSystem>(
            std::make_unique<nxad::BmsInterstitialProvider>(services, NX3::Bms::InterstitialLocation::AfterLoad));
        system->addObserver(&watcher);
    }

    // the manager's next answer is a creative of this banner
    ScriptedCreative& offer(const char* id)
    {
        auto banner = std::make_shared<NX3::Bms::BannerData>();
        banner->id = id;
        manager->next = std::make_shared<ScriptedCreative>(journal, banner);
        // A second owner: next is emptied by the request, and the returned reference must stay
        // valid while the test fires callbacks.
        creative = manager->next;
        return *creative;
    }

    void show()
    {
        // Joins outcome and completion in one entry, so a completed show reads "callback shown 1"
        // and a failed one "callback failed 0".
        system->show([this](const InterstitialSystem::ShowResult& r) {
            note(journal, r.status == InterstitialSystem::ShowResult::Shown ? "callback shown " : "callback failed ",
                r.completed);
        });
    }

    // First member, because manager and watcher keep references to it and must be built after it
    // and destroyed before it.
    Journal journal;
    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    std::shared_ptr<ScriptedManager> manager = std::make_shared<ScriptedManager>(journal);
    std::shared_ptr<ScriptedCreative> creative;
    std::unique_ptr<InterstitialSystem> system;
    Watcher watcher {journal};
};

struct AdapterCase {
    const char* name;
    std::function<void(AdapterFixture&)> script;
    Journal expected;
};

// Each expected journal is complete and in order. The show callback runs before the observer hears
// the end: "callback shown 1" precedes "shown 1", and "callback failed 0" precedes "error".
const AdapterCase kBmsInterstitialAdapterCases[] = {
    {"no creative: the request fails inside preload and the system stays not ready",
        [](AdapterFixture& f) {
            f.system->preload();
            note(f.journal, "ready ", f.system->isReady());
        },
        {"manager asked Location::AfterLoad", "ready 0"}},
    {"a creative: the system is ready before preload returns",
        [](AdapterFixture& f) {
            f.offer("b1");
            f.system->preload();
            note(f.journal, "ready ", f.system->isReady());
        },
        {"manager asked Location::AfterLoad", "ready 1"}},
    {"a press, then the close",
        [](AdapterFixture& f) {
            ScriptedCreative& creative = f.offer("b1");
            f.system->preload();
            f.show();
            creative.pressed();
            creative.closed();
        },
        {"manager asked Location::AfterLoad", "will be shown", "creative show b1", "pressed", "callback shown 1",
            "shown 1"}},
    {"the creative cannot be shown",
        [](AdapterFixture& f) {
            ScriptedCreative& creative = f.offer("b1");
            f.system->preload();
            f.show();
            creative.failed();
        },
        {"manager asked Location::AfterLoad", "will be shown", "creative show b1", "callback failed 0", "error"}},
};

TEST(BmsInterstitialAdapter, ReportsAsAnyInterstitial)
{
    for (const AdapterCase& c : kBmsInterstitialAdapterCases) {
        SCOPED_TRACE(c.name);
        // A new fixture per case, so no creative or journal entry is carried over.
        AdapterFixture fixture;
        c.script(fixture);
        EXPECT_EQ(fixture.journal, c.expected);
    }
}

// The adapter alone, as the system would drive it, for the states a system never reaches.
struct DirectCase {
    const char* name;
    bool invalidate;
    // The close falls between a first and a second show.
    bool closeFirst;
    Journal expected;
};

// A refused show still announces "will be shown" and then reports "error". No "creative show"
// entry stands between the two, which proves that the creative was not asked to appear.
const DirectCase kDirectCases[] = {
    {"show after invalidate", true, false, {"will be shown", "error"}},
    {"a second show after the close", false, true, {"will be shown", "creative show b1", "shown 1", "will be shown", "error"}},
};

TEST(BmsInterstitialAdapter, RefusesAnInvalidatedOrReleasedCreative)
{
    for (const DirectCase& c : kDirectCases) {
        SCOPED_TRACE(c.name);
        AdapterFixture f;
        f.offer("b1");
        struct Taker : nxad::Requester<nxad::Interstitial> {
            // Moving out of the reference is how a requester takes ownership; the pointer passed
            // in is empty afterwards.
            void onReceived(std::unique_ptr<nxad::Interstitial>& object) override { taken = std::move(object); }
            void onFailed() override { }
            std::unique_ptr<nxad::Interstitial> taken;
        } taker;
        nxad::BmsInterstitialProvider provider(f.services, NX3::Bms::InterstitialLocation::BetweenLevels);
        provider.request(&taker);
        ASSERT_TRUE(taker.taken);
        // Drops the manager's entry from the request, so the expected lists start with the show.
        f.journal.clear();
        // the description is the banner's record itself
        EXPECT_EQ(taker.taken->description, NX3::Any(f.creative->bannerData()));
        taker.taken->addObserver(&f.watcher);
        if (c.invalidate) {
            taker.taken->invalidate();
            EXPECT_FALSE(taker.taken->isValid());
        }
        taker.taken->show();
        if (c.closeFirst) {
            // The fixture's pointer reaches the same creative the adapter wraps. After this close
            // the interstitial refuses a further show.
            f.creative->closed();
            taker.taken->show();
        }
        EXPECT_EQ(f.journal, c.expected);
    }
}

TEST(BmsInterstitialAdapter, AsksTheManagerOnEveryRequest)
{
    AdapterFixture f;
    NamedRequester<nxad::Interstitial> first(f.journal, "first");
    NamedRequester<nxad::Interstitial> second(f.journal, "second");
    nxad::BmsInterstitialProvider provider(f.services, NX3::Bms::InterstitialLocation::BetweenLevels);
    // No creative was offered, so next is null and the request fails before it returns; the second
    // requester is therefore served at once instead of waiting behind the first.
    provider.request(&first);
    provider.request(&second);
    EXPECT_EQ(f.journal, (Journal {"manager asked Location::BetweenLevels", "first failed",
                             "manager asked Location::BetweenLevels", "second failed"}));
}

} // namespace
