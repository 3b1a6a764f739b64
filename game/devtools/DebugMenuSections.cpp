#include "game/devtools/DebugMenuSections.h"

#include "game/devtools/DebugMenu.h"
#include "nxkit/core/Services.h"

namespace mok2 {

void addDebugMenuSections(const std::shared_ptr<NX3::Services>& services)
{
    const auto menu = services->get<mok::debugmenu::Menu>();
    if (!menu)
        return;
    auto ads = std::make_shared<mok::debugmenu::Section>("Ads");
    ads->addSection(std::make_shared<mok::debugmenu::Section>("Cross-promo Limits"));
    menu->addSection(std::move(ads));
    menu->addSection(std::make_shared<mok::debugmenu::Section>("HockeyApp"));
    menu->addSection(std::make_shared<mok::debugmenu::Section>("Device"));
}

} // namespace mok2
