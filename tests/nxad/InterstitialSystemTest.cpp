/*
 * Checks how InterstitialSystem turns an interstitial's reports into three outputs: the callback
 * given to show(), its observers and the events on its bus. At the end of a show they come in just
 * that order, and the payload given to show() travels with the events until then. The table
 * scripts drive preload, show and discard through the fixture, and both the whole journal and the
 * final state are compared. The separate tests cover what the journal does not hold, such as log
 * messages and readiness, and the teardown during a load.
 */
#include "nxad/InterstitialEvents.h"
#include "nxad/InterstitialSystem.h"

#include "FakeAds.h"
#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

using nxad::Interstitial;
using nxad::InterstitialSystem;

namespace {

// Notes every report the system passes on: its own observer calls and its bus events.
class SystemWatcher : public nxad::InterstitialObserver {
public:
    SystemWatcher(Journal& journal, InterstitialSystem& system)
        : journal(journal)
    {
        // Registered both as an observer and on the bus, so the journal shows how the two kinds of
        // report interleave.
        system.addObserver(this);
        NX3::EventBus& bus = system.getEventBus();
        subscriptions.push_back(bus.subscribeVoid<nxad::events::WillBeShown>([this](const auto& e) {
            // The constructor's parameter has the same name as the member and hides it here; the
            // lambda captures this alone, so the member must be named through it.
            note(this->journal, "event WillBeShown ", e.payload, "/", e.description);
        }));
        subscriptions.push_back(bus.subscribeVoid<nxad::events::Pressed>([this](const auto& e) {
            note(this->journal, "event Pressed ", e.payload, "/", e.description);
        }));
        subscriptions.push_back(bus.subscribeVoid<nxad::events::Shown>([this](const auto& e) {
            // Reads as payload, slash, description, completed: "event Shown p/d1 1". An empty
            // payload leaves nothing before the slash, as in "event Shown /d1 1".
            note(this->journal, "event Shown ", e.payload, "/", e.description, " ", e.completed);
        }));
        subscriptions.push_back(bus.subscribeVoid<nxad::events::Failed>([this](const auto& e) {
            note(this->journal, "event Failed ", e.payload, "/", e.description);
        }));
    }
    void onInterstitialWillBeShown(Interstitial*) override { note(journal, "observer will be shown"); }
    void onInterstitialWasShown(Interstitial*, bool completed) override { note(journal, "observer shown ", completed); }
    void onInterstitialWasPressed(Interstitial*) override { note(journal, "observer pressed"); }
    void onInterstitialError(Interstitial* interstitial) override
    {
        // Tells a show that had no interstitial at all from one whose interstitial was invalid,
        // busy or broke off.
        note(journal, "observer error ", interstitial == nullptr ? "null" : "interstitial");
    }

private:
    Journal& journal;
    std::vector<NX3::Subscription> subscriptions;
};

struct SystemFixture {
    SystemFixture()
    {
        auto owned = std::make_unique<ManualProvider<Interstitial>>(journal);
        provider = owned.get();
        system = std::make_unique<InterstitialSystem>(std::move(owned));
        // Made last because it subscribes to the system's bus. Being declared after the system, it
        // is also destroyed before it.
        watcher = std::make_unique<SystemWatcher>(journal, *system);
    }

    // loads an interstitial described by `description` and leaves it ready
    FakeInterstitial* load(const char* description)
    {
        // Leaves "start" in the journal, so a case that loads expects that line for each load.
        // Without the preload nobody would be waiting for the delivery.
        system->preload();
        auto interstitial = std::make_unique<FakeInterstitial>(journal, std::string(description));
        FakeInterstitial* raw = interstitial.get();
        provider->deliver(std::move(interstitial));
        return raw;
    }

