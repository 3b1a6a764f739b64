/*
 * Checks a level file against a table of expected MD5 strings, reading it through one shared
 * loader; unknown packs, levels out of range and unreadable maps fail the check.
 */
#include "game/level/LevelDigests.h"

#include "game/shell/ZMapLoader.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"

ZMapLoader* levelDigestLoader()
{
    // The lambda runs once, on the first call, and its retain keeps the loader alive across later
    // calls.
    static ZMapLoader* loader = [] {
        ZMapLoader* made = ZMapLoader::create(ZString::createWithUtf8("mok2"), nullptr);
        made->retain();
        return made;
    }();
    return loader;
}

bool verifyLevelDigest(ZMapLoader* loader, int32_t pack, int32_t level)
{
    const auto& table = expectedLevelDigests();
    const auto entry = table.find(pack);
    if (!loader || entry == table.end() || level < 0 || level >= static_cast<int32_t>(entry->second.size()))
        return false;
    // the loader numbers packs from 1
    ZString* name = loader->getMapName(pack + 1, level);
    ZData* bytes = name ? loader->readMapData(name) : nullptr;
    const char* expected = entry->second[level];
    if (!bytes || !expected)
        return false;
    ZString* digest = bytes->md5HexString();
    return digest && digest->isEqualToString(ZString::createWithUtf8(expected));
}
