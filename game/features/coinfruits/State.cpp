#include "game/features/coinfruits/State.h"

#include "game/features/coinfruits/Events.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"

namespace mok2::coinfruits {

namespace {

void writeFlag(const char* key, bool value)
{
    if (Preferences::instance)
        Preferences::instance->setBooleanForKey(value, ZString::createWithUtf8(key), false);
}

} // namespace

State::State(const std::shared_ptr<NX3::Services>& services)
{
    const auto bus = services->get<NX3::EventBus>();
    if (!bus)
        return;
    startShown = bus->subscribeVoid<events::StartPopupShown>([](const events::StartPopupShown&) {
        writeFlag(kAlreadySawEventKey, true);
        writeFlag(kEventActiveKey, true);
    });
    endShown = bus->subscribeVoid<events::EndPopupShown>(
        [](const events::EndPopupShown&) { writeFlag(kEventActiveKey, false); });
}

void resetEventActive()
{
    writeFlag(State::kEventActiveKey, false);
}

} // namespace mok2::coinfruits
