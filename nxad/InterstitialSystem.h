#pragma once

#include "nxad/Interstitial.h"
#include "nxad/Provider.h"
#include "nxkit/core/EventBus.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace nxad {

/// Keeps at most one loaded interstitial from its provider, shows it on request and turns
/// the show's reports into one immediate callback, observer calls and events on its own bus.
class InterstitialSystem : public NX3::Observable<InterstitialObserver>,
                           public Requester<Interstitial>,
                           public InterstitialObserver {
public:
    enum class State : int32_t {
        None = 0,
        Ready = 1,
        Showing = 2,
        Finished = 3,
    };

    struct ShowResult {
        enum Status : int32_t {
            Shown = 0,
            Failed = 1,
        };
        Status status = Failed;
        bool completed = false;
        NX3::Any description;
    };
    using ImmediateCallback = std::function<void(const ShowResult&)>;

    explicit InterstitialSystem(std::unique_ptr<Provider<Interstitial>> provider);
    ~InterstitialSystem() override;
    InterstitialSystem(const InterstitialSystem&) = delete;
    InterstitialSystem& operator=(const InterstitialSystem&) = delete;

    /// A valid interstitial is loaded and no show runs.
    bool isReady() const;
    /// Starts a load unless one is loaded, showing or already loading.
    void preload();
    /// Shows the loaded interstitial; with nothing valid loaded, fails before returning.
    void show(NX3::Any payload, ImmediateCallback callback);
    void show(ImmediateCallback callback);

    /// Drops the loaded or showing interstitial without a report, its callback and payload with it: for the
    /// application's end, while the services that interstitial uses are still there.
    void discard();

    State getState() const { return state; }
    NX3::EventBus& getEventBus() { return *eventBus; }

    void onReceived(std::unique_ptr<Interstitial>& interstitial) override;
    void onFailed() override;

    void onInterstitialWillBeShown(Interstitial* interstitial) override;
    void onInterstitialWasShown(Interstitial* interstitial, bool completed) override;
    void onInterstitialWasPressed(Interstitial* interstitial) override;
    void onInterstitialError(Interstitial* interstitial) override;

private:
    void finishShow(Interstitial* interstitial, ShowResult::Status status, bool completed);
    void dropCurrent();

    // destroyed bottom-up: bus, payload, callback, current, provider
    std::unique_ptr<Provider<Interstitial>> provider;
    std::unique_ptr<Interstitial> current;
    ImmediateCallback immediateCallback;
    NX3::Any payload;
    State state = State::None;
    std::unique_ptr<NX3::EventBus> eventBus;
};

} // namespace nxad
