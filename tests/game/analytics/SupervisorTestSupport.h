/*
 * Builds the whole delayed analytics chain for a test: events posted on the bus reach the
 * supervisor, its reports wait in the delayed manager, and a flush passes them through the
 * analytics manager to recording consumers. Both consumers write to one shared list, so the order
 * across them can be checked. Time moves only when the test advances the manual clock. The
 * services and the analytics sources outlive a fixture, so they are cleared around each test.
 */
#pragma once

#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AnalyticsSources.h"
#include "game/analytics/AnalyticsSupervisor.h"
#include "game/analytics/DelayedAnalyticsManager.h"
#include "game/analytics/ProjectDelayedAnalyticsDelegate.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/IosPreferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/Timer.h"
#include "tests/core/ManualClock.h"
#include "tests/game/analytics/AnalyticsTestSupport.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <memory>
#include <string>
#include <vector>

/// A supervisor over the process's services (each test runs in its own process): the product's delegate on a manual clock,
/// the real analytics manager with a recording consumer "D" ("default") and "S"
/// ("Sponsorship"), and the preferences of a fresh test folder.
class SupervisorTest : public ShellPreferencesTest {
public:
    template <typename E>
    void post(const E& event)
    {
        NX3::getEventBus(services)->post(event);
    }

protected:
    // The supervisor comes last because it is built from the services, so the bus, storage and
    // both managers are registered before init runs.
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        mok2::analytics::analyticsSources() = {};
        NX3::registerEventBus(services);
        services->set<NX3::IKeyValueStorage>(std::make_shared<NX3::IosPreferences>());
        analytics = std::make_shared<NX3::AnalyticsManager>();
        analytics->addConsumer(std::make_shared<RecordingConsumer>("D", calls), NX3::defaultAnalyticsCategory);
        analytics->addConsumer(std::make_shared<RecordingConsumer>("S", calls), sponsorshipAnalyticsCategory);
        services->set<NX3::IAnalyticsManager>(analytics);
        auto delegate = std::make_unique<mok2::analytics::ProjectDelayedAnalyticsDelegate>(services, clock.steady());
        // The raw pointer is taken before the next line moves ownership into the manager;
        // afterwards the local unique_ptr is empty.
        this->delegate = delegate.get();
        delayed = std::make_shared<mok::delayedanalytics::Manager>(std::move(delegate), timers, clock.steady());
        services->set<mok::delayedanalytics::Manager>(delayed);
        supervisor = std::make_unique<AnalyticsSupervisor>(services);
        supervisor->init();
    }

    // Taken down in reverse: the supervisor goes while its services are still registered, then the
    // registry lets go of the manager, then the fixture's own reference.
    void TearDown() override
    {
        supervisor.reset();
        services->releaseAll();
        delayed.reset();
        mok2::analytics::analyticsSources() = {};
        ShellPreferencesTest::TearDown();
    }

    /// Everything queued so far, delivered; the calls recorded since the last look.
    std::vector<std::string> delivered()
    {
        // The flush sends what is still queued without waiting for the hold or the clock, so a
        // second call with nothing new returns an empty list.
        delayed->flush();
        std::vector<std::string> seen = *calls;
        calls->clear();
        return seen;
    }

    // Declared before the timers, whose initializer uses it; members are built in declaration
    // order.
    ManualClock clock;
    NX::Timer timers{clock.system()};
    std::shared_ptr<NX3::Services> services = NX3::Services::instance();
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<NX3::AnalyticsManager> analytics;
    // Not owned: it points into the delayed manager and is valid only as long as that lives.
    mok2::analytics::ProjectDelayedAnalyticsDelegate* delegate = nullptr;
    std::shared_ptr<mok::delayedanalytics::Manager> delayed;
    std::unique_ptr<AnalyticsSupervisor> supervisor;
};
