/*
 * The fixture owns a single list of strings, and the application, its root view and the bus
 * handlers all append to it by reference. The order of the entries is therefore the order in which
 * things happened across all of them. SetUp clears the process-wide state, subscribes to the bus
 * and makes the application without calling init, which is left to the test. TearDown ends the
 * subscriptions before it terminates the application.
 */
#pragma once

// A test application that records, in one trace, the registrations, the
// frame and life-cycle events and what reaches its root view.

#include "nxkit/app/Application.h"
#include "nxkit/app/ApplicationEvents.h"
#include "nxkit/app/DesktopInputManager.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/text/ApplicationRebindingStarted.h"
#include "nxkit/ui/View.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using Trace = std::vector<std::string>;

// A touch with id 1 at 10, 20 under the name "down" gives "down 1 (10, 20)".
inline std::string touchText(const char* name, const NX::Touch& t)
{
    std::ostringstream out;
    out << name << " " << t.id << " (" << t.x << ", " << t.y << ")";
    return out.str();
}

// Holds the trace by reference, so the trace must outlive the view. The overrides that call View
// add their entry first, so it stands before whatever the base call adds.
class TraceView : public View {
public:
    explicit TraceView(Trace& trace) : trace(trace) { }
    void activate() override
    {
        trace.push_back("activate");
        View::activate();
    }
    // std::to_string writes six decimals: a delta of 0.5 is recorded as "root update 0.500000".
    void update(float delta) override
    {
        trace.push_back("root update " + std::to_string(delta));
        View::update(delta);
    }
    void draw() override
    {
        trace.push_back("root draw");
        View::draw();
    }
    // The touch handlers answer true without calling View's own, so View's touch handling does not
    // run for this root.
    bool onTouchDown(const NX::Touch& t) override { return record("down", t); }
    bool onTouchMove(const NX::Touch& t) override { return record("move", t); }
    bool onTouchUp(const NX::Touch& t) override { return record("up", t); }
    bool onKeyDown(int32_t key) override
    {
        trace.push_back("key " + std::to_string(key));
        return true;
    }

private:
    bool record(const char* name, const NX::Touch& t)
    {
        trace.push_back(touchText(name, t));
        return true;
    }
    Trace& trace;
};

class TraceApplication : public NX::Application {
public:
    explicit TraceApplication(Trace& trace) : trace(trace) { }

    // The base call is needed here, since the real framework services are still registered; the
    // product step below only leaves its entry.
    void registerFrameworkServices(const std::shared_ptr<NX3::Services>& services) override
    {
        trace.push_back("register framework");
        NX::Application::registerFrameworkServices(services);
    }
    void registerProductServices(const std::shared_ptr<NX3::Services>&) override
    {
        trace.push_back("register product");
    }
    // The view gets the application's own trace reference, so both write into the same list.
    View* createRootController() override
    {
        auto* view = new TraceView(trace);
        view->init();
        return view;
    }
    bool shouldSkipFrame(float) override { return skipFrames; }

    // A test sets this to have shouldSkipFrame answer true from then on, whatever the frame's
    // delta.
    bool skipFrames = false;

private:
    Trace& trace;
};

/// Makes the application and subscribes the trace to the frame and life-cycle events.
class ApplicationFixture : public testing::Test {
protected:
    // The order matters: releasing the services after followTrace would drop the bus just
    // subscribed to, and an application made before it could send events that go unrecorded.
    void SetUp() override
    {
        resetProcessState();
        followTrace();
        app = new TraceApplication(trace);
    }

    // These objects belong to the process, not to a test, so what one test leaves in them would
    // reach the next.
    static void resetProcessState()
    {
        NX3::Services::instance()->releaseAll();
        NX::SessionHelper::setInstance(nullptr);
        NX::DesktopInputManager::instance().cancelAllTouches();
    }

    /// Subscribes the trace on the bus registered now.
    void followTrace()
    {
        // A test that replaces the bus must call followTrace again. A second call on the same bus
        // records each event twice.
        const auto bus = NX3::getEventBus();
        follow<NX3::Events::ApplicationDidFinishLaunching>(bus, "DidFinishLaunching");
        follow<NX3::Events::ApplicationWillRunFrame>(bus, "WillRunFrame");
        follow<NX3::Events::ApplicationDidRunFrame>(bus, "DidRunFrame");
        follow<NX3::Events::ApplicationWillSuspend>(bus, "WillSuspend");
        follow<NX3::Events::ApplicationDidResume>(bus, "DidResume");
        follow<NX3::Events::ApplicationRebindingStarted>(bus, "RebindingStarted");
        follow<NX3::Events::ApplicationRebindingFinished>(bus, "RebindingFinished");
        subscriptions.push_back(bus->subscribeVoid<Events::ApplicationUpdate>(
            [this](const Events::ApplicationUpdate& e) { trace.push_back("Update " + std::to_string(e.dt)); }));
        subscriptions.push_back(bus->subscribeVoid<Events::ApplicationPhysicalSizeChanged>(
            [this](const Events::ApplicationPhysicalSizeChanged& e) {
                // The casts cut off fractions, so a size of 640 by 960 reads "Resize 640x960".
                trace.push_back("Resize " + std::to_string(int(e.width)) + "x" + std::to_string(int(e.height)));
            }));
        subscriptions.push_back(bus->subscribeVoid<Events::SessionStart>([this](const Events::SessionStart& e) {
            trace.push_back("SessionStart " + std::to_string(e.sessionNumber));
        }));
        subscriptions.push_back(bus->subscribeVoid<Events::SessionFinish>([this](const Events::SessionFinish& e) {
            trace.push_back("SessionFinish " + std::to_string(e.sessionNumber));
        }));
    }

    void TearDown() override
    {
        // Goes first so that events sent while the application terminates no longer reach the
        // handlers, which hold a pointer to this fixture. A test that deletes the application
        // itself must set app to null. The pool is drained last, after the application has gone.
        subscriptions.clear();
        NX::SessionHelper::setInstance(nullptr);
        if (app)
            app->terminate();
        delete app;
        ZAutoreleasePool::drain();
    }

    // The handler keeps the name as a bare pointer, so it must outlive the subscription, as a
    // string literal does.
    template <typename E>
    void follow(const std::shared_ptr<NX3::EventBus>& bus, const char* name)
    {
        subscriptions.push_back(bus->subscribeVoid<E>([this, name](const E&) { trace.push_back(name); }));
    }

    /// The trace from the first entry equal to `from`.
    Trace traceFrom(const std::string& from) const
    {
        // If no entry matches, the result is an empty trace.
        auto it = std::find(trace.begin(), trace.end(), from);
        return Trace(it, trace.end());
    }

    // Declared before the subscriptions and so destroyed after them.
    Trace trace;
    TraceApplication* app = nullptr;
    std::vector<NX3::Subscription> subscriptions;
};
