#include "game/shell/FrameworkServices.h"

#include "nxkit/core/Services.h"
#include "nxkit/core/SessionWatcher.h"
#include "nxkit/text/DumbTextLayoutEngine.h"

namespace NX2 {

void initSessionWatcher(const std::shared_ptr<NX3::Services>& services)
{
    services->set<NX3::ISessionWatcher>(std::make_shared<NX3::SessionWatcher>(services));
}

void initTextLayoutEngine(const std::shared_ptr<NX3::Services>& services)
{
    services->set<NX3::ITextLayoutEngine>(std::make_shared<NX3::DumbTextLayoutEngine>());
}

} // namespace NX2
