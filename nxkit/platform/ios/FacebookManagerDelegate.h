#pragma once

#include "nxkit/platform/ios/FacebookManager.h"

#include <map>
#include <string>

namespace NX {

/// Hears the results of the social login manager; the product's social network manager.
class FacebookManagerDelegate {
public:
    virtual void onFriendsLoaded(const std::map<std::string, FacebookManager::UserData>& friends) = 0;
    virtual void onUserLoaded(const std::string& userId, const FacebookManager::UserData& user) = 0;
    virtual void onRequestFailed() = 0;
    virtual void onLoggedIn(const std::string& accessToken) = 0;
    virtual void onLoggedOut() = 0;
    virtual void onLoginFailed() = 0;
    virtual ~FacebookManagerDelegate() = default;
};

} // namespace NX
