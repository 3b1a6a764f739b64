#pragma once

#include "nxkit/platform/ios/ScorerDelegate.h"

#include <memory>

/// The one delegate of the social-gaming service, passing its notices on to the screens that listen.
class SocialGamingHelper : public ScorerDelegate {
public:
    /// The installed helper; null before `setInstance`.
    static SocialGamingHelper* instance();
    /// Takes the helper and destroys the one installed before.
    static void setInstance(std::unique_ptr<SocialGamingHelper> helper);

    virtual void addDelegate(ScorerDelegate* listener) = 0;
    /// Whether it was registered.
    virtual bool removeDelegate(ScorerDelegate* listener) = 0;
};
