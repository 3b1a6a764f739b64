#pragma once

#include "nxkit/core/PropertyValue.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace NX3::Host {

/// The social network's client library behind the social login manager:
/// the stored access token, the login screen and graph requests. Handlers
/// may run later and on any thread.
class SocialNetworkClient {
public:
    /// failed: the login did not happen (errorText says why); cancelled: the player closed it.
    using LoginHandler = std::function<void(bool failed, bool cancelled, const std::string& errorText)>;
    /// The decoded reply (a dictionary for the requests the manager makes) or the error.
    using GraphHandler = std::function<void(bool failed, const std::string& errorText, const PropertyValue& result)>;

    virtual ~SocialNetworkClient() = default;

    /// Empty when there is none.
    virtual std::string currentAccessToken() = 0;
    virtual void clearCurrentAccessToken() = 0;
    /// Shows the login screen; on success the new token is the current one.
    virtual void logInWithReadPermissions(const std::vector<std::string>& permissions, LoginHandler handler) = 0;
    /// path: relative to the graph root, query included ("me/friends?limit=10").
    virtual void startGraphRequest(const std::string& path, const std::map<std::string, std::string>& parameters,
        GraphHandler handler)
        = 0;
};

} // namespace NX3::Host
