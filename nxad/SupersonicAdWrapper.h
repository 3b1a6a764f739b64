#pragma once

#include "nxad/SupersonicProtocols.h"

#include <memory>
#include <vector>

namespace nxad {

/// The request and display bookkeeping shared by the interstitial and video wrappers.
/// Main thread only: the wrappers move the network's callbacks here first.
class SupersonicAdWrapper {
public:
    enum State { Idle = 0, Requesting = 1, Displaying = 2 };

    explicit SupersonicAdWrapper(SupersonicAdWrapperDelegate* delegate);
    /// Everyone still waiting hears of a failure.
    ~SupersonicAdWrapper();
    SupersonicAdWrapper(const SupersonicAdWrapper&) = delete;
    SupersonicAdWrapper& operator=(const SupersonicAdWrapper&) = delete;

    /// Answers at once when an ad is ready; otherwise waits for a load, at most 13 seconds.
    void request(ZSupersonicRequestListener* listener);
    void display(ZSupersonicDisplayListener* listener);
    void removeRequestListener(ZSupersonicRequestListener* listener);
    void removeDisplayListener(ZSupersonicDisplayListener* listener);

    void startInternalRequest();
    void notifyAboutSuccessfulRequest();
    void notifyAboutFailedRequest();
    void notifyAboutShowed();
    void notifyAboutShowError(const AdError& error);
    void notifyAboutClosed();
    void notifyAboutClicked();

    State state() const { return m_state; }
    /// Idle with no listener; time-outs already scheduled find nothing to answer.
    void reset();

private:
    void refuseDisplay(ZSupersonicDisplayListener* listener, const char* message, const char* domain, int32_t code);
    void timeOut(ZSupersonicRequestListener* listener);
    /// False when the listener was not waiting.
    bool forgetRequestListener(ZSupersonicRequestListener* listener);

    State m_state = Idle;
    /// Told in the order they asked.
    std::vector<ZSupersonicRequestListener*> requestListeners;
    ZSupersonicDisplayListener* displayListener = nullptr;
    SupersonicAdWrapperDelegate* wrapperDelegate = nullptr;
    // time-outs still scheduled after this wrapper is gone find it expired
    std::shared_ptr<SupersonicAdWrapper*> self;
};

} // namespace nxad
