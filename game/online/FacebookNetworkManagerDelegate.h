#pragma once

#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZMap.h"

class FacebookNetworkManager;
class FacebookPlayer;
class ZString;

/// Hears the social network manager; every call has an empty default.
class FacebookNetworkManagerDelegate {
public:
    virtual ~FacebookNetworkManagerDelegate() = default;
    virtual void onLoggedIn(FacebookNetworkManager* manager) { (void)manager; }
    virtual void onLoggedOut(FacebookNetworkManager* manager) { (void)manager; }
    /// The friends with progress on the server who are also the player's friends.
    virtual void onFriendsLoaded(FacebookNetworkManager* manager, ZArray<FacebookPlayer>* friends)
    {
        (void)manager;
        (void)friends;
    }
    virtual void onCurrentPlayerLoaded(FacebookNetworkManager* manager, FacebookPlayer* player)
    {
        (void)manager;
        (void)player;
    }
    /// "id" and "name" of a user asked for.
    virtual void onUserInfoLoaded(FacebookNetworkManager* manager, ZMap<ZString, ZString>* info)
    {
        (void)manager;
        (void)info;
    }
    virtual void onRequestFailed(FacebookNetworkManager* manager) { (void)manager; }
};
