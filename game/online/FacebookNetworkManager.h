#pragma once

#include "game/online/FacebookNetworkManagerDelegate.h"
#include "game/online/NetworkManagerInterface.h"
#include "game/online/SocialProgressProviderDelegate.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/platform/ios/FacebookManager.h"
#include "nxkit/platform/ios/FacebookManagerDelegate.h"

#include <map>
#include <memory>
#include <set>
#include <string>

class FacebookPlayer;

/// The product's layer over the platform's social login: logs the player in
/// and out, builds the current player and the friends who have progress on the
/// progress server, and tells the screens. Every call into the platform is
/// skipped while the social network is switched off in the build. Main thread.
class FacebookNetworkManager : public NetworkManagerInterface,
                               public NX::FacebookManagerDelegate,
                               public SocialProgressProviderDelegate {
public:
    /// The texts of the failed-login alert in the menu strings.
    static constexpr int32_t kLoginFailedTitle = 640;
    static constexpr int32_t kLoginFailedMessage = 641;

    static FacebookNetworkManager* instance();
    ~FacebookNetworkManager() override;

    /// interactive: a login screen may be shown, and a failure is reported to the player.
    void login(bool interactive);
    void logout();
    void requestCurrentUser();
    void requestFriends();
    void requestUserInfo(const std::string& id);
    void addDelegate(FacebookNetworkManagerDelegate* delegate) { delegates.insert(delegate); }
    void removeDelegate(FacebookNetworkManagerDelegate* delegate) { delegates.erase(delegate); }
    /// Never null; empty while logged out.
    ZArray<FacebookPlayer>* friends() { return friendsList; }

    bool isLoggedIn() override { return loggedIn; }
    Player* currentPlayer() override;

    void onFriendsLoaded(const std::map<std::string, NX::FacebookManager::UserData>& friends) override;
    void onUserLoaded(const std::string& userId, const NX::FacebookManager::UserData& user) override;
    void onRequestFailed() override;
    void onLoggedIn(const std::string& accessToken) override;
    void onLoggedOut() override;
    void onLoginFailed() override;
    void progressOfFriendsReceived(SocialProgressProvider* provider, ZArray<SocialProgressData>* progress) override;

private:
    FacebookNetworkManager();
    void replaceFriends(ZArray<FacebookPlayer>* list);
    template <class Call>
    void tellDelegates(Call call);

    std::set<FacebookNetworkManagerDelegate*> delegates;
    ZArray<FacebookPlayer>* friendsList = nullptr;
    FacebookPlayer* current = nullptr;
    bool loggedIn = false;
    std::map<std::string, NX::FacebookManager::UserData> friendsData;
    std::shared_ptr<bool> pendingLogin;
};
