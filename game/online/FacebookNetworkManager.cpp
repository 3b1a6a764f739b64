#include "game/online/FacebookNetworkManager.h"

#include "game/shell/GameProgress.h"

#include <algorithm>

int32_t FacebookPlayer::levelScore(int32_t pack, int32_t level) const
{
    if (local)
        return getLevelScore(pack, level, 0) + getLevelScore(pack, level, 1) + getLevelScore(pack, level, 2);
    const auto found = scores.find({pack, level});
    return found == scores.end() ? 0 : found->second;
}

FacebookNetworkManager* FacebookNetworkManager::instance()
{
    static FacebookNetworkManager manager;
    return &manager;
}

template <class Call>
void FacebookNetworkManager::tell(Call call)
{
    // a copy: a listener may leave while it is told
    const std::vector<FacebookNetworkManagerDelegate*> told = delegates;
    for (FacebookNetworkManagerDelegate* delegate : told) {
        if (hasDelegate(delegate))
            call(delegate);
    }
}

void FacebookNetworkManager::login(bool)
{
    ++loginRequests;
    if (!loginSucceeds)
        return;
    loggedIn = true;
    tell([](FacebookNetworkManagerDelegate* d) { d->onLoggedIn(); });
}

void FacebookNetworkManager::requestProfile()
{
    if (loggedIn && currentPlayer)
        tell([](FacebookNetworkManagerDelegate* d) { d->onFriendsUpdated(); });
}

void FacebookNetworkManager::setFriends(std::vector<std::shared_ptr<FacebookPlayer>> friends)
{
    friendList = std::move(friends);
    tell([](FacebookNetworkManagerDelegate* d) { d->onFriendsUpdated(); });
}

void FacebookNetworkManager::logOut()
{
    loggedIn = false;
}

void FacebookNetworkManager::addDelegate(FacebookNetworkManagerDelegate* delegate)
{
    if (delegate && !hasDelegate(delegate))
        delegates.push_back(delegate);
}

void FacebookNetworkManager::removeDelegate(FacebookNetworkManagerDelegate* delegate)
{
    delegates.erase(std::remove(delegates.begin(), delegates.end(), delegate), delegates.end());
}

bool FacebookNetworkManager::hasDelegate(const FacebookNetworkManagerDelegate* delegate) const
{
    return std::find(delegates.begin(), delegates.end(), delegate) != delegates.end();
}
