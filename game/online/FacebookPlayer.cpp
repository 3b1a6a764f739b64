/*
 * Builds a player from an id and a name, filling in what is missing by two independent routes. The
 * name comes from the user data, then from a cache shared by all players, then from a request
 * through the network manager. The picture comes from a file in the caches directory or from a
 * download that writes that file. Both requests answer later through callbacks, so the object must
 * withdraw itself from the manager and the loader before it goes.
 */
#include "game/online/FacebookPlayer.h"

#include "game/online/FacebookNetworkManager.h"
#include "game/online/ProgressData.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Loader.h"
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/ui/FileTexture2D.h"
#include "nxkit/ui/Image.h"

#include <map>

namespace {

constexpr uint32_t kPictureSize = 64;
constexpr size_t kMaxIdLength = 64;

// social id to display name, for this run only
std::map<std::string, std::string>& nameCache()
{
    static std::map<std::string, std::string> names;
    return names;
}

bool isIdCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Returns null for an empty path, a missing or empty file and bytes that are no image. A damaged
// cache file therefore counts as missing and leads to a new download.
ZData* readPicture(const std::string& path)
{
    if (path.empty())
        return nullptr;
    ZString* file = ZString::createWithStdString(path);
    if (!ZNative::fileExists(file))
        return nullptr;
    ZData* bytes = ZNative::readFile(file);
    return bytes && bytes->length > 0 && ZNative::isValidImageData(bytes) ? bytes : nullptr;
}

} // namespace

FacebookPlayer* FacebookPlayer::create()
{
    auto* player = new FacebookPlayer();
    player->autorelease();
    return player;
}

bool FacebookPlayer::isSafeId(const std::string& id)
{
    // An id of 64 characters passes and one of 65 fails. Dots and slashes are not in the set, so
    // "../x" is refused and the file name stays inside the caches directory.
    if (id.empty() || id.size() > kMaxIdLength)
        return false;
    for (char c : id) {
        if (!isIdCharacter(c))
            return false;
    }
    return true;
}

std::string FacebookPlayer::picturePath(const std::string& id)
{
    if (!isSafeId(id))
        return std::string();
    // The id "123" gives "friendimage_123" in the caches directory.
    return ZNative::getCachesDirectoryString() + "/" + kPictureFilePrefix + id;
}

void FacebookPlayer::clearNameCache()
{
    nameCache().clear();
}

FacebookPlayer* FacebookPlayer::initWithUserData(const NX::FacebookManager::UserData& user)
{
    init();
    playerId = ZString::createWithStdString(user.id);
    playerId->retain();
    nameResolved = !user.name.empty();
    if (nameResolved)
        setName(ZString::createWithStdString(user.name));
    else
        resolveName();
    if (readPicture(picturePath(user.id))) {
        pictureReady = true;
        return this;
    }
    pictureReady = false;
    downloadPicture();
    return this;
}

void FacebookPlayer::dealloc()
{
    // The manager keeps plain pointers to its delegates, so a player that is still waiting for its
    // name must be taken out before its memory goes.
    FacebookNetworkManager::instance()->removeDelegate(this);
    if (pictureLoader) {
        // The delegate is cleared before the release because the loader may live on elsewhere and
        // would then call a destroyed player.
        pictureLoader->delegate = nullptr;
        pictureLoader->release();
        pictureLoader = nullptr;
    }
    zReleaseAndSet(playerId, static_cast<ZString*>(nullptr));
    zReleaseAndSet(playerName, static_cast<ZString*>(nullptr));
    zReleaseAndSet(progress, static_cast<ProgressData*>(nullptr));
    Player::dealloc();
}

void FacebookPlayer::setName(ZString* text)
{
    // Retaining first matters when the same string is set again: releasing it first could destroy
    // it.
    if (text)
        text->retain();
    zReleaseAndSet(playerName, text);
}

void FacebookPlayer::resolveName()
{
    const auto cached = nameCache().find(playerId->getUtf8String());
    if (cached != nameCache().end()) {
        setName(ZString::createWithStdString(cached->second));
        nameResolved = true;
        return;
    }
    FacebookNetworkManager* manager = FacebookNetworkManager::instance();
    if (manager->isLoggedIn()) {
        // Registered before the request goes out, so the answer cannot come before this player
        // listens. Until then nameResolved stays false.
        manager->addDelegate(this);
        manager->requestUserInfo(playerId->getUtf8String());
        return;
    }
    // Logged out, nobody can be asked: the name stays null but counts as resolved, so a screen
    // need not wait for it.
    setName(nullptr);
    nameResolved = true;
}

void FacebookPlayer::downloadPicture()
{
    const std::string id = playerId->getUtf8String();
    // an id from outside names a file: anything but a plain token is never fetched or stored
    if (!isSafeId(id))
        return;
    pictureLoader = new Loader();
    pictureLoader->init();
    pictureLoader->async = true;
    pictureLoader->timeout = 60.0f;
    pictureLoader->delegate = this;
    pictureLoader->load(
        ZString::createWithStdString(NX::FacebookManager::getPictureUrl(id, kPictureSize, kPictureSize)));
}

void FacebookPlayer::loaderFinished(ZData* data, ZString*, bool success)
{
    if (success && data) {
        // The bytes go only to disk; picture() reads them back from the same path.
        ZNative::writeFile(data, ZString::createWithStdString(picturePath(playerId->getUtf8String())), false);
        pictureReady = true;
    } else {
        pictureReady = false;
    }
    if (pictureLoader) {
        pictureLoader->delegate = nullptr;
        pictureLoader->release();
        pictureLoader = nullptr;
    }
}

void FacebookPlayer::onUserInfoLoaded(FacebookNetworkManager* manager, ZMap<ZString, ZString>* info)
{
    // every answer ends the wait, also one about another player
    nameResolved = true;
    if (!info)
        return;
    const auto id = info->find(ZString::createWithUtf8("id"));
    // An answer about another player leaves this one registered, so its own answer can still set
    // the name later.
    if (id == info->end() || !id->second.get() || !id->second->isEqualToString(playerId))
        return;
    const auto name = info->find(ZString::createWithUtf8("name"));
    // An answer without a name clears the name and its cache entry, so the next player with this
    // id asks again.
    setName(name == info->end() ? nullptr : name->second.get());
    if (playerName)
        nameCache()[playerId->getUtf8String()] = playerName->getUtf8String();
    else
        nameCache().erase(playerId->getUtf8String());
    // Leaving in the middle of the callback does not disturb the manager's loop, which runs over a
    // copy of the set.
    if (manager)
        manager->removeDelegate(this);
}

void FacebookPlayer::onRequestFailed(FacebookNetworkManager*)
{
    // A failure carries no id, so any failed request ends the wait. The player stays registered,
    // and a later answer can still bring its name.
    nameResolved = true;
    setName(nullptr);
}

void FacebookPlayer::setProgressData(ProgressData* data)
{
    if (data)
        data->retain();
    zReleaseAndSet(progress, data);
}

Image* FacebookPlayer::picture()
{
    // Before initialisation there is no id; the empty string then gives an empty path, and the
    // result is null.
    const std::string path = picturePath(playerId ? playerId->getUtf8String() : std::string());
    ZData* bytes = readPicture(path);
    if (!bytes)
        return nullptr;
    FileTexture2D* texture = FileTexture2D::create();
    if (!texture->initWithData(bytes->bytes, static_cast<size_t>(bytes->length), ZString::createWithStdString(path), true,
            PIXEL_FORMAT_RGBA8888))
        return nullptr;
    return Image::createWithTexture(texture);
}
