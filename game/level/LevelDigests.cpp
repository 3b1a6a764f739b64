#include "game/level/LevelDigests.h"

#include "game/shell/BuildTable.h"
#include "game/shell/ZMapLoader.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/GameCenter.h"

namespace {

constexpr const char* kPackBoards[] = {
    "forest_lb", "sandy_dam_lb", "junkyard_lb", "city_park_lb", "underground_lb", "market_lb", "bakery_lb"};
constexpr uint32_t kBoardCount = sizeof(kPackBoards) / sizeof(kPackBoards[0]);

} // namespace

ZMapLoader* levelDigestLoader()
{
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

std::string packLeaderboardId(int32_t pack)
{
    if (static_cast<uint32_t>(pack) >= kBoardCount)
        return {};
    return std::string(buildTable[BT_BUNDLE_ID]) + "." + kPackBoards[pack];
}

void submitPackScore(int32_t score, int32_t pack)
{
    const std::string board = packLeaderboardId(pack);
    if (board.empty())
        return;
    NX3::log(NX3::LogLevel::Info, "Level", "Pack score %1 to %2", score, board);
    GameCenter::instance()->reportScore(score, board);
}
