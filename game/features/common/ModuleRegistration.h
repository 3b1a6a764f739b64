#pragma once

#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"

#include <memory>
#include <utility>

namespace mok::debugmenu {
class Menu;
}

namespace mok2 {

/// The registered menu; a module without it registers its services and skips its page.
inline std::shared_ptr<mok::debugmenu::Menu> menuOf(const std::shared_ptr<NX3::Services>& services, const char* page)
{
    auto menu = services->get<mok::debugmenu::Menu>();
    if (!menu)
        NX3::log(NX3::LogLevel::Error, "DebugMenu", "No developer menu for the page '%1'", page);
    return menu;
}

/// Made in place and registered under its own type.
template <typename T, typename... Args>
std::shared_ptr<T> registerNew(const std::shared_ptr<NX3::Services>& services, Args&&... args)
{
    auto service = std::make_shared<T>(std::forward<Args>(args)...);
    services->set<T>(service);
    return service;
}

} // namespace mok2
