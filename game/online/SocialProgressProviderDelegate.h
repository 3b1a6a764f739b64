#pragma once

#include "nxkit/core/ZArray.h"

class SocialProgressData;
class SocialProgressProvider;

/// Hears the friends' progress from the progress server.
class SocialProgressProviderDelegate {
public:
    virtual ~SocialProgressProviderDelegate() = default;
    virtual void progressOfFriendsReceived(SocialProgressProvider* provider, ZArray<SocialProgressData>* progress) = 0;
};
