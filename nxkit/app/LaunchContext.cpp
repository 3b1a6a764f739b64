/*
 * Keeps the options the process was opened with and hands them out when launching ends: first the
 * launch event with a copy of them, then the shortcut, then the URL. They must be set before
 * `finishLaunching` reads them.
 */
#include "nxkit/app/LaunchContext.h"

#include "nxkit/app/ApplicationFacade.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Log.h"

#include <memory>

namespace NX::iOS {

LaunchContext& LaunchContext::instance()
{
    static LaunchContext context;
    return context;
}

void LaunchContext::finishLaunching(ApplicationFacade* facade) const
{
    std::shared_ptr<NX3::EventBus> bus = NX3::getEventBus();
    if (bus)
        bus->post(NX3::Events::ApplicationDidLaunchWithOptions {nullptr, std::make_shared<LaunchOptions>(m_options)});
    if (facade && !m_options.shortcutType.empty())
        facade->performShortcut(m_options.shortcutType);
    // The shortcut needs no event bus, but the URL does.
    if (!bus || m_options.openUrl.empty())
        return;
    bool handled = bus->post(
        NX3::Events::ApplicationDidOpenUrl(nullptr, std::make_shared<std::string>(m_options.openUrl), nullptr, nullptr));
    if (!handled)
        NX3::log(NX3::LogLevel::Info, "Application", "Nothing handled the URL %1", m_options.openUrl);
}

} // namespace NX::iOS
