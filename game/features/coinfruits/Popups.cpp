#include "game/features/coinfruits/Popups.h"

#include "game/features/coinfruits/Events.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"

namespace mok2::coinfruits {

namespace {

template <typename Event>
void post()
{
    if (const auto bus = NX3::Services::instance()->get<NX3::EventBus>())
        bus->post(Event{});
}

} // namespace

StartPopup* StartPopup::init()
{
    initWithTitle("Coin Fruits!");
    return this;
}

void StartPopup::show()
{
    FeaturePopup::show();
    post<events::StartPopupShown>();
}

EndPopup* EndPopup::init()
{
    initWithTitle("Coin Fruits are over");
    return this;
}

void EndPopup::show()
{
    FeaturePopup::show();
    post<events::EndPopupShown>();
}

} // namespace mok2::coinfruits
