#pragma once

#include "game/online/FacebookNetworkManagerDelegate.h"

#include <string>

/// A screen's member that starts the social network's login the screen asks for and reports its success once, as
/// `Events::FacebookConnected` with the screen's source; a login the screen did not ask for is not reported. It hears
/// the network from when it is made until it goes.
class RequestedLogin : public FacebookNetworkManagerDelegate {
public:
    explicit RequestedLogin(std::string source);
    ~RequestedLogin() override;
    RequestedLogin(const RequestedLogin&) = delete;
    RequestedLogin& operator=(const RequestedLogin&) = delete;

    /// An interactive login, whose success is reported.
    void request();
    void onLoggedIn(FacebookNetworkManager* manager) override;

private:
    std::string source;
    bool requested = false;
};