    InterstitialSystem::ImmediateCallback callback(const char* name)
    {
        return [this, name](const InterstitialSystem::ShowResult& r) {
            // Writes name, outcome, completed and description, as in "callback Shown 1 d1". With
            // no interstitial the description prints as nothing and the line ends in a space.
            note(journal, name, r.status == InterstitialSystem::ShowResult::Shown ? " Shown " : " Failed ",
                r.completed, " ", r.description);
        };
    }

    // Outlives the members below it, which hold references to it and may still write to it while
    // they are destroyed.
    Journal journal;
    ManualProvider<Interstitial>* provider = nullptr;
    std::unique_ptr<InterstitialSystem> system;
    std::unique_ptr<SystemWatcher> watcher;
    RecordingLogObserver log;
};

using State = InterstitialSystem::State;

// A script with the journal it must leave and the state the system must be in afterwards.
struct SystemCase {
    const char* name;
    std::function<void(SystemFixture&)> script;
    Journal expected;
    State state;
};

const SystemCase kInterstitialSystemCases[] = {
    {"show on a fresh system fails at once",
        [](SystemFixture& f) {
            // With nothing loaded the three outputs all come before show() returns, and the state
            // is Finished although nothing was on screen.
            f.system->show(std::string("p"), f.callback("callback"));
            note(f.journal, "returned");
        },
        {"callback Failed 0 ", "observer error null", "event Failed p/", "returned"}, State::Finished},
    {"show of an interstitial that became invalid fails with its description",
        [](SystemFixture& f) {
            // Goes bad after the delivery, so the system has to ask again at the show. The journal
            // has no "interstitial show d1" line: an invalid interstitial is not shown.
            f.load("d1")->valid = false;
            f.system->show(std::string("p"), f.callback("callback"));
        },
        {"start", "callback Failed 0 d1", "observer error interstitial", "event Failed p/d1"}, State::Finished},
    {"a normal show reports in order and keeps the payload during a press",
        [](SystemFixture& f) {
            FakeInterstitial* ad = f.load("d1");
            f.system->show(std::string("p"), f.callback("callback"));
            // The callback stays silent for this report and for the press; it waits for the end of
            // the show and then runs ahead of the observers.
            ad->reportWillBeShown();
            ad->reportPressed();
            ad->reportShown(true);
        },
        {"start", "interstitial show d1", "observer will be shown", "event WillBeShown p/d1", "observer pressed",
            "event Pressed p/d1", "callback Shown 1 d1", "observer shown 1", "event Shown p/d1 1"},
        State::Finished},
    {"a video watched in part reports not completed",
        [](SystemFixture& f) {
            FakeInterstitial* ad = f.load("video");
            f.system->show(f.callback("callback"));
            // The end counts without an earlier report that the video will be shown, and completed
            // is passed on unchanged to all three outputs.
            ad->reportShown(false);
        },
        {"start", "interstitial show video", "callback Shown 0 video", "observer shown 0", "event Shown /video 0"},
        State::Finished},
    {"a second show overwrites the first and fails at once",
        [](SystemFixture& f) {
            FakeInterstitial* ad = f.load("d1");
            f.system->show(std::string("first"), f.callback("first"));
            // The first callback is replaced and never runs. The failure uses up the second
            // callback and its payload, so the late end of the first show reaches the observers
            // and the bus with an empty payload: "event Shown /d1 1".
            f.system->show(std::string("second"), f.callback("second"));
            // the first show's end comes later, with its payload already gone
            ad->reportShown(true);
        },
        {"start", "interstitial show d1", "second Failed 0 d1", "observer error interstitial",
            "event Failed second/d1", "observer shown 1", "event Shown /d1 1"},
        State::Finished},
    {"an error during the show ends it",
        [](SystemFixture& f) {
            FakeInterstitial* ad = f.load("d1");
            f.system->show(std::string("p"), f.callback("callback"));
            ad->reportError();
        },
        {"start", "interstitial show d1", "callback Failed 0 d1", "observer error interstitial", "event Failed p/d1"},
        State::Finished},
    {"a failed load posts nothing and changes nothing",
        [](SystemFixture& f) {
            f.system->preload();
            // Errors belong to shows: a load that fails reaches neither the observers nor the bus,
            // and the state stays None.
            f.provider->fail();
        },
        {"start"}, State::None},
    {"preload twice while loading requests once",
        [](SystemFixture& f) {
            f.system->preload();
            f.system->preload();
        },
        {"start"}, State::None},
    {"preload while showing does nothing",
        [](SystemFixture& f) {
            f.load("d1");
            f.system->show(f.callback("callback"));
            // The interstitial on screen has not ended, so no second "start" appears and the state
            // stays Showing.
            f.system->preload();
        },
        {"start", "interstitial show d1"}, State::Showing},
    {"preload after a show loads a new one",
        [](SystemFixture& f) {
            FakeInterstitial* ad = f.load("d1");
            // A show may go without a callback; its end is still reported to the observers and the
            // bus.
            f.system->show(nullptr);
            ad->reportShown(true);
            // Takes the state from Finished back to None, where it stays until the new load is
            // delivered.
            f.system->preload();
        },
        {"start", "interstitial show d1", "observer shown 1", "event Shown /d1 1", "start"}, State::None},
    {"a discarded show reports nothing and the next show runs",
        [](SystemFixture& f) {
            f.load("d1");
            f.system->show(std::string("p"), f.callback("callback"));
            // Forgets the running show together with its callback and payload, so no line for "p"
            // appears, and the system is free to load and show d2.
            f.system->discard();
            note(f.journal, "ready ", f.system->isReady());
            f.load("d2");
            f.system->show(f.callback("next"));
        },
        {"start", "interstitial show d1", "ready 0", "start", "interstitial show d2"}, State::Showing},
    {"a discarded loaded interstitial is not ready and a preload starts again",
        [](SystemFixture& f) {
            f.load("d1");
            f.system->discard();
            note(f.journal, "ready ", f.system->isReady());
            f.system->preload();
        },
        {"start", "ready 0", "start"}, State::None},
};

TEST(InterstitialSystem, TurnsReportsIntoCallbackObserversAndEvents)
{
    for (const SystemCase& c : kInterstitialSystemCases) {
        SCOPED_TRACE(c.name);
        SystemFixture fixture;
        c.script(fixture);
        EXPECT_EQ(fixture.journal, c.expected);
        EXPECT_EQ(fixture.system->getState(), c.state);
    }
}

// The journal shows that the first callback is lost; the log has to name both losses, the callback
// and the payload.
TEST(InterstitialSystem, SecondShowLogsBothOverwrites)
{
    SystemFixture f;
    f.load("d1");
    f.system->show(std::string("first"), f.callback("first"));
    f.system->show(std::string("second"), f.callback("second"));
    EXPECT_TRUE(f.log.contains("Previous immediate callback is not empty - will overwrite it."));
    EXPECT_TRUE(f.log.contains("Previous payload is not empty - will overwrite it."));
}

// Follows one interstitial through its life: not ready before the delivery, ready after it, not
// ready during the show or after its end, and ready again with d2.
TEST(InterstitialSystem, ReadyOnlyBetweenDeliveryAndShow)
{
    SystemFixture f;
    EXPECT_FALSE(f.system->isReady());
    FakeInterstitial* ad = f.load("d1");
    EXPECT_TRUE(f.system->isReady());
    f.system->show(nullptr);
    EXPECT_FALSE(f.system->isReady());
    ad->reportShown(true);
    EXPECT_FALSE(f.system->isReady());
    f.load("d2");
    EXPECT_TRUE(f.system->isReady());
}

TEST(InterstitialSystem, DestructionAbortsItsRunningLoad)
{
    SystemFixture f;
    f.system->preload();
    // The watcher goes before the system it observes, as in the fixture's own teardown. The
    // journal outlives both and catches the "abort" noted while the system dies.
    f.watcher.reset();
    f.system.reset();
    EXPECT_EQ(f.journal, (Journal {"start", "abort"}));
}

} // namespace
