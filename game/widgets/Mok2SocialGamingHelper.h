#pragma once

#include "game/widgets/SocialGamingHelper.h"

#include <functional>
#include <set>

/// Keeps the signed-in player's id under "PREFS_GAMECENTER_ID" (empty when nobody is signed in) and tells every
/// registered screen of each notice. Listeners are not owned. Main thread only.
class Mok2SocialGamingHelper : public SocialGamingHelper {
public:
    /// The installed helper when it is one of these.
    static Mok2SocialGamingHelper* instance();

    ~Mok2SocialGamingHelper() override;
    void addDelegate(ScorerDelegate* listener) override;
    bool removeDelegate(ScorerDelegate* listener) override;

    void scorerSignedIn() override;
    void scorerSignedOut() override;
    /// Listeners first, then the stored id.
    void scorerAuthenticated(bool success) override;
    void scorerFlagChanged(bool flag) override;

    /// Ordered by pointer value.
    std::set<ScorerDelegate*> listeners;

private:
    /// Calls the listeners registered when the notice came that are still registered at their turn.
    void notify(const std::function<void(ScorerDelegate*)>& notice);
};
