#pragma once

#include "nxkit/platform/ios/FacebookManager.h"

#include <map>
#include <memory>

namespace NX3::Host {
class SocialNetworkClient;
}
namespace NX3 {
class PropertyValue;
}

namespace NX::iOS {

/// The social login manager over the platform's social network client. The
/// default client has no network: logins fail and requests fail.
class FacebookManager : public NX::FacebookManager {
public:
    /// The one manager of the process.
    static FacebookManager& instance();

    /// Replaces the client (null: the default one).
    void setClient(std::shared_ptr<NX3::Host::SocialNetworkClient> client);

    void login(bool interactive, const std::string& unused, const std::vector<std::string>& permissions) override;
    void logout() override;
    void requestMe() override;
    void requestUser(const std::string& userId) override;
    /// Pages through the player's friends; the delegate hears the union once.
    void requestFriends() override;

    const std::map<std::string, UserData>& friends() const { return m_friends; }

private:
    FacebookManager();
    void reportToken();
    void requestFriendsPage(const std::string& path, int pageNumber);
    void onFriendsPage(const NX3::PropertyValue& result, int pageNumber);

    std::shared_ptr<NX3::Host::SocialNetworkClient> m_client;
    std::map<std::string, UserData> m_friends;
};

} // namespace NX::iOS
