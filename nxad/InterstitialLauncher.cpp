/*
 * Starts one show on an InterstitialSystem and forwards bus events to the launcher's callbacks.
 * show() copies the callbacks into four bus subscriptions, held together in one block, and then
 * starts the system's show. The Shown and Failed handlers run their own callback, then the
 * finished callback, and then end all four subscriptions. The returned handle ends the same block
 * early.
 */
#include "nxad/InterstitialLauncher.h"

#include <array>

namespace nxad {

namespace {

// The subscriptions of one launched show; ending them happens at most once.
class HiddenWatcherHolder {
public:
    enum { WillBeShownSlot, PressedSlot, ShownSlot, FailedSlot, SlotCount };

    std::unique_ptr<std::array<NX3::Subscription, SlotCount>> block
        = std::make_unique<std::array<NX3::Subscription, SlotCount>>();

    void end()
    {
        // Taken out first, so a nested or repeated call finds null and returns. The local also
        // keeps the array alive if unsubscribing releases the handlers that own this holder.
        const auto taken = std::move(block);
        if (!taken) {
            return;
        }
        for (int slot = FailedSlot; slot >= WillBeShownSlot; --slot) {
            (*taken)[slot].unsubscribe();
        }
    }
};

} // namespace

InterstitialLauncher::InterstitialLauncher(InterstitialSystem* system)
    : system(system)
{
}

InterstitialLauncher& InterstitialLauncher::setOnWillBeShown(std::function<void(const events::WillBeShown&)> callback)
{
    onWillBeShown = std::move(callback);
    return *this;
}

InterstitialLauncher& InterstitialLauncher::setOnPressed(std::function<void(const events::Pressed&)> callback)
{
    onPressed = std::move(callback);
    return *this;
}

InterstitialLauncher& InterstitialLauncher::setOnShown(std::function<void(const events::Shown&)> callback)
{
    onShown = std::move(callback);
    return *this;
}

InterstitialLauncher& InterstitialLauncher::setOnFailed(std::function<void(const events::Failed&)> callback)
{
    onFailed = std::move(callback);
    return *this;
}

InterstitialLauncher& InterstitialLauncher::setOnFinished(std::function<void(const NX3::Any&)> callback)
{
    onFinished = std::move(callback);
    return *this;
}

InterstitialLauncher& InterstitialLauncher::setPayload(NX3::Any value)
{
    payload = std::move(value);
    return *this;
}

NX3::Subscription InterstitialLauncher::show()
{
    auto holder = std::make_shared<HiddenWatcherHolder>();
    NX3::EventBus& bus = system->getEventBus();
    auto& block = *holder->block;

    block[HiddenWatcherHolder::WillBeShownSlot] = bus.subscribeVoid<events::WillBeShown>(
        [callback = onWillBeShown](const events::WillBeShown& event) {
            if (callback) {
                callback(event);
            }
        });
    block[HiddenWatcherHolder::PressedSlot] = bus.subscribeVoid<events::Pressed>(
        [callback = onPressed](const events::Pressed& event) {
            if (callback) {
                callback(event);
            }
        });
    // This handler and the Failed one share ownership of the holder, which keeps the four
    // subscriptions alive after show() returns.
    block[HiddenWatcherHolder::ShownSlot] = bus.subscribeVoid<events::Shown>(
        [callback = onShown, finished = onFinished, holder](const events::Shown& event) {
            if (callback) {
                callback(event);
            }
            if (finished) {
                finished(event.payload);
            }
            holder->end();
        });
    block[HiddenWatcherHolder::FailedSlot] = bus.subscribeVoid<events::Failed>(
        [callback = onFailed, finished = onFinished, holder](const events::Failed& event) {
            if (callback) {
                callback(event);
            }
            if (finished) {
                finished(event.payload);
            }
            holder->end();
        });

    // The payload is moved out while the callbacks are copied: a second show() reuses the
    // callbacks but sends an empty payload unless setPayload() is called again.
    NX3::Any shown = std::move(payload);
    payload.reset();
    // Comes after subscribing, because with nothing valid loaded the system posts Failed inside
    // this call. By its return end() may already have freed the array behind `block`.
    system->show(std::move(shown), nullptr);

    // Held weakly, so a kept handle does not prolong the life of the block, and releasing it after
    // the show has ended does nothing.
    return NX3::Subscription([weak = std::weak_ptr<HiddenWatcherHolder>(holder)] {
        if (const auto locked = weak.lock()) {
            locked->end();
        }
    });
}

} // namespace nxad
