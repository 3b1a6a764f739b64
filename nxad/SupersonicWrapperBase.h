#pragma once

#include "nxad/SupersonicAdWrapper.h"

namespace nxad {

/// What the interstitial and video wrappers share: the custom events' interface, served
/// by their bookkeeping.
class SupersonicWrapperBase : public SupersonicAdWrapperDelegate, public SupersonicAdInterface {
public:
    void request(ZSupersonicRequestListener* listener) override { supersonicWrapper.request(listener); }
    void display(ZSupersonicDisplayListener* listener) override { supersonicWrapper.display(listener); }
    void removeRequestListener(ZSupersonicRequestListener* listener) override
    {
        supersonicWrapper.removeRequestListener(listener);
    }
    void removeDisplayListener(ZSupersonicDisplayListener* listener) override
    {
        supersonicWrapper.removeDisplayListener(listener);
    }
    /// The bookkeeping back to a wrapper that never requested; the process-wide wrappers outlive their users.
    virtual void reset() { supersonicWrapper.reset(); }
    using SupersonicAdWrapperDelegate::request;
    using SupersonicAdWrapperDelegate::display;

protected:
    SupersonicWrapperBase()
        : supersonicWrapper(this)
    {
    }

    SupersonicAdWrapper supersonicWrapper;
};

} // namespace nxad
