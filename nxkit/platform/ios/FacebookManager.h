#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace NX {

class FacebookManagerDelegate;

/// The social login manager: logs the player in with read permissions and
/// reads the player, single users and the player's friends; results reach
/// the delegate.
class FacebookManager {
public:
    struct UserData {
        std::string id;
        std::string name;
    };

    /// interactive: a login screen may be shown; the text argument is not used here.
    virtual void login(bool interactive, const std::string& unused, const std::vector<std::string>& permissions) = 0;
    virtual void logout() = 0;
    virtual void requestMe() = 0;
    virtual void requestUser(const std::string& userId) = 0;
    virtual void requestFriends() = 0;
    virtual ~FacebookManager() = default;

    /// Not owned; null stops the calls.
    void setDelegate(FacebookManagerDelegate* delegate) { m_delegate = delegate; }
    /// The player's id from the last successful requestMe; empty before.
    const std::string& getUserId() const { return m_userId; }
    /// The secure address of the user's picture at that size; the user id is
    /// percent-encoded, so it stays one path segment.
    static std::string getPictureUrl(const std::string& userId, uint32_t width, uint32_t height);
    /// The graph host of picture addresses, "graph.facebook.com" unless configured;
    /// an empty host restores that default.
    static void setGraphHost(const std::string& host);

protected:
    FacebookManagerDelegate* m_delegate = nullptr;
    std::string m_userId;
};

} // namespace NX
