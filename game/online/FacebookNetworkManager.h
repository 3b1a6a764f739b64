#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// One person of the social network: the player or a friend, with the level scores of the progress record.
class FacebookPlayer {
public:
    explicit FacebookPlayer(std::string name) : name(std::move(name)) {}
    /// A friend's stored score on the level; 0 when the record has none.
    int32_t levelScore(int32_t pack, int32_t level) const;
    void setLevelScore(int32_t pack, int32_t level, int32_t score) { scores[{pack, level}] = score; }

    std::string name;
    /// The local player's score is the sum of the level's three mode scores.
    bool local = false;
    /// The picture has arrived.
    bool photoLoaded = false;

private:
    std::map<std::pair<int32_t, int32_t>, int32_t> scores;
};

/// Told about logins and the friend list. Listeners remove themselves before they go away.
class FacebookNetworkManagerDelegate {
public:
    virtual ~FacebookNetworkManagerDelegate() = default;
    virtual void onLoggedIn() {}
    virtual void onFriendsUpdated() {}
};

/// The social-network manager. Until the platform's client lands it is scripted: a login succeeds when
/// `loginSucceeds` is set, and the friends are whoever the caller adds. Main thread only.
class FacebookNetworkManager {
public:
    static FacebookNetworkManager* instance();

    bool isLoggedIn() const { return loggedIn; }
    /// The player once known, else null.
    FacebookPlayer* getCurrentPlayer() const { return currentPlayer.get(); }
    const std::vector<std::shared_ptr<FacebookPlayer>>& friends() const { return friendList; }
    /// Asks for read permissions; every listener hears `onLoggedIn` when it succeeds.
    void login(bool askedByUser);
    /// Asks the client for the user and the friends; the scripted manager knows them at once when logged in.
    void requestProfile();
    void addDelegate(FacebookNetworkManagerDelegate* delegate);
    void removeDelegate(FacebookNetworkManagerDelegate* delegate);
    bool hasDelegate(const FacebookNetworkManagerDelegate* delegate) const;

    /// The script: what a login does and who the friends are.
    void setFriends(std::vector<std::shared_ptr<FacebookPlayer>> friends);
    void setCurrentPlayer(std::shared_ptr<FacebookPlayer> player) { currentPlayer = std::move(player); }
    void logOut();
    bool loginSucceeds = false;
    int32_t loginRequests = 0;

private:
    template <class Call>
    void tell(Call call);

    bool loggedIn = false;
    std::shared_ptr<FacebookPlayer> currentPlayer;
    std::vector<std::shared_ptr<FacebookPlayer>> friendList;
    std::vector<FacebookNetworkManagerDelegate*> delegates;
};
