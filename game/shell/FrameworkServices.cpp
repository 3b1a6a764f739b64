/*
 * Registers the session watcher and the text layout engine as shared objects under their interface
 * types. The simple engine goes in first, so one is there whether or not ICU's can follow.
 */
#include "game/shell/FrameworkServices.h"

#include "nxkit/core/Services.h"
#include "nxkit/core/SessionWatcher.h"
#include "nxkit/core/Log.h"
#include "nxkit/text/DumbTextLayoutEngine.h"
#include "nxkit/text/IcuTextLayoutEngine.h"

namespace NX2 {

void initSessionWatcher(const std::shared_ptr<NX3::Services>& services)
{
    services->set<NX3::ISessionWatcher>(std::make_shared<NX3::SessionWatcher>(services));
}

void initTextLayoutEngine(const std::shared_ptr<NX3::Services>& services)
{
    services->set<NX3::ITextLayoutEngine>(std::make_shared<NX3::DumbTextLayoutEngine>());
}

void initIcuTextLayoutEngine(const std::shared_ptr<NX3::Services>& services)
{
    // The data must load before the engine is made; a failure leaves the registration untouched.
    if (NX3::IcuTextLayoutEngine::loadIcuData(services)) {
        services->set<NX3::ITextLayoutEngine>(std::make_shared<NX3::IcuTextLayoutEngine>());
    } else {
        NX3::log(NX3::LogLevel::Error, "Text", "Unable to load ICU data file.");
    }
}

} // namespace NX2
