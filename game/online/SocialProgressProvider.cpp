/*
 * Posts the player's own progress to the server and fetches that of friends, with at most one
 * request of each kind running. Both requests need a registered id, so they ask for one first and
 * start over once it is there. Replies arrive in loaderFinished, which tells them apart by
 * address, stores and caches the friends' records, notifies the delegates and drops the loader so
 * that the next request can start. Logging out discards the records and their cache file.
 */
#include "game/online/SocialProgressProvider.h"

#include "game/online/FacebookNetworkManager.h"
#include "game/online/FacebookPlayer.h"
#include "game/online/JsonFields.h"
#include "game/online/ProgressQuery.h"
#include "game/online/SocialProgressData.h"
#include "game/online/SocialProgressProviderDelegate.h"
#include "game/online/UuidRequester.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/GameProgress.h"
#include "game/shell/ServiceAddresses.h"
#include "game/store/StoreHelper.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Loader.h"
#include "nxkit/platform/ios/ZNative.h"

#include <json/json.h>

namespace {

constexpr char kSocialProgressTag[] = "SocialProgress";

std::string addressOf(ZString* url)
{
    return url ? url->getUtf8String() : std::string();
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    // An empty prefix matches nothing; otherwise an address that is not configured would claim
    // every reply.
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

std::string styled(const Json::Value& document)
{
    Json::StreamWriterBuilder writer;
    return Json::writeString(writer, document);
}

int32_t scoreOf(int32_t pack, int32_t level)
{
    return getLevelScore(pack, level, 0) + getLevelScore(pack, level, 1) + getLevelScore(pack, level, 2);
}

ZString* progressCachePath()
{
    return ZNative::getCachesPath(ZString::createWithUtf8(SocialProgressProvider::kCacheFileName));
}

} // namespace

SocialProgressProvider* SocialProgressProvider::instance()
{
    static SocialProgressProvider* provider = new SocialProgressProvider();
    return provider;
}

void SocialProgressProvider::reportProgressData()
{
    // -1 for both asks for every level with a score.
    reportProgressDataInternal(-1, -1);
}

void SocialProgressProvider::reportProgressDataInternal(int32_t pack, int32_t level)
{
    // A report asked for while another is running is dropped, not queued.
    if (!isSocialProgressEnabled() || reportLoader)
        return;
    if (UuidRequester::secureId().empty()) {
        // After registration the method runs again from the top, so the switch and the running
        // loader are checked anew. When registration fails, the report is given up.
        UuidRequester::instance()->request([this, pack, level](bool registered) {
            if (registered)
                reportProgressDataInternal(pack, level);
        });
        return;
    }
    const std::string address = addressOf(F2P_REGISTRATION_URL);
    if (address.empty())
        return;
    reportLoader = startPost(ProgressQuery::registrationUrl(address), buildReport(pack, level));
}

std::string SocialProgressProvider::buildReport(int32_t pack, int32_t level)
{
    Json::Value document(Json::objectValue);
    Player* player = FacebookNetworkManager::instance()->currentPlayer();
    if (player && player->id()) {
        Json::Value account(Json::objectValue);
        account["type"] = "facebook";
        account["id"] = player->id()->getUtf8String();
        // Appending to a value that is still null makes it an array, so no array has to be created
        // first.
        document["socialAccounts"].append(account);
    } else {
        document["socialAccounts"] = Json::Value();
    }
    Json::Value& experience = document["experience"];
    experience["global"]["medals"] = getTotalMedals();
    experience["global"]["pack"] = getCurrentPack();
    experience["global"]["level"] = getCurrentLevel();
    Json::Value entities(Json::arrayValue);
    // A single -1 is enough: pack 2 with level -1 still reports all packs, not just pack 2.
    const bool all = pack == -1 || level == -1;
    for (int32_t p = 0; p < kPackCount; ++p) {
        for (int32_t l = 0; l < kLevelsPerPack; ++l) {
            if (!all && (p != pack || l != level))
                continue;
            const int32_t score = scoreOf(p, l);
            // Levels without a score are left out, even when the caller named that very level; the
            // rest of the report is still sent.
            if (score <= 0)
                continue;
            Json::Value entity(Json::objectValue);
            entity["type"] = "level";
            // Ids count from 1, so p = 0 and l = 4 give "1_5", the form
            // SocialProgressData::initWithJson splits again.
            entity["id"] = std::to_string(p + 1) + "_" + std::to_string(l + 1);
            entity["values"]["score"] = score;
            entities.append(entity);
        }
    }
    // With no scored level the field goes out as null, not as an empty array.
    experience["entities"] = entities.empty() ? Json::Value() : entities;
    // The colon ends the hat code: code 2 is sent as "2:", and the reading side takes what stands
    // before the colon.
    document["customData"] = std::to_string(StoreHelper::getSelectedHatCode()) + ":";
    return styled(document);
}

void SocialProgressProvider::requestProgressOfFriends(const std::map<std::string, NX::FacebookManager::UserData>& friends)
{
    if (!isSocialProgressEnabled() || friendsLoader)
        return;
    if (UuidRequester::secureId().empty()) {
        // The map is captured by value because the answer may come after the caller's map is gone.
        UuidRequester::instance()->request([this, friends](bool registered) {
            if (registered)
                requestProgressOfFriends(friends);
        });
        return;
    }
    const std::string address = addressOf(F2P_EXPERIENCE_URL);
    if (address.empty())
        return;
    friendsLoader = startPost(ProgressQuery::friendsUrl(address), buildFriendsRequest(friends));
}

std::string SocialProgressProvider::buildFriendsRequest(const std::map<std::string, NX::FacebookManager::UserData>& friends)
{
    Json::Value document(Json::objectValue);
    // Stays null when there are no friends; the first append turns it into an array. The keys of
    // the map are the account ids, and the user data is not sent.
    document["socialAccounts"] = Json::Value();
    for (const auto& entry : friends) {
        Json::Value account(Json::objectValue);
        account["type"] = "facebook";
        account["id"] = entry.first;
        document["socialAccounts"].append(account);
    }
    return styled(document);
}

// Answers false only when the bytes cannot be parsed. A reply without the list counts as a success
// with no records, so the caller replaces its former list with an empty one.
bool SocialProgressProvider::parseFriendsReply(const std::string& bytes, ZArray<SocialProgressData>* records)
{
    Json::Value reply;
    if (!JsonFields::parse(bytes, reply)) {
        NX3::log(NX3::LogLevel::Warning, kSocialProgressTag, "The progress server's reply of %1 bytes is not JSON within the limits; dropped",
                 bytes.size());
        return false;
    }
    const Json::Value& elements = JsonFields::member(reply, "accountsExperience");
    if (!elements.isArray()) {
        NX3::log(NX3::LogLevel::Warning, kSocialProgressTag, "The progress server's reply has no accountsExperience list; read as no friends");
        return true;
    }
    for (const Json::Value& element : elements) {
        // Elements that are not objects or name no facebook account are skipped without failing
        // the reply.
        if (!element.isObject() || !SocialProgressData::hasAccount(element, "facebook"))
            continue;
        SocialProgressData* record = SocialProgressData::create();
        record->initWithJson(element);
        records->addObject(record);
    }
    return true;
}

// The reference from new passes to the caller, which keeps it in reportLoader or friendsLoader
// until dropLoader releases it. The delegate set here is what brings the answer to loaderFinished.
Loader* SocialProgressProvider::startPost(const std::string& url, const std::string& body)
{
    auto* loader = new Loader();
    loader->init();
    loader->async = true;
    loader->timeout = 60.0f;
    loader->delegate = this;
    loader->name = "progress server";
    loader->maxBodyBytes = NX3::Host::kDocumentReplyLimit;
    loader->post(ZString::createWithStdString(url),
        ZData::createWithBytes(body.data(), static_cast<int32_t>(body.size())));
    return loader;
}

// Takes the field by reference to null it, which lets the next request of that kind through. The
// delegate is cleared before the release, so a loader still held elsewhere cannot call back.
void SocialProgressProvider::dropLoader(Loader*& loader)
{
    if (!loader)
        return;
    loader->delegate = nullptr;
    loader->release();
    loader = nullptr;
}

void SocialProgressProvider::loaderFinished(ZData* data, ZString* url, bool success)
{
    const std::string from = addressOf(url);
    if (startsWith(from, addressOf(F2P_EXPERIENCE_URL))) {
        ZArray<SocialProgressData>* records = ZArray<SocialProgressData>::create();
        const std::string bytes = JsonFields::bytesOf(data);
        // After a failed or unreadable reply the former records and the cache file stay as they
        // are, and no delegate is called. The loader is dropped in either case.
        if (success && parseFriendsReply(bytes, records)) {
            // The field holds its own reference, so the new list is retained and the one it
            // replaces is released.
            records->retain();
            if (friendsProgress)
                friendsProgress->release();
            friendsProgress = records;
            // The cache gets the reply's raw bytes, not the parsed records.
            ZNative::writeFile(data, progressCachePath(), false);
            // Iterates over a copy, so a delegate may register or leave during its call without
            // upsetting the loop.
            const std::set<SocialProgressProviderDelegate*> listeners = delegates;
            for (SocialProgressProviderDelegate* delegate : listeners)
                delegate->progressOfFriendsReceived(this, friendsProgress);
        }
        dropLoader(friendsLoader);
    } else if (startsWith(from, addressOf(F2P_REGISTRATION_URL))) {
        dropLoader(reportLoader);
    }
}

void SocialProgressProvider::onLoggedOut(FacebookNetworkManager*)
{
    ZNative::removeFile(progressCachePath());
    if (friendsProgress)
        friendsProgress->release();
    // Nulled so that the next reply or logout does not release the same list again.
    friendsProgress = nullptr;
}
