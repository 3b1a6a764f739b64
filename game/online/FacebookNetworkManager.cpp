/*
 * Turns the platform's login events into player objects and passes them to the registered
 * delegates. A login asks for the user and the friends together. The friends' answer is only
 * stored at first; it goes to the progress provider, and the list is built and announced when the
 * progress records come back. The current player is built straight from the user's answer, with
 * local progress.
 */
#include "game/online/FacebookNetworkManager.h"

#include "game/online/FacebookPlayer.h"
#include "game/online/ProgressData.h"
#include "game/online/SocialProgressData.h"
#include "game/online/SocialProgressProvider.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/MenuStrings.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/AlertPresenter.h"
#include "nxkit/platform/ios/IosFacebookManager.h"

namespace {

NX::FacebookManager& platform()
{
    return NX::iOS::FacebookManager::instance();
}

// The list comes back with a reference that the caller owns. The constructor and replaceFriends
// take that reference over, so neither retains again.
ZArray<FacebookPlayer>* emptyFriends()
{
    ZArray<FacebookPlayer>* list = ZArray<FacebookPlayer>::create();
    list->retain();
    return list;
}

// The player is autoreleased: the caller must retain it or add it to a list. Building one may
// already start a picture download and a request for a missing name.
FacebookPlayer* makePlayer(const NX::FacebookManager::UserData& user, ProgressData* progress)
{
    FacebookPlayer* player = FacebookPlayer::create();
    player->initWithUserData(user);
    player->setProgressData(progress);
    return player;
}

} // namespace

FacebookNetworkManager* FacebookNetworkManager::instance()
{
    static FacebookNetworkManager* manager = new FacebookNetworkManager();
    return manager;
}

FacebookNetworkManager::FacebookNetworkManager()
    : friendsList(emptyFriends())
{
    if (isFacebookEnabled())
        platform().setDelegate(this);
}

FacebookNetworkManager::~FacebookNetworkManager()
{
    // The platform was given a plain pointer to this object, so it is withdrawn before the members
    // go.
    if (isFacebookEnabled())
        platform().setDelegate(nullptr);
    zReleaseAndSet(friendsList, static_cast<ZArray<FacebookPlayer>*>(nullptr));
    zReleaseAndSet(current, static_cast<FacebookPlayer*>(nullptr));
}

template <class Call>
void FacebookNetworkManager::tellDelegates(Call call)
{
    // a delegate may add or remove delegates while it is told
    const std::set<FacebookNetworkManagerDelegate*> listeners = delegates;
    for (FacebookNetworkManagerDelegate* delegate : listeners)
        call(delegate);
}

void FacebookNetworkManager::login(bool interactive)
{
    if (!isFacebookEnabled())
        return;
    // Remembers until the answer whether a failure should be shown. A null pointer means that no
    // login is waiting, which differs from a waiting silent login holding false.
    pendingLogin = std::make_shared<bool>(interactive);
    platform().login(interactive, "", {"public_profile", "user_friends"});
}

void FacebookNetworkManager::logout()
{
    if (isFacebookEnabled())
        platform().logout();
}

void FacebookNetworkManager::requestCurrentUser()
{
    if (isFacebookEnabled())
        platform().requestMe();
}

void FacebookNetworkManager::requestFriends()
{
    if (isFacebookEnabled())
        platform().requestFriends();
}

void FacebookNetworkManager::requestUserInfo(const std::string& id)
{
    if (isFacebookEnabled())
        platform().requestUser(id);
}

Player* FacebookNetworkManager::currentPlayer()
{
    return current;
}

// Takes over the caller's reference to the new list and drops the one on the old list.
void FacebookNetworkManager::replaceFriends(ZArray<FacebookPlayer>* list)
{
    zReleaseAndSet(friendsList, list);
}

void FacebookNetworkManager::onLoggedIn(const std::string&)
{
    loggedIn = true;
    pendingLogin.reset();
    if (!readPrefsBool(PREFS_FACEBOOK_FIRST_TIME_LOGIN))
        writePrefsBool(PREFS_FACEBOOK_FIRST_TIME_LOGIN, true, true);
    // Both requests go out before the delegates hear of the login, but their answers may still be
    // on the way, so a delegate can find no current player yet.
    requestCurrentUser();
    requestFriends();
    tellDelegates([this](FacebookNetworkManagerDelegate* delegate) { delegate->onLoggedIn(this); });
}

