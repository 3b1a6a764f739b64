/*
 * Sends a map pack's total score to its leaderboard after a won level set a new record. The total
 * is summed afresh from the stored level scores, not taken from the event, and the pack number
 * picks the board by its position in a table.
 */
#include "game/online/PackLeaderboard.h"

#include "game/shell/BuildTable.h"
#include "game/shell/GameProgress.h"
#include "game/shell/GameReports.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/platform/ios/GameCenter.h"

#include <memory>

namespace {

constexpr const char* kPackBoards[] = {
    "forest_lb", "sandy_dam_lb", "junkyard_lb", "city_park_lb", "underground_lb", "market_lb", "bakery_lb"};
constexpr uint32_t kBoardCount = sizeof(kPackBoards) / sizeof(kPackBoards[0]);
constexpr int32_t kPackLevels = 24;
constexpr int32_t kMaxFairLevelScore = 6000;

} // namespace

namespace PackLeaderboard {

std::string packLeaderboardId(int32_t pack)
{
    // The unsigned cast catches negative packs with the same test: -1 becomes 4294967295, which is
    // not below the 7 boards. Pack 0 gives the bundle id followed by ".forest_lb".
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

int32_t packTotalScore(int32_t pack)
{
    int32_t total = 0;
    for (int32_t level = 0; level < kPackLevels; ++level) {
        const int32_t score = getLevelScore(pack, level, 0);
        // a score no level can give means tampered progress: nothing goes to the board
        if (score > kMaxFairLevelScore)
            return 0;
        // With 24 levels of at most 6000 points each, the sum stays within 144000.
        total += score;
    }
    return total;
}

void install()
{
    // Weak, so remembering the bus does not keep it alive, and a later bus can be subscribed in
    // its turn.
    static std::weak_ptr<NX3::EventBus> subscribed;
    const auto bus = NX3::eventBusNotYetSeen(subscribed);
    if (!bus)
        return;
    // for as long as the bus lives
    bus->subscribeVoid<Events::Game::LevelWon>([](const Events::Game::LevelWon& e) {
           // the extra-levels packs have no board
           if (e.outcome.record > 0)
               submitPackScore(packTotalScore(e.outcome.pack), e.outcome.pack);
       })
        .detach();
}

} // namespace PackLeaderboard
