/*
 * Runs short scripts of subscribe, unsubscribe and post against an event bus and compares
 * everything that was logged, in order, with an expected list. A handler logs its name when
 * called, and a sentinel it owns logs "~name" when it is destroyed, so one log shows call order
 * and handler lifetime together. Handlers and sentinels find that log through the global
 * activeScene, so scenes must not overlap. The later tests cover separate event types, empty
 * handlers, a bus dropped by its own handler, subscriptions tied to an owner, and lookup through
 * the service locator.
 */
#include "nxkit/core/EventBus.h"

#include "nxkit/core/HasSubscriptions.h"
#include "nxkit/core/Services.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct Ping { };

// Declared ahead because the pointer below needs the name, while the full type needs Sentinel.
struct BusScene;
// Handlers reach their scene through this, never through captured state, so that what they
// log after ending their own subscription is trustworthy.
BusScene* activeScene = nullptr;

using Log = std::vector<std::string>;

/// Logs "~name" when the handler that owns it is destroyed.
struct Sentinel {
    // Both bodies stand below BusScene because the destructor uses its calls member, which needs
    // the complete type.
    explicit Sentinel(std::string name);
    ~Sentinel();
    std::string name;
};

/// A bus, named handlers that log their calls, and their handles.
struct BusScene {
    using Action = void (*)(BusScene&);

    // The last scene constructed receives the log, so a second live scene would take over the
    // entries of the first.
    BusScene() { activeScene = this; }
    // Members are destroyed after this body runs, so handlers that die together with the scene
    // find a null pointer and log nothing. Only destructions inside the script reach the expected
    // log.
    ~BusScene() { activeScene = nullptr; }

    /// Subscribes handler `name`; it logs "name", then runs `action` and logs "name done".
    /// A handler that reports the event handled comes from subscribeBool, the others from
    /// subscribeVoid.
    void add(const std::string& name, Action action = nullptr, bool handled = false)
    {
        // Shared so that copies of the closure own one sentinel between them. "~name" then appears
        // once, when the last copy goes, however often the handler is copied or moved on its way
        // into the bus.
        auto sentinel = std::make_shared<Sentinel>(name);
        auto body = [name, action, sentinel] {
            activeScene->calls.push_back(name);
            if (action) {
                action(*activeScene);
                // Reads the captured name after the action, so the closure has to survive ending
                // its own subscription. "B done" ahead of "~B" in the log is the proof that it
                // did.
                activeScene->calls.push_back(name + " done");
            }
        };
        if (handled) {
            // Adding a name that is already in the map ends the earlier subscription, because
            // assigning to a handle ends the one it held.
            handles[name] = bus->subscribeBool<Ping>([body](const Ping&) {
                body();
                return true;
            });
        } else {
            handles[name] = bus->subscribeVoid<Ping>([body](const Ping&) { body(); });
        }
    }
    // The entry stays in the map with an empty handle, so count(name) is still 1 afterwards. A
    // script that needs to know whether the subscription is alive must test empty().
    void end(const std::string& name) { handles[name].unsubscribe(); }
    // The result is logged after the post returns, so it closes that post's entries. A nested post
    // therefore puts its result in the middle of the outer one's entries.
    void post() { calls.push_back(bus->post(Ping {}) ? "=true" : "=false"); }

    Log calls;
    // Declared after calls and before handles: on destruction the handles go first, then the bus,
    // then the log.
    std::shared_ptr<NX3::EventBus> bus = std::make_shared<NX3::EventBus>();
    std::map<std::string, NX3::Subscription> handles;
};

Sentinel::Sentinel(std::string name)
    : name(std::move(name))
{
}

Sentinel::~Sentinel()
{
    // Null once the scene's destructor has started, and the log must not be touched from then on.
    if (activeScene)
        activeScene->calls.push_back("~" + name);
}

struct BusCase {
    const char* name;
    // A plain function pointer, so scripts and actions capture nothing and reach all state through
    // the scene they are given.
    void (*run)(BusScene&);
    Log expected;
};