void FacebookNetworkManager::onUserLoaded(const std::string& userId, const NX::FacebookManager::UserData& user)
{
    // An answer about somebody else belongs to requestUserInfo. It goes out as a small map, which
    // is how a FacebookPlayer without a name gets one, and the current player stays untouched.
    if (userId != platform().getUserId()) {
        ZMap<ZString, ZString>* info = ZMap<ZString, ZString>::create();
        info->setObject(ZString::createWithUtf8("id"), ZString::createWithStdString(user.id));
        info->setObject(ZString::createWithUtf8("name"), ZString::createWithStdString(user.name));
        tellDelegates([this, info](FacebookNetworkManagerDelegate* delegate) { delegate->onUserInfoLoaded(this, info); });
        return;
    }
    // The player comes autoreleased and is retained here, since the member must hold its own
    // reference.
    FacebookPlayer* player = makePlayer(user, LocalProgressData::create());
    player->retain();
    zReleaseAndSet(current, player);
    tellDelegates([this](FacebookNetworkManagerDelegate* delegate) { delegate->onCurrentPlayerLoaded(this, current); });
    if (Preferences::instance)
        Preferences::instance->setStringForKey(ZString::createWithStdString(userId), PREFS_FACEBOOK_USER_ID, false);
    SocialProgressProvider::instance()->reportProgressData();
}

void FacebookNetworkManager::onFriendsLoaded(const std::map<std::string, NX::FacebookManager::UserData>& friends)
{
    // Kept for the second half of the job: the progress records are matched against this map,
    // which supplies each friend's user data. The delegates hear nothing yet.
    friendsData = friends;
    SocialProgressProvider::instance()->requestProgressOfFriends(friends);
}

void FacebookNetworkManager::progressOfFriendsReceived(SocialProgressProvider*, ZArray<SocialProgressData>* progress)
{
    if (!isFacebookEnabled())
        return;
    ZArray<FacebookPlayer>* list = emptyFriends();
    // A null answer skips the loop, so an empty list still replaces the old one and is announced.
    for (int32_t i = 0; progress && i < progress->count(); ++i) {
        SocialProgressData* record = progress->objectAtIndex(i);
        // With friends A, B and C and records for B and D, the list holds B alone: A and C have no
        // record, and D is not in the friends map.
        const auto known = friendsData.find(record->accountId("facebook"));
        // only friends the social network lists, and only through their network account
        if (record->socialAccounts.count("facebook") == 0 || known == friendsData.end())
            continue;
        list->addObject(makePlayer(known->second, record));
    }
    replaceFriends(list);
    writePrefsInt(PREFS_FACEBOOK_FRIENDS_COUNT, friendsList->count());
    tellDelegates([this](FacebookNetworkManagerDelegate* delegate) { delegate->onFriendsLoaded(this, friendsList); });
}

void FacebookNetworkManager::onLoggedOut()
{
    loggedIn = false;
    if (Preferences::instance)
        Preferences::instance->setStringForKey(ZString::createWithUtf8(""), PREFS_FACEBOOK_USER_ID, false);
    // The list is replaced by an empty one, not by null, because friends() promises a list at all
    // times. All state is cleared before the delegates are told, so they already see the
    // logged-out state.
    replaceFriends(emptyFriends());
    zReleaseAndSet(current, static_cast<FacebookPlayer*>(nullptr));
    // -1 marks the logged-out state, since 0 is a possible count for a logged-in player whose
    // friends have no progress.
    writePrefsInt(PREFS_FACEBOOK_FRIENDS_COUNT, -1);
    tellDelegates([this](FacebookNetworkManagerDelegate* delegate) { delegate->onLoggedOut(this); });
}

void FacebookNetworkManager::onLoginFailed()
{
    loggedIn = false;
    // The alert appears only if the waiting login was interactive; a silent attempt fails without
    // a word.
    if (pendingLogin && *pendingLogin) {
        AlertPresenter::create()->showPopupWithTitle(
            menuString(kLoginFailedTitle), menuString(kLoginFailedMessage), nullptr);
    }
    pendingLogin.reset();
}

void FacebookNetworkManager::onRequestFailed()
{
    tellDelegates([this](FacebookNetworkManagerDelegate* delegate) { delegate->onRequestFailed(this); });
}
