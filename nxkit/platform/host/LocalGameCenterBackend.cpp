/*
 * Answers inside the call itself, so a handler has already run when the method returns; an empty
 * handler is skipped. Reported records live in one map, which loading copies out and resetting
 * clears.
 */
#include "nxkit/platform/host/LocalGameCenterBackend.h"

#include "nxkit/core/Log.h"

#include <vector>

namespace NX3::Host {

void LocalGameCenterBackend::setAuthenticateHandler(AuthenticateHandler handler)
{
    if (handler)
        handler(false);
}

void LocalGameCenterBackend::loadAchievements(LoadAchievementsHandler handler)
{
    std::vector<GameCenterAchievementRecord> records;
    // The map's order sorts the list by identifier, not by time of report.
    for (const auto& [identifier, record] : m_records)
        records.push_back(record);
    if (handler)
        handler(false, records);
}

void LocalGameCenterBackend::loadAchievementDescriptions(LoadDescriptionsHandler handler)
{
    if (handler)
        handler({});
}

void LocalGameCenterBackend::reportAchievements(const std::vector<GameCenterAchievementRecord>& achievements,
    ResultHandler handler)
{
    for (const GameCenterAchievementRecord& record : achievements) {
        // A later report replaces the earlier record even when it is lower: 80 percent followed by
        // 50 leaves 50.
        m_records[record.identifier] = record;
        log(LogLevel::Info, LogTags::Achievements, "Local game service: %1 at %2 percent", record.identifier,
            record.percentComplete);
    }
    if (handler)
        handler(false);
}

// The score is accepted but not kept; only achievements are stored.
void LocalGameCenterBackend::reportScore(int64_t, const std::string&, ResultHandler handler)
{
    if (handler)
        handler(false);
}

void LocalGameCenterBackend::resetAchievements(ResultHandler handler)
{
    m_records.clear();
    if (handler)
        handler(false);
}

void LocalGameCenterBackend::presentScreen(GameCenterScreen screen)
{
    log(LogLevel::Info, LogTags::Achievements, "Local game service screen %1", static_cast<int>(screen));
}

} // namespace NX3::Host