const BusCase kBusCases[] = {
    { "post without subscribers", [](BusScene& s) { s.post(); }, { "=false" } },
    { "void handlers never report handled",
        [](BusScene& s) {
            s.add("A");
            s.add("B");
            s.post();
        },
        { "B", "A", "=false" } },
    { "one handled handler makes the post true and the rest still run",
        [](BusScene& s) {
            s.add("A");
            // Returning true does not stop the dispatch: B sits in the middle of the order, and A,
            // which is older, is still called after it.
            s.add("B", nullptr, true);
            s.add("C");
            s.post();
        },
        { "C", "B", "A", "=true" } },
    { "newest subscriber first",
        [](BusScene& s) {
            s.add("A");
            s.add("B");
            s.add("C");
            s.post();
            s.post();
        },
        { "C", "B", "A", "=false", "C", "B", "A", "=false" } },
    { "handler ending its own subscription finishes its call, then is gone",
        [](BusScene& s) {
            s.add("A");
            // B is destroyed as soon as its own call returns, not at the end of the post: "~B"
            // comes after "B done" but before "A".
            s.add("B", [](BusScene& s) { s.end("B"); });
            s.add("C");
            s.post();
            s.post();
        },
        { "C", "B", "B done", "~B", "A", "=false", "C", "A", "=false" } },
    { "ending a handler not yet called in this post skips it",
        [](BusScene& s) {
            s.add("A");
            s.add("B");
            // C is newest and runs first. A is not running, so it is destroyed at once, before "C
            // done". In the second post C ends the already empty handle again, which changes
            // nothing.
            s.add("C", [](BusScene& s) { s.end("A"); });
            s.post();
            s.post();
        },
        { "C", "~A", "C done", "B", "=false", "C", "C done", "B", "=false" } },
    { "handler added during a post is first called by the next post",
        [](BusScene& s) {
            s.add("A");
            s.add("B", [](BusScene& s) {
                // Without this guard the second post would subscribe D again. D is the newest by
                // then, so that post starts with it.
                if (!s.handles.count("D"))
                    s.add("D");
            });
            s.add("C");
            s.post();
            s.post();
        },
        { "C", "B", "B done", "A", "=false", "D", "C", "B", "B done", "A", "=false" } },
    { "nested post calls handlers added since the outer post began",
        [](BusScene& s) {
            s.add("A");
            s.add("B", [](BusScene& s) {
                // Stops the recursion: the nested post calls B again, which now finds D and
                // returns. The nested post logs D, B, "B done", A and "=false"; the outer one then
                // goes on with "B done" and A and never calls D.
                if (!s.handles.count("D")) {
                    s.add("D");
                    s.post();
                }
            });
            s.post();
        },
        { "B", "D", "B", "B done", "A", "=false", "B done", "A", "=false" } },
    { "ending a handler inside a nested post keeps it out of the outer post",
        [](BusScene& s) {
            s.add("A");
            s.add("B", [](BusScene& s) {
                // The entry for A outlives its subscription, so emptiness is tested as well. The
                // outer B ends A and posts, the nested B does nothing more, and the outer post
                // then finishes without calling A.
                if (s.handles.count("A") && !s.handles["A"].empty()) {
                    s.end("A");
                    s.post();
                }
            });
            s.post();
            s.post();
        },
        { "B", "~A", "B", "B done", "=false", "B done", "=false", "B", "B done", "=false" } },
    { "every handler ending during a post leaves a working bus",
        [](BusScene& s) {
            s.add("A");
            s.add("B", [](BusScene& s) {
                // A is idle and goes at once, while B is running and goes only after its call
                // returns, hence "~A", "B done", "~B". The next post finds nobody, and C can still
                // subscribe.
                s.end("A");
                s.end("B");
            });
            s.post();
            s.post();
            s.add("C");
            s.post();
        },
        { "B", "~A", "B done", "~B", "=false", "=false", "C", "=false" } },
    { "ending the last subscription outside a post, then subscribing again",
        [](BusScene& s) {
            s.add("A");
            s.end("A");
            s.post();
            s.add("B");
            s.post();
        },
        { "~A", "=false", "B", "=false" } },
    { "ending a handle twice ends it once",
        [](BusScene& s) {
            s.add("A");
            s.add("B");
            s.end("A");
            s.end("A");
            s.post();
        },
        { "~A", "B", "=false" } },
    { "handles outlive the bus",
        [](BusScene& s) {
            s.add("A");
            s.add("B");
            // Both handlers are destroyed here, newest first. Had they waited for the handles,
            // end("A") would have logged "~A" first. The two calls that follow work on handles
            // without a bus and log nothing.
            s.bus.reset();
            s.end("A");
            s.handles.clear();
        },
        { "~B", "~A" } },
    { "move assignment ends the target's subscription",
        [](BusScene& s) {
            s.add("A");
            s.add("B");
            // The handle named A now controls handler B, and the handle named B is empty. So
            // end("B") changes nothing and B is still called, until end("A") finally destroys it.
            s.handles["A"] = std::move(s.handles["B"]);
            s.post();
            s.end("B");
            s.post();
            s.end("A");
            s.post();
        },
        { "~A", "B", "=false", "B", "=false", "~B", "=false" } },
    { "detached handler lives as long as the bus",
        [](BusScene& s) {
            s.add("A");
            // Clearing the map would otherwise end the subscription. After detaching, the handler
            // still gets the post and is destroyed only when the bus goes.
            s.handles["A"].detach();
            s.handles.clear();
            s.post();
            s.bus.reset();
        },
        { "A", "=false", "~A" } },
};

