/*
 * Passes the scorer's events on to a set of registered listeners and keeps the player's id in the
 * preferences. Every event goes through `notify`; those that change who is signed in also go
 * through `storePlayerId`.
 */
#include "game/widgets/Mok2SocialGamingHelper.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Scorer.h"

namespace {

void storePlayerId(bool signedIn)
{
    if (!Preferences::instance)
        return;
    ZString* id = signedIn ? Scorer::playerId() : nullptr;
    // Written in both cases, so a sign-out or a null id replaces the former player's entry.
    Preferences::instance->setStringForKey(id ? id : ZString::createWithUtf8(""),
                                           ZString::createWithUtf8("PREFS_GAMECENTER_ID"), false);
}

} // namespace

Mok2SocialGamingHelper* Mok2SocialGamingHelper::instance()
{
    // Null when the shared helper is not of this class, so callers have to check.
    return dynamic_cast<Mok2SocialGamingHelper*>(SocialGamingHelper::instance());
}

Mok2SocialGamingHelper::~Mok2SocialGamingHelper()
{
    listeners.clear();
}

void Mok2SocialGamingHelper::addDelegate(ScorerDelegate* listener)
{
    // A set of plain pointers: adding a listener twice registers it once, and it must be removed
    // before it is destroyed.
    listeners.insert(listener);
}

bool Mok2SocialGamingHelper::removeDelegate(ScorerDelegate* listener)
{
    return listeners.erase(listener) > 0;
}

void Mok2SocialGamingHelper::notify(const std::function<void(ScorerDelegate*)>& notice)
{
    // a listener may remove, and free, another during the walk: call only those still registered
    const std::set<ScorerDelegate*> snapshot = listeners;
    for (ScorerDelegate* listener : snapshot) {
        // Looks the pointer up before using it, so a freed listener is not called. One added
        // during the walk waits for the next event.
        if (listeners.count(listener))
            notice(listener);
    }
}

void Mok2SocialGamingHelper::scorerSignedIn()
{
    // Stored first, so listeners already find the new id in the preferences.
    storePlayerId(true);
    notify([](ScorerDelegate* listener) { listener->scorerSignedIn(); });
}

void Mok2SocialGamingHelper::scorerSignedOut()
{
    storePlayerId(false);
    notify([](ScorerDelegate* listener) { listener->scorerSignedOut(); });
}

void Mok2SocialGamingHelper::scorerAuthenticated(bool success)
{
    // Here the listeners run first and still see the earlier entry.
    notify([success](ScorerDelegate* listener) { listener->scorerAuthenticated(success); });
    storePlayerId(success);
}

void Mok2SocialGamingHelper::scorerFlagChanged(bool flag)
{
    notify([flag](ScorerDelegate* listener) { listener->scorerFlagChanged(flag); });
}
