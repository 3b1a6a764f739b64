/*
 * Turns ad, session and level events into analytics reports. Session start zeroes the count of
 * levels that session finish reports, and each level start raises it along with the lifetime
 * total. A level passes through start, an optional win and completion: start clears the kept win,
 * the win fills it, and completion reads score and coins from it. Ad reports are routed by the
 * ad's source to the default or the sponsorship category.
 */
#include "game/analytics/AnalyticsEventNames.h"
#include "game/analytics/AnalyticsNames.h"
#include "game/analytics/AnalyticsSources.h"
#include "game/analytics/AnalyticsSupervisor.h"
#include "game/shell/LevelTally.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"

using namespace mok2::analytics;

namespace {

// A text literal picks the overload below, since a char pointer does not convert to a ZObject
// pointer; that overload wraps the text and comes back here.
void put(ZDictionary* parameters, const char* key, ZObject* value)
{
    parameters->setObjectForKey(value, ZString::createWithUtf8(key));
}

void put(ZDictionary* parameters, const char* key, const std::string& text)
{
    put(parameters, key, ZString::createWithStdString(text));
}

} // namespace

void AnalyticsSupervisor::onAdWatched(const AdFacts& ad)
{
    // Sources 0 and 1 share one report, source 2 goes out as a sponsorship, and other values send
    // nothing.
    if (ad.source == 0 || ad.source == 1)
        sendAnalyticsEventWithParams(makeAdAnalyticsEvent(ADS_AD_WATCHED, ad), NX3::defaultAnalyticsCategory);
    else if (ad.source == 2)
        sendSponsorshipReport(SPONSORSHIP_OBJECT_SHOWN, adKindName(ad.kind), ad.bannerId, sponsorshipAnalyticsCategory);
}

void AnalyticsSupervisor::onAdPressed(const AdFacts& ad)
{
    // a press on an ad-network ad is the network's to count
    if (ad.source == 1)
        sendAnalyticsEventWithParams(makeAdAnalyticsEvent(ADS_AD_PRESSED, ad), NX3::defaultAnalyticsCategory);
    else if (ad.source == 2)
        sendSponsorshipReport(SPONSORSHIP_OBJECT_PRESSED, adKindName(ad.kind), ad.bannerId, sponsorshipAnalyticsCategory);
}

void AnalyticsSupervisor::onSessionStart(const Events::SessionStart& session)
{
    // Levels are counted per session, so the count must drop to 0 before the first level start of
    // the new one.
    levelsStartedInSession.set(0);
    if (session.sessionNumber == 1)
        sendAnalyticsEvent(LAUNCH_FIRST_TIME);
    // The lambda borrows `session` by reference, so it may run only while that object lives.
    sendAnalyticsEvent(LAUNCH_SESSION_STARTED, [&](ZDictionary* parameters) {
        put(parameters, "push", pushSourceName(session.pushType, session.pushId));
        put(parameters, "time_offline", ZNumber::numberWithLong(session.timeOffline));
        // Before the first level start there is no last played level to look up, so the text "0"
        // is sent; from then on it is that level's number as text.
        const bool everPlayed = levelsStartedTotal.get() >= 1;
        put(parameters, "last_played_level",
            everPlayed ? std::to_string(getLevelNumber(getLastPlayedPackAndLevel())) : std::string("0"));
        // the delayed-analytics delegate sets it again as the report leaves its queue
        put(parameters, "from_featured_iap", "false");
    });
}

void AnalyticsSupervisor::onSessionFinish(const Events::SessionFinish& session)
{
    sendAnalyticsEvent(LAUNCH_SESSION_COMPLETED, [&](ZDictionary* parameters) {
        put(parameters, "session_time", ZNumber::numberWithLong(session.sessionTime));
        put(parameters, "games_played", ZNumber::numberWithInt(levelsStartedInSession.get()));
    });
}

void AnalyticsSupervisor::onLevelStarted()
{
    levelsStartedInSession.set(levelsStartedInSession.get() + 1);
    levelsStartedTotal.set(levelsStartedTotal.get() + 1);
    // Without this, a level that ends without a win would report the score and coins of an earlier
    // one.
    levelWon = {};
}

void AnalyticsSupervisor::onLevelWon(const Events::Game::LevelOutcome& won)
{
    levelWon = won;
}

void AnalyticsSupervisor::onLevelCompleted(int32_t outcome, int32_t startReason, int32_t ropesCut)
{
    const LevelTally state = currentLevelTally();
    const LevelRef current = getCurrentPackAndLevel();
    // The number comes from the last played level, while the already-won and hard-level checks
    // below use the current one.
    const int32_t levelNumber = getLevelNumber(getLastPlayedPackAndLevel());
    const int32_t mode = state.gameMode;
    // Mode 0 has its own completion record; other modes are looked up by mode number.
    const bool alreadyWon = mode == 0 ? isLevelCompleted(current.pack, current.level)
                                      : isLevelModeDone(current.pack, current.level, mode);
    const AnalyticsSources& sources = analyticsSources();
    // A source that is not set counts as "no" here and in the next line, so the report goes out
    // without it.
    const bool hardLevel = sources.isHardLevel && sources.isHardLevel(current);
    const bool coinLevel = mode == 1 && sources.isCoinFruitsLevel && sources.isCoinFruitsLevel(levelNumber);

    const NX3::AnalyticsCategory category = NX3::defaultAnalyticsCategory;
    NX3::AnalyticsEvent event;
    event.name = GAME_LEVEL_COMPLETED;
    event.setParameter("level", static_cast<long long>(levelNumber), category);
    // Modes count from 0 in the game and from 1 in the report: mode 0 is sent as 1, mode 2 as 3.
    event.setParameter("mode", static_cast<long long>(mode) + 1, category);
    event.setParameter("already_won", alreadyWon, category);
    event.setParameter("reason", levelOutcomeName(outcome), category);
    event.setParameter("result", static_cast<long long>(state.stars), category);
    event.setParameter("ropes_cut", static_cast<long long>(ropesCut), category);
    event.setParameter("balloons", static_cast<long long>(state.balloonsUsed), category);
    event.setParameter("bombs", static_cast<long long>(state.bombsUsed), category);
    event.setParameter("teleports", static_cast<long long>(state.teleportsUsed), category);
    // hints are counted among the power-ups but reported on their own
    event.setParameter("powerups", static_cast<long long>(state.powerUpsUsed - state.hintsUsed), category);
    event.setParameter("score", static_cast<long long>(levelWon.score), category);
    // Outcomes 0 and 3, which `levelOutcomeName` calls "won" and "hint", count as one candy eaten;
    // the others as none.
    event.setParameter("candies_eaten", static_cast<long long>(outcome == 0 || outcome == 3 ? 1 : 0), category);
    event.setParameter("hard_level", hardLevel, category);
    event.setParameter("start_reason", levelStartReasonName(startReason), category);
    // Coins of a win are reported just for a coin-fruits level, which needs mode 1; elsewhere 0 is
    // sent even if the win brought coins.
    event.setParameter("coin_fruits_bonus", static_cast<long long>(coinLevel ? levelWon.coins : 0), category);
    sendAnalyticsEventWithParams(std::move(event), category);
}
