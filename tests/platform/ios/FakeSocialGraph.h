#pragma once

#include "nxkit/core/PropertyValue.h"
#include "nxkit/platform/host/SocialNetworkClient.h"

#include <map>
#include <string>
#include <vector>

// A social network whose graph answers from a table of paths; shared by the
// platform tests and the product's social tests.
class FakeGraph : public NX3::Host::SocialNetworkClient {
public:
    std::string currentAccessToken() override { return token; }
    void clearCurrentAccessToken() override { token.clear(); }
    void logInWithReadPermissions(const std::vector<std::string>& permissions, LoginHandler handler) override
    {
        loginScreens.push_back(permissions);
        if (loginOutcome == "granted")
            token = "NEW-TOKEN";
        handler(loginOutcome == "error", loginOutcome == "cancelled", "login error");
    }
    void startGraphRequest(const std::string& path, const std::map<std::string, std::string>& parameters,
        GraphHandler handler) override
    {
        requests.push_back(path);
        lastParameters = parameters;
        const auto found = replies.find(path);
        if (found == replies.end())
            handler(true, "unknown path " + path, NX3::PropertyValue());
        else
            handler(false, "", found->second);
    }

    std::string token;
    std::string loginOutcome = "granted";
    std::vector<std::vector<std::string>> loginScreens;
    std::map<std::string, NX3::PropertyValue> replies;
    std::vector<std::string> requests;
    std::map<std::string, std::string> lastParameters;
};
