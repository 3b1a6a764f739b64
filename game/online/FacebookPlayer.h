#pragma once

#include "game/online/FacebookNetworkManagerDelegate.h"
#include "game/online/Player.h"
#include "nxkit/platform/ios/FacebookManager.h"
#include "nxkit/platform/ios/LoaderDelegate.h"

#include <string>

class Loader;
class ProgressData;

/// A social network player with a name, a picture cached on disk and a
/// progress record. The picture is downloaded once per id; an id that is not
/// a plain token gets neither a file nor a download. Main thread.
class FacebookPlayer : public Player, public LoaderDelegate, public FacebookNetworkManagerDelegate {
public:
    /// The picture cache file is this prefix and the id.
    static constexpr char kPictureFilePrefix[] = "friendimage_";

    /// Autoreleased, not initialised.
    static FacebookPlayer* create();
    const char* className() const override { return "FacebookPlayer"; }
    /// Takes id and name; asks for a missing name and downloads a missing picture.
    FacebookPlayer* initWithUserData(const NX::FacebookManager::UserData& user);
    void dealloc() override;

    /// Ids of `[A-Za-z0-9_-]{1,64}`: they name a cache file and a path segment.
    static bool isSafeId(const std::string& id);
    /// The cache file of an id; empty for an unsafe id.
    static std::string picturePath(const std::string& id);
    /// Forgets every cached name (tests).
    static void clearNameCache();

    Image* picture() override;
    bool hasPicture() override { return pictureReady; }
    ZString* id() override { return playerId; }
    ZString* name() override { return playerName; }
    bool isNameResolved() override { return nameResolved; }

    /// Not retained for the caller.
    ProgressData* progressData() { return progress; }
    void setProgressData(ProgressData* data);

    void loaderFinished(ZData* data, ZString* url, bool success) override;
    void onUserInfoLoaded(FacebookNetworkManager* manager, ZMap<ZString, ZString>* info) override;
    void onRequestFailed(FacebookNetworkManager* manager) override;

private:
    void resolveName();
    void downloadPicture();
    void setName(ZString* text);

    ZString* playerId = nullptr;
    ZString* playerName = nullptr;
    ProgressData* progress = nullptr;
    bool pictureReady = false;
    Loader* pictureLoader = nullptr;
    bool nameResolved = false;
};
