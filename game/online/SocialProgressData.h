#pragma once

#include "game/online/ProgressData.h"

#include <map>
#include <string>
#include <unordered_map>

namespace Json {
class Value;
}

/// A friend's progress from one element of the progress server's friends reply.
class SocialProgressData : public ProgressData {
public:
    static SocialProgressData* create();
    const char* className() const override { return "SocialProgressData"; }

    /// Fills the record from one "accountsExperience" element. A field of
    /// another JSON type than expected reads as missing.
    void initWithJson(const Json::Value& element);

    int64_t playerId() override { return id; }
    int32_t pack() override { return currentPack; }
    int32_t level() override { return currentLevel; }
    int32_t medals() override { return medalCount; }
    int32_t hatCode() override { return hat; }
    int32_t levelScore(int32_t pack, int32_t level) override;

    /// The account id of a social network ("facebook"); empty when none.
    std::string accountId(const std::string& network) const;
    /// Whether the element lists an account of the network.
    static bool hasAccount(const Json::Value& element, const std::string& network);

    std::unordered_map<std::string, std::map<std::string, std::string>> socialAccounts;

private:
    int64_t id = 0;
    int32_t currentPack = 0;
    int32_t currentLevel = 0;
    int32_t medalCount = 0;
    int32_t hat = 0;
    int32_t scores[kPacks][kLevels] = {};
};
