/*
 * Reads one element of the friends reply into a progress record. The identity, hat, account and
 * global position are filled in first, then the level entities go into a score table that the
 * score getter reads. The JSON counts packs and levels from 1 while the table counts from 0, so
 * the shift happens once, on reading.
 */
#include "game/online/SocialProgressData.h"

#include "game/online/JsonFields.h"

#include <json/json.h>

using JsonFields::member;

namespace {

constexpr int32_t kDefaultHatCode = 4;

// Takes the number before the first colon: "7:" gives 7, and so does "7", since without a colon
// the whole text is parsed. A missing, empty or non-string value gives the default 4, but text
// that does not start with a number gives 0.
int32_t hatCodeOf(const Json::Value& customData)
{
    const std::string text = customData.isString() ? customData.asString() : std::string();
    if (text.empty())
        return kDefaultHatCode;
    int32_t code = 0;
    return JsonFields::parseInt(text.substr(0, text.find(':')), code) ? code : 0;
}

// the first "facebook" account of the element, or null
const Json::Value* accountOf(const Json::Value& element, const std::string& network)
{
    const Json::Value& accounts = member(element, "socialAccounts");
    if (!accounts.isArray())
        return nullptr;
    // The pointer returned leads into the caller's JSON, so it must not be kept longer than that
    // document.
    for (const Json::Value& account : accounts) {
        const Json::Value& type = member(account, "type");
        if (type.isString() && type.asString() == network)
            return &account;
    }
    return nullptr;
}

} // namespace

SocialProgressData* SocialProgressData::create()
{
    auto* progress = new SocialProgressData();
    progress->init();
    // The caller gets no ownership and must retain the record to keep it.
    progress->autorelease();
    return progress;
}

bool SocialProgressData::hasAccount(const Json::Value& element, const std::string& network)
{
    return accountOf(element, network) != nullptr;
}

void SocialProgressData::initWithJson(const Json::Value& element)
{
    id = JsonFields::int64Of(member(element, "playerId"));
    hat = hatCodeOf(member(element, "customData"));
    if (const Json::Value* account = accountOf(element, "facebook"))
        socialAccounts["facebook"]["id"] = JsonFields::textOf(member(*account, "id"));
    const Json::Value& experience = member(element, "experience");
    const Json::Value& global = member(experience, "global");
    currentPack = JsonFields::intOf(member(global, "pack"));
    currentLevel = JsonFields::intOf(member(global, "level"));
    medalCount = JsonFields::intOf(member(global, "medals"));
    const Json::Value& entities = member(experience, "entities");
    // Without a list the scores stay zero, while the fields read above are kept.
    if (!entities.isArray())
        return;
    for (const Json::Value& entity : entities) {
        const Json::Value& type = member(entity, "type");
        if (!type.isString() || type.asString() != "level")
            continue;
        const int32_t score = JsonFields::intOf(member(member(entity, "values"), "score"));
        const std::string entityId = JsonFields::textOf(member(entity, "id"));
        // "3_12" splits into pack 3 and level 12 and lands in scores[2][11]. If a level is listed
        // twice, the later non-zero score wins.
        const size_t split = entityId.find('_');
        int32_t pack = 0;
        int32_t level = 0;
        if (score == 0 || split == std::string::npos || !JsonFields::parseInt(entityId.substr(0, split), pack)
            || !JsonFields::parseInt(entityId.substr(split + 1), level))
            continue;
        // both counted from 1; the check comes first so that the lowest int does not wrap
        if (pack >= 1 && level >= 1 && isLevelInRange(pack - 1, level - 1))
            scores[pack - 1][level - 1] = score;
    }
}

int32_t SocialProgressData::levelScore(int32_t pack, int32_t level)
{
    // Zero stands both for a level without a score and for one outside the table.
    return isLevelInRange(pack, level) ? scores[pack][level] : 0;
}

std::string SocialProgressData::accountId(const std::string& network) const
{
    const auto found = socialAccounts.find(network);
    if (found == socialAccounts.end())
        return std::string();
    const auto id = found->second.find("id");
    return id == found->second.end() ? std::string() : id->second;
}
