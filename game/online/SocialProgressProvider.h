#pragma once

#include "game/online/FacebookNetworkManagerDelegate.h"
#include "nxkit/platform/ios/FacebookManager.h"
#include "nxkit/platform/ios/LoaderDelegate.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

class Loader;
class SocialProgressData;
class SocialProgressProviderDelegate;

/// The progress server's client: reports this player's progress and asks for
/// the progress of the player's friends. At most one report and one friends
/// request run at a time; another one meanwhile is dropped. Main thread.
class SocialProgressProvider : public LoaderDelegate, public FacebookNetworkManagerDelegate {
public:
    /// "friendsProgress.json" in the caches folder: the last friends reply that parsed.
    static constexpr char kCacheFileName[] = "friendsProgress.json";

    static SocialProgressProvider* instance();

    void addDelegate(SocialProgressProviderDelegate* delegate) { delegates.insert(delegate); }
    void removeDelegate(SocialProgressProviderDelegate* delegate) { delegates.erase(delegate); }

    /// Reports every level.
    void reportProgressData();
    /// Reports one level (0-based), or every level when either is -1. Registers first
    /// when no secure id is stored.
    void reportProgressDataInternal(int32_t pack, int32_t level);
    /// Asks for the progress of the friends whose ids are the map's keys.
    void requestProgressOfFriends(const std::map<std::string, NX::FacebookManager::UserData>& friends);

    void loaderFinished(ZData* data, ZString* url, bool success) override;
    /// Forgets the friends' progress and removes the cache file.
    void onLoggedOut(FacebookNetworkManager* manager) override;

    /// The report's document as sent (styled JSON).
    static std::string buildReport(int32_t pack, int32_t level);
    /// The friends request's document as sent.
    static std::string buildFriendsRequest(const std::map<std::string, NX::FacebookManager::UserData>& friends);
    /// The records of a friends reply; false, leaving records alone, on a syntax error.
    static bool parseFriendsReply(const std::string& bytes, ZArray<SocialProgressData>* records);

    bool isReportRunning() const { return reportLoader != nullptr; }

private:
    Loader* startPost(const std::string& url, const std::string& body);
    static void dropLoader(Loader*& loader);

    std::set<SocialProgressProviderDelegate*> delegates;
    Loader* friendsLoader = nullptr;
    Loader* reportLoader = nullptr;
    ZArray<SocialProgressData>* friendsProgress = nullptr;
};