TEST(EventBus, DispatchesInTheOrderAndUnderTheRulesOfTheBus)
{
    for (const BusCase& c : kBusCases) {
        SCOPED_TRACE(c.name);
        // A new scene per row, so no subscription or log entry carries over to the next one.
        BusScene scene;
        c.run(scene);
        EXPECT_EQ(c.expected, scene.calls);
    }
}

TEST(EventBus, EventTypesHaveSeparateSubscribers)
{
    struct Other {
        int value = 0;
    };
    NX3::EventBus bus;
    std::vector<int> seen;
    // This handler always reports handled, so the false result for Other below shows that it was
    // not consulted.
    NX3::Subscription ping = bus.subscribeBool<Ping>([&](const Ping&) { return true; });
    NX3::Subscription other = bus.subscribeVoid<Other>([&](const Other& e) { seen.push_back(e.value); });

    EXPECT_TRUE(bus.post(Ping {}));
    EXPECT_FALSE(bus.post(Other { 7 }));
    EXPECT_EQ((std::vector<int> { 7 }), seen);
    other.unsubscribe();
    EXPECT_FALSE(bus.post(Other { 8 }));
    EXPECT_TRUE(bus.post(Ping {}));
}

TEST(EventBus, EmptyHandlerSubscribesNothing)
{
    NX3::EventBus bus;
    // A null handler yields an empty handle and nothing is stored, so the post below has nothing
    // to call.
    NX3::Subscription a = bus.subscribeVoid<Ping>(nullptr);
    NX3::Subscription b = bus.subscribeBool<Ping>(nullptr);
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(b.empty());
    EXPECT_FALSE(bus.post(Ping {}));
}

TEST(EventBus, HandlerDroppingTheBusFinishesThePost)
{
    auto bus = std::make_shared<NX3::EventBus>();
    int calls = 0;
    // Detached because the returned handle is a temporary, which would end the subscription at the
    // end of the statement.
    bus->subscribeVoid<Ping>([&](const Ping&) { ++calls; }).detach();
    bus->subscribeVoid<Ping>([&](const Ping&) {
           ++calls;
           // The newer handler runs first and drops the only owning pointer while the post is
           // still under way. A count of 2 shows that the older handler was called after that.
           bus.reset();
       })
        .detach();
    // A raw pointer adds no owner. Posting through a second shared pointer would keep the bus
    // alive and the test would prove nothing.
    NX3::EventBus* raw = bus.get();
    raw->post(Ping {});
    EXPECT_EQ(2, calls);
}

struct Owner : NX3::HasSubscriptions<Owner> {
    explicit Owner(NX3::EventBus& bus)
    {
        for (const char* name : { "first", "second", "third" }) {
            // The handler holds the last reference once this iteration ends, so "~name" marks the
            // moment its subscription ends.
            auto sentinel = std::make_shared<Sentinel>(name);
            addSubscription(bus.subscribeVoid<Ping>([sentinel](const Ping&) {}));
        }
    }
};

TEST(HasSubscriptions, EndsSubscriptionsWithTheOwnerLastAddedFirst)
{
    BusScene scene;
    {
        // The inner block ends the owner while the scene is still active, so the sentinels can log
        // between the two posts.
        Owner owner(*scene.bus);
        scene.post();
    }
    scene.post();
    EXPECT_EQ((Log { "=false", "~third", "~second", "~first", "=false" }), scene.calls);
}

TEST(EventBusRegistration, GetCreatesOnceAndRegisterReplaces)
{
    auto services = std::make_shared<NX3::Services>();
    // A plain lookup does not create a bus; getEventBus below creates one and leaves it
    // registered.
    EXPECT_EQ(nullptr, services->get<NX3::EventBus>());

    const auto bus = NX3::getEventBus(services);
    ASSERT_NE(nullptr, bus);
    EXPECT_EQ(bus, services->get<NX3::EventBus>());
    EXPECT_EQ(bus, NX3::getEventBus(services));

    NX3::registerEventBus(services);
    // The local pointer keeps the old bus alive, so the new one cannot reuse its address and make
    // this comparison meaningless.
    EXPECT_NE(bus, services->get<NX3::EventBus>());
    EXPECT_EQ(services->get<NX3::EventBus>(), NX3::getEventBus(services));

    // Without a locator argument, repeated calls share one bus.
    EXPECT_EQ(NX3::getEventBus(), NX3::getEventBus());
    EXPECT_NE(nullptr, NX3::getEventBus());
}

} // namespace
