/*
 * Lets the banner code work with std::string while the platform layer takes ZString: paths, keys
 * and values are converted on the way in, and strings read back are copied out. File calls go
 * straight to ZNative, preference calls to the shared Preferences object when there is one. The id
 * lists are plain comma-joined text, so they can be kept as a preference string.
 */
#include "game/banners/BannerFiles.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNative.h"

#include <sstream>

namespace {

ZString* text(const std::string& value)
{
    return ZString::createWithStdString(value);
}

} // namespace

std::string bannerCachesPath(const std::string& name)
{
    return ZNative::getCachesDirectoryString() + "/" + name;
}

bool bannerFileExists(const std::string& path)
{
    return ZNative::fileExists(text(path));
}

void writeBannerFile(const std::string& path, ZData* bytes)
{
    ZNative::writeFile(bytes, text(path), false);
}

void removeBannerFile(const std::string& path)
{
    ZNative::removeFile(text(path));
}

// Skipping empty pieces makes "3,,42" read as 3 and 42, and an empty string as no ids.
std::vector<int32_t> parseIdList(const std::string& list)
{
    std::vector<int32_t> ids;
    std::istringstream pieces(list);
    std::string piece;
    while (std::getline(pieces, piece, ',')) {
        if (!piece.empty())
            ids.push_back(text(piece)->intValue());
    }
    return ids;
}

// The comma goes before each id but the first, so 3 and 17 give "3,17", which parseIdList reads
// back unchanged.
std::string joinIdList(const std::vector<int32_t>& ids)
{
    std::string list;
    for (size_t i = 0; i < ids.size(); ++i)
        list += (i ? "," : "") + std::to_string(ids[i]);
    return list;
}

int32_t bannerPrefInt(const std::string& key, int32_t defaultValue)
{
    return Preferences::instance ? Preferences::instance->getIntForKey(text(key), defaultValue) : defaultValue;
}

// Preferences takes the value first and the key second, the reverse of this function's own order.
void setBannerPrefInt(const std::string& key, int32_t value)
{
    if (Preferences::instance)
        Preferences::instance->setIntForKey(value, text(key), false);
}

double bannerPrefDouble(const std::string& key, double defaultValue)
{
    return Preferences::instance ? Preferences::instance->getDoubleForKey(text(key), defaultValue) : defaultValue;
}

void setBannerPrefDouble(const std::string& key, double value)
{
    if (Preferences::instance)
        Preferences::instance->setDoubleForKey(value, text(key), false);
}

// A missing key and a stored empty string both come back empty, so callers can't tell them apart.
std::string bannerPrefString(const std::string& key)
{
    ZString* value = Preferences::instance ? Preferences::instance->getStringForKey(text(key), nullptr) : nullptr;
    return value ? value->getUtf8String() : std::string();
}

void setBannerPrefString(const std::string& key, const std::string& value)
{
    if (Preferences::instance)
        Preferences::instance->setStringForKey(text(value), text(key), false);
}
