/*
 * Checks which launcher callbacks run for a show, in what order and with which payload. The
 * fixture puts an InterstitialSystem on a hand-answered provider, the test scripts make the fake
 * interstitial report, and the callbacks write to a journal that is compared whole. A launch
 * outlives its launcher once its handle is detached, and it ends with the first shown or failed
 * report, after which onFinished runs.
 */
#include "nxad/InterstitialLauncher.h"

#include "FakeAds.h"

#include <gtest/gtest.h>

using nxad::Interstitial;
using nxad::InterstitialLauncher;
using nxad::InterstitialSystem;

namespace {

struct AdsContextStandIn {
    int type = 0;
    std::string location;
    bool operator==(const AdsContextStandIn&) const = default;
};

// Lets a payload be read in the journal: type 2 with location "pause" prints as "2:pause".
std::ostream& operator<<(std::ostream& out, const AdsContextStandIn& context)
{
    return out << context.type << ":" << context.location;
}

// The system owns the provider, and the raw pointer beside it is there to answer loads, so it is
// good for as long as the system lives.
struct LauncherFixture {
    LauncherFixture()
    {
        auto owned = std::make_unique<ManualProvider<Interstitial>>(journal);
        provider = owned.get();
        system = std::make_unique<InterstitialSystem>(std::move(owned));
    }

    FakeInterstitial* load()
    {
        // The preload has to come first, since a provider destroys a delivery that nobody waits
        // for.
        system->preload();
        auto interstitial = std::make_unique<FakeInterstitial>(journal, std::string("d"));
        FakeInterstitial* raw = interstitial.get();
        provider->deliver(std::move(interstitial));
        // Drops the "start" line of the load, so the cases list what happens from the show
        // onwards.
        journal.clear();
        return raw;
    }

    // a launcher with every callback noting itself
    std::unique_ptr<InterstitialLauncher> fullLauncher(const char* name)
    {
        auto launcher = std::make_unique<InterstitialLauncher>(system.get());
        // The callbacks keep the fixture and the name as plain pointers, so both must outlive the
        // launch; the cases pass string literals.
        launcher->setOnWillBeShown([this, name](const nxad::events::WillBeShown& e) { note(journal, name, " will ", e.payload); })
            .setOnPressed([this, name](const nxad::events::Pressed& e) { note(journal, name, " pressed ", e.payload); })
            .setOnShown([this, name](const nxad::events::Shown& e) { note(journal, name, " shown ", e.payload); })
            .setOnFailed([this, name](const nxad::events::Failed& e) { note(journal, name, " failed ", e.payload); })
            .setOnFinished([this, name](const NX3::Any& payload) { note(journal, name, " finished ", payload); })
            .setPayload<AdsContextStandIn>(2, "pause");
        return launcher;
    }

    // Declared first and so destroyed last: the provider holds a reference to it and may still
    // note an abort while the system is torn down.
    Journal journal;
    ManualProvider<Interstitial>* provider = nullptr;
    std::unique_ptr<InterstitialSystem> system;
};

struct LauncherCase {
    const char* name;
    std::function<void(LauncherFixture&)> script;
    Journal expected;
};

const LauncherCase kInterstitialLauncherCases[] = {
    {"nothing ready: failed and finished before show returns",
        [](LauncherFixture& f) {
            f.fullLauncher("L")->show().detach();
            note(f.journal, "returned");
        },
        {"L failed 2:pause", "L finished 2:pause", "returned"}},
    {"a normal show with a press, the launcher dropped at once",
        [](LauncherFixture& f) {
            FakeInterstitial* ad = f.load();
            f.fullLauncher("L")->show().detach();
            ad->reportWillBeShown();
            ad->reportPressed();
            ad->reportShown(true);
            // ended: a later show of the same system no longer reaches it
            f.system->show(nullptr);
        },
        {"interstitial show d", "L will 2:pause", "L pressed 2:pause", "L shown 2:pause", "L finished 2:pause"}},
    {"released before the end: nothing more of that launch runs",
        [](LauncherFixture& f) {
            FakeInterstitial* ad = f.load();
            // Holding the handle instead of detaching it lets the script cut the launch off
            // midway. After that not even onFinished runs, although the interstitial still reports
            // its end.
            NX3::Subscription handle = f.fullLauncher("L")->show();
            ad->reportWillBeShown();
            handle.unsubscribe();
            ad->reportShown(true);
        },
        {"interstitial show d", "L will 2:pause"}},
    {"onFinished alone runs once per launch whatever the outcome",
        [](LauncherFixture& f) {
            for (int launch = 0; launch < 2; ++launch) {
                // The first launch ends through the interstitial's report. The second finds
                // nothing ready and fails inside show(), so it has no interstitial to report, and
                // both give one "finished".
                FakeInterstitial* ad = launch == 0 ? f.load() : nullptr;
                InterstitialLauncher launcher(f.system.get());
                launcher.setOnFinished([&f](const NX3::Any&) { note(f.journal, "finished"); })
                    .setPayload(std::string("x"))
                    .show()
                    .detach();
                if (ad != nullptr) {
                    ad->reportShown(false);
                }
            }
        },
        {"interstitial show d", "finished", "finished"}},
    {"a launch that never ends stays subscribed and hears a later show",
        [](LauncherFixture& f) {
            f.load();
            f.fullLauncher("L")->show().detach();
            // The first show has not ended, so this one fails at once. The waiting launch takes
            // that failure for its own and is given the payload "other" instead of "2:pause".
            f.system->show(std::string("other"), nullptr);
        },
        {"interstitial show d", "L failed other", "L finished other"}},
};

TEST(InterstitialLauncher, CallbacksFollowTheShow)
{
    for (const LauncherCase& c : kInterstitialLauncherCases) {
        SCOPED_TRACE(c.name);
        LauncherFixture fixture;
        c.script(fixture);
        EXPECT_EQ(fixture.journal, c.expected);
    }
}

TEST(InterstitialLauncher, PayloadMovesIntoTheShow)
{
    LauncherFixture f;
    InterstitialLauncher launcher(f.system.get());
    launcher.setPayload(std::string("x"));
    NX3::Any seen;
    // Nothing is loaded, so both launches fail inside show() and the payload can be read right
    // after it. That seen goes from "x" to empty also proves that the callback, unlike the
    // payload, stays for the second launch.
    launcher.setOnFailed([&seen](const nxad::events::Failed& e) { seen = e.payload; });
    launcher.show().detach();
    EXPECT_EQ(seen, NX3::Any(std::string("x")));
    // the launcher kept nothing: a second launch carries an empty payload
    launcher.show().detach();
    EXPECT_TRUE(seen.empty());
}

} // namespace
