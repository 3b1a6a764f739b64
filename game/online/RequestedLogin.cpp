/*
 * Ties the network's login callback to the screen's own request through one flag, raised by
 * request and lowered by the first success.
 */
#include "game/online/RequestedLogin.h"

#include "game/online/FacebookNetworkManager.h"
#include "game/online/SocialEvents.h"
#include "nxkit/core/EventBus.h"

#include <utility>

RequestedLogin::RequestedLogin(std::string source) : source(std::move(source))
{
    FacebookNetworkManager::instance()->addDelegate(this);
}

RequestedLogin::~RequestedLogin()
{
    // Without this the manager would keep a pointer to a destroyed object.
    FacebookNetworkManager::instance()->removeDelegate(this);
}

void RequestedLogin::request()
{
    // Raised before the login call, in case the answer arrives within it.
    requested = true;
    FacebookNetworkManager::instance()->login(true);
}

void RequestedLogin::onLoggedIn(FacebookNetworkManager*)
{
    if (!requested)
        return;
    // one report per login asked for
    requested = false;
    if (auto bus = NX3::getEventBus())
        bus->post(Events::FacebookConnected{source});
}
