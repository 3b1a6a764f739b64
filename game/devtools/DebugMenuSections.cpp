#include "game/devtools/DebugMenuSections.h"

#include "game/devtools/Menu.h"
#include "nxkit/core/Services.h"

namespace mok2 {

// The pages' lines and buttons come with the ad and crash-report tools; until then they are titles only.
void addDebugMenuSections(const std::shared_ptr<NX3::Services>& services)
{
    const auto menu = services->get<mok::debugmenu::Menu>();
    if (!menu)
        return;
    auto ads = std::make_shared<mok::debugmenu::Section>("Ads");
    ads->addSection(std::make_shared<mok::debugmenu::Section>("Cross-promo Limits"));
    menu->addSection(ads);
    menu->addSection(std::make_shared<mok::debugmenu::Section>("HockeyApp"));
    menu->addSection(std::make_shared<mok::debugmenu::Section>("Device"));
}

} // namespace mok2
