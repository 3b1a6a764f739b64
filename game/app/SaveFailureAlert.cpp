/*
 * Carries a write failure from the saving thread to the end of a frame. The store's handler
 * records the reason under a mutex, and showAfterFrame looks for it each frame until it has shown
 * one popup.
 */
#include "game/app/SaveFailureAlert.h"

#include "game/shell/MenuStrings.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZString.h"

namespace {

// "%1" is the store's reason
constexpr int32_t kCannotSaveText = 607;

} // namespace

SaveFailureAlert::SaveFailureAlert(NX3::PropertyStore& store, NX3::EventBus& bus, std::function<bool()> screenIsUp)
    : screenIsUp(std::move(screenIsUp))
{
    // The handler captures this weak pointer and not the alert itself; lock() then keeps the
    // record alive for the length of the write.
    std::weak_ptr<Failure> weakFailure = failure;
    store.setWriteFailedHandler([weakFailure](const std::string& reason) {
        const std::shared_ptr<Failure> held = weakFailure.lock();
        if (!held)
            return;
        std::lock_guard<std::mutex> lock(held->mutex);
        if (held->reason.empty())
            held->reason = reason;
    });
    frameEnd = bus.subscribeVoid<NX3::Events::ApplicationDidRunFrame>(
        [this](const NX3::Events::ApplicationDidRunFrame&) { showAfterFrame(); });
}

void SaveFailureAlert::showAfterFrame()
{
    if (shown || !screenIsUp())
        return;
    // The reason is copied out and the lock released before the popup is made, so a save failing
    // meanwhile on this thread can take the mutex without deadlock.
    std::string reason;
    {
        std::lock_guard<std::mutex> lock(failure->mutex);
        reason = failure->reason;
    }
    if (reason.empty())
        return;
    shown = true;
    PopupFactory::createMessagePopupRT(ZString::format(menuString(kCannotSaveText), reason), true, false, {})->show();
}
