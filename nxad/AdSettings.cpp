/*
 * Stores the user's ad flags and announces changes on the event bus, which it finds through the
 * service locator at each change. Targeting is not stored but asked of the provider on every call.
 */
#include "nxad/AdSettings.h"

#include "nxad/NxAdContext.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"

namespace nxad {

AdSettings::AdSettings(const std::shared_ptr<NX3::Services>& services)
    : services(services)
{
}

template <typename Event>
void AdSettings::postChange(bool changed, const Event& event)
{
    // Locked before `changed` is looked at, so a vanished locator is logged even when the value
    // stayed the same.
    const std::shared_ptr<NX3::Services> locked = services.lock();
    if (!locked) {
        NX3::log(NX3::LogLevel::Error, "NXAD", "Service locator is unspecified.");
        return;
    }
    if (!changed) {
        return;
    }
    // Without a bus the new value is kept and nobody is told.
    if (const auto bus = locked->get<NX3::EventBus>()) {
        bus->post(event);
    }
}

void AdSettings::setChildDirected(bool value)
{
    // Compared before the assignment and posted after it, so a handler that reads the settings
    // back sees the new value.
    const bool changed = value != childDirected;
    childDirected = value;
    postChange(changed, ChildDirectedTreatmentChanged{value});
}

void AdSettings::setGdprConsent(bool value)
{
    const bool changed = value != gdprConsent;
    gdprConsent = value;
    postChange(changed, GdprConsentStatusChanged{value});
}

void AdSettings::setTargetingProvider(std::function<Targeting()> provider) { targetingProvider = std::move(provider); }

Targeting AdSettings::targeting() const { return targetingProvider ? targetingProvider() : Targeting(); }

void registerAdSettings(const std::shared_ptr<NX3::Services>& services)
{
    services->set(std::make_shared<AdSettings>(services));
    NxAdContext::instance().setServices(services);
}

} // namespace nxad
