/*
 * Fails logins and graph requests inside the call itself, with one shared error text; an empty
 * handler is skipped.
 */
#include "nxkit/platform/host/OfflineSocialNetworkClient.h"

namespace NX3::Host {

namespace {

constexpr char kNoNetwork[] = "no social network on this platform";

} // namespace

void OfflineSocialNetworkClient::logInWithReadPermissions(const std::vector<std::string>&, LoginHandler handler)
{
    if (handler)
        handler(true, false, kNoNetwork);
}

void OfflineSocialNetworkClient::startGraphRequest(const std::string&, const std::map<std::string, std::string>&,
    GraphHandler handler)
{
    // No response exists, so the handler gets a default-constructed value with the error.
    if (handler)
        handler(true, kNoNetwork, PropertyValue());
}

} // namespace NX3::Host
