/*
 * Checks which analytics report the supervisor sends for a game event, with its exact name,
 * parameters and consumer. The rows of a table call the supervisor's handlers directly or post
 * events on the bus, and one parameterised test compares what was delivered with the lines the row
 * lists. `playLevel` and `winLevel` put game state and stored progress in place for the level
 * reports, and rows replace functions in the shared `analyticsSources` where a report asks the
 * game for a fact. Two further tests check a second listener on the bus and all the posted rows in
 * one run.
 */
#include "game/banners/SponsorshipEvents.h"
#include "game/shell/EconomyEvents.h"
#include "game/online/CloudEvents.h"
#include "game/scene/GameState.h"
#include "game/shell/CoinsEvents.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameProgress.h"
#include "game/shell/GameReports.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PurchaseHelper.h"
#include "game/shell/HatEvents.h"
#include "nxad/AdsEvents.h"
#include "nxkit/app/SessionHelper.h"
#include "tests/game/analytics/SupervisorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

namespace {

using Lines = std::vector<std::string>;

// `act` may use the fixture to post on the bus or the supervisor to call a handler. `delivered`
// holds one line per report: D for the ordinary reports or S for Sponsorship, then the event, its
// parameters and the user properties as JSON.
struct ReportCase {
    const char* name;
    std::function<void(SupervisorTest&, AnalyticsSupervisor&)> act;
    Lines delivered;
};

// Codes go in raw, so a row can pass ones outside the name tables. Going by the rows, source 0 is
// an ad network, 1 cross-promotion, 2 a sponsorship and 3 another promotion.
AdFacts ad(int32_t kind, int32_t location, int32_t reason, int32_t source, std::string bannerId = {}, bool rewarded = false)
{
    AdFacts facts;
    facts.kind = kind;
    facts.location = location;
    facts.reason = reason;
    facts.source = source;
    facts.bannerId = std::move(bannerId);
    facts.rewarded = rewarded;
    return facts;
}

class AnalyticsReportsTest : public SupervisorTest, public ::testing::WithParamInterface<ReportCase> { };

// GoogleTest takes only letters, digits and underscores in a parameter's name, so other characters
// become `_`. The names of one table must still differ after that, or its tests cannot be
// registered.
std::string caseName(const ::testing::TestParamInfo<ReportCase>& info)
{
    std::string name;
    // `isalnum` is undefined for negative values, which a plain `char` may hold, hence the cast.
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

TEST_P(AnalyticsReportsTest, PostedEventGivesItsReport)
{
    SCOPED_TRACE(GetParam().name);
    GetParam().act(*this, *supervisor);
    EXPECT_EQ(delivered(), GetParam().delivered);
}

// Kind, location and reason turn into words through the name tables: 0, 1, 0 is banner, mmenu,
// autoad. An empty banner id is left out of the ADS reports here but sent as empty text in the
// sponsorship one. `pack` and `level` appear once a level has been started.
const ReportCase kAdCases[] = {
    {"network ad watched, no level ever started",
        [](SupervisorTest&, AnalyticsSupervisor& s) { s.onAdWatched(ad(0, 1, 0, 0)); },
        {R"(D ADS_AD_WATCHED {"location":"mmenu","reason":"autoad","type":"banner"} {})"}},
    {"network ad pressed is not reported", [](SupervisorTest&, AnalyticsSupervisor& s) { s.onAdPressed(ad(0, 1, 0, 0)); }, {}},
    {"cross-promotion pressed, kind 3 and unknown codes",
        [](SupervisorTest&, AnalyticsSupervisor& s) { s.onAdPressed(ad(3, 0, 0, 1, "77")); },
        {R"(D ADS_AD_PRESSED {"banner_id":"77","location":"none","reason":"autoad","type":"interstitial"} {})"}},
    {"other promotional banners send nothing",
        [](SupervisorTest&, AnalyticsSupervisor& s) {
            // Source 3 sends neither its view nor its press, although the kind and location codes
            // are ones that other sources report.
            s.onAdWatched(ad(4, 1, 0, 3));
            s.onAdPressed(ad(4, 1, 0, 3));
        },
        {}},
    {"sponsorship banner with an empty id goes to Sponsorship only",
        [](SupervisorTest&, AnalyticsSupervisor& s) { s.onAdWatched(ad(0, 3, 0, 2)); },
        {R"(S SPONSORSHIP_OBJECT_SHOWN {"banner_id":"","type":"banner"} {})"}},
    {"sponsorship banner pressed",
        [](SupervisorTest&, AnalyticsSupervisor& s) { s.onAdPressed(ad(6, 3, 0, 2, "5")); },
        {R"(S SPONSORSHIP_OBJECT_PRESSED {"banner_id":"5","type":"custom"} {})"}},
    {"video watched and pressed both count and carry rewarded, with the last level once one started",
        [](SupervisorTest& t, AnalyticsSupervisor& s) {
            // Pack 1 is reported as it is, level index 4 as 5.
            setLastPlayedPackAndLevel({1, 4});
            s.onLevelStarted();
            s.onAdWatched(ad(2, 6, 5, 0, "", true));
            s.onAdPressed(ad(2, 2, 9, 1));
            // The view and the press each add one to the stored count. `rewarded` is sent for a
            // video even when it is false; the banner rows above do not have it.
            EXPECT_EQ(getPrefsInt(VIDEO_ADS_WATCHED), 2);
            (void)t;
        },
        {R"(D ADS_AD_WATCHED {"level":5,"location":"energy_popup","pack":1,"reason":"energy","rewarded":true,"type":"video"} {})",
            R"(D ADS_AD_PRESSED {"level":5,"location":"levwonscr","pack":1,"reason":"player","rewarded":false,"type":"video"} {})"}},
};
// One test body serves all the tables; the prefix given here tells their suites apart.
INSTANTIATE_TEST_SUITE_P(Ads, AnalyticsReportsTest, ::testing::ValuesIn(kAdCases), caseName);

Events::SessionStart sessionStart(int32_t number, int32_t pushType, int32_t pushId, int64_t offline)
{
    Events::SessionStart start;
    start.sessionNumber = number;
    start.pushType = pushType;
    start.pushId = pushId;
    start.timeOffline = offline;
    return start;
}

// Session number 1 adds LAUNCH_FIRST_TIME ahead of the session report; 2 and 3 do not. Numbers in
// these reports travel as text, such as the 3600 of time_offline, and `last_played_level` is 0
// while no level has been played.
const ReportCase kSessionCases[] = {
    {"first session: first launch, then the session start",
        [](SupervisorTest& t, AnalyticsSupervisor&) { t.post(sessionStart(1, 0, 0, 0)); },
        {"D LAUNCH_FIRST_TIME {} {}",
            R"(D LAUNCH_SESSION_STARTED {"from_featured_iap":"false","last_played_level":"0","push":"none","time_offline":"0"} {})"}},
    {"later session from reengagement notification 42",
        [](SupervisorTest& t, AnalyticsSupervisor&) { t.post(sessionStart(3, 1, 42, 3600)); },
        {R"(D LAUNCH_SESSION_STARTED {"from_featured_iap":"false","last_played_level":"0","push":"local_reengagement","time_offline":"3600"} {})"}},
    {"local notification 44 and a remote one",
        [](SupervisorTest& t, AnalyticsSupervisor&) {
            // Type 1 is told apart by its id: 44 is plain `local`, whereas 42 in the row above is
            // `local_reengagement`. Type 2 is a server push, here with id 7.
            t.post(sessionStart(2, 1, 44, 0));
            t.post(sessionStart(2, 2, 7, 0));
        },
        {R"(D LAUNCH_SESSION_STARTED {"from_featured_iap":"false","last_played_level":"0","push":"local","time_offline":"0"} {})",
            R"(D LAUNCH_SESSION_STARTED {"from_featured_iap":"false","last_played_level":"0","push":"server","time_offline":"0"} {})"}},
    {"two levels, then a new session: games played 2, then the counter starts again",
        [](SupervisorTest& t, AnalyticsSupervisor& s) {
            setLastPlayedPackAndLevel({0, 6});
            s.onLevelStarted();
            s.onLevelStarted();
            // The finish reports the two started levels as games_played and the 95 as
            // session_time. After the next session's start the session counter is back at 0, while
            // the total stays 2.
            t.post(Events::SessionFinish{1, 95});
            t.post(sessionStart(2, 0, 0, 400));
            EXPECT_EQ(s.levelsStartedInSession.get(), 0);
            EXPECT_EQ(s.levelsStartedTotal.get(), 2);
        },
        {R"(D LAUNCH_SESSION_COMPLETED {"games_played":"2","session_time":"95"} {})",
            R"(D LAUNCH_SESSION_STARTED {"from_featured_iap":"false","last_played_level":"7","push":"none","time_offline":"400"} {})"}},
};
INSTANTIATE_TEST_SUITE_P(Sessions, AnalyticsReportsTest, ::testing::ValuesIn(kSessionCases), caseName);

const ReportCase kMapCases[] = {
    {"gate openings: the number, the way, the line and the coins of a bought one",
        [](SupervisorTest&, AnalyticsSupervisor& s) {
            s.onGatesOpened(3, "medal", "main");
            s.onGatesOpened(10002, "ad", "side");
            // The fourth argument is the coins paid. It is reported when given, 0 included, so the
            // next call still has a currency_hard_spent key, which the openings by medal and ad
            // lack.
            s.onGatesOpened(4, "money", "main", 150);
            s.onGatesOpened(10003, "money", "side", 0);
        },
        {R"(D MAP_GATES_OPENED {"gate_number":"3","method":"medal","type":"main"} {})",
            R"(D MAP_GATES_OPENED {"gate_number":"10002","method":"ad","type":"side"} {})",
            R"(D MAP_GATES_OPENED {"currency_hard_spent":"150","gate_number":"4","method":"money","type":"main"} {})",
            R"(D MAP_GATES_OPENED {"currency_hard_spent":"0","gate_number":"10003","method":"money","type":"side"} {})"}},
};
INSTANTIATE_TEST_SUITE_P(Map, AnalyticsReportsTest, ::testing::ValuesIn(kMapCases), caseName);

/// Pack 0 level 6 is a hard level, and its number 7 a coin-fruits level.
void analyticsSourcesForCoinLevel()
{
    // The reference leads to the shared sources, so the handlers ask these functions from now on.
    // One gets the zero-based level and the other the level's number, which is why 6 and 7 mean
    // the same level. Level rows that skip this call expect hard_level false.
    mok2::analytics::AnalyticsSources& sources = mok2::analytics::analyticsSources();
    sources.isHardLevel = [](LevelRef level) { return level == LevelRef{0, 6}; };
    sources.isCoinFruitsLevel = [](int32_t number) { return number == 7; };
}

/// A level of pack 0, level 6 played in `mode` with one bomb and two hints.
void playLevel(SupervisorTest& t, int32_t mode)
{
    setCurrentPackAndLevel({0, 6});
    setLastPlayedPackAndLevel({0, 6});
    GameState* state = GameState::instance();
    // The counters are cleared and the mode is set before the start is posted, and the power-ups
    // come after the clearing, so that they count for this play alone.
    state->resetLevelCounters();
    state->setGameMode(mode);
    t.post(Events::Game::LevelStarted{0, 6, mode});
    // The bomb and the two hints make three uses, but the reports expect bombs 1 and powerups 1,
    // so powerups is not the sum of all uses.
    state->usePowerUp(5);
    state->usePowerUp(3);
    state->usePowerUp(3);
}

/// The level `playLevel` plays, won with a score and coins.
void winLevel(SupervisorTest& t, int32_t mode)
{
    // Has to come first, since a new start discards the win of the level before. The score and
    // coins reach the report through the event posted at the end.
    playLevel(t, mode);
    Events::Game::LevelOutcome won;
    won.pack = 0;
    won.level = 6;
    won.mode = mode;
    won.score = 4200;
    won.coins = 15;
    t.post(Events::Game::LevelWon{won});
}

const ReportCase kLevelCases[] = {
    {"won in normal mode: already won once stored, coins not a coin-fruits bonus",
        [](SupervisorTest& t, AnalyticsSupervisor& s) {
            winLevel(t, 0);
            // The posted win does not by itself make `already_won` true, as the next row shows;
            // this stored mark does.
            setLevelCompleted(0, 6, true);
            analyticsSourcesForCoinLevel();
            // The arguments are outcome, start reason and ropes cut: 0, 0, 3 gives won, start and
            // 3. The score of 4200 comes from the win posted before.
            s.onLevelCompleted(0, 0, 3);
        },
        {R"(D GAME_LEVEL_COMPLETED {"already_won":true,"balloons":0,"bombs":1,"candies_eaten":1,"coin_fruits_bonus":0,"hard_level":true,"level":7,"mode":1,"powerups":1,"reason":"won","result":0,"ropes_cut":3,"score":4200,"start_reason":"start","teleports":0} {})"}},
    {"hint outcome, start reason 3, fruit challenge on a hard coin level",
        [](SupervisorTest& t, AnalyticsSupervisor& s) {
            winLevel(t, 1);
            analyticsSourcesForCoinLevel();
            // Start reason 3 is not listed and reads `start`. The 15 coins that gave a bonus of 0
            // in normal mode count as coin_fruits_bonus in mode 1, which is itself sent as 2.
            s.onLevelCompleted(3, 3, 1);
        },
        {R"(D GAME_LEVEL_COMPLETED {"already_won":false,"balloons":0,"bombs":1,"candies_eaten":1,"coin_fruits_bonus":15,"hard_level":true,"level":7,"mode":2,"powerups":1,"reason":"hint","result":0,"ropes_cut":1,"score":4200,"start_reason":"start","teleports":0} {})"}},
    {"unlisted outcome 7 and an autorestart, challenge mode",
        [](SupervisorTest& t, AnalyticsSupervisor& s) {
            winLevel(t, 2);
            // For mode 2 the mark is set for that mode, where the normal-mode row uses
            // `setLevelCompleted`.
            setLevelModeDone(0, 6, 2, true);
            // Outcome 7 falls back to `won`; start reason 1 is `autorestart`.
            s.onLevelCompleted(7, 1, 0);
        },
        {R"(D GAME_LEVEL_COMPLETED {"already_won":true,"balloons":0,"bombs":1,"candies_eaten":0,"coin_fruits_bonus":0,"hard_level":false,"level":7,"mode":3,"powerups":1,"reason":"won","result":0,"ropes_cut":0,"score":4200,"start_reason":"autorestart","teleports":0} {})"}},
};
INSTANTIATE_TEST_SUITE_P(Levels, AnalyticsReportsTest, ::testing::ValuesIn(kLevelCases), caseName);

const ReportCase kEconomyCases[] = {
    {"energy by time is not reported; coins and ad refills are, as shares of the pool",
        [](SupervisorTest&, AnalyticsSupervisor& s) {
            // The reason is the third argument: 2 and -1 send nothing, 0 is coins and 1 is ad. The
            // amount is the energy added over the size of the pool: 5 / 25 is 0.20 and 2 / 3 is
            // 0.67.
            s.onEnergyAdded(5, 25, 2);
            s.onEnergyAdded(5, 25, -1);
            s.onEnergyAdded(5, 25, 0);
            s.onEnergyAdded(2, 3, 1);
        },
        {R"(D ENERGY_ENERGY_RESTORED {"amount":"0.20","reason":"coins"} {})",
            R"(D ENERGY_ENERGY_RESTORED {"amount":"0.67","reason":"ad"} {})"}},
    {"social connection from the map's popup",
        [](SupervisorTest&, AnalyticsSupervisor& s) { s.onFacebookConnected("connect_popup"); },
        {R"(D SOCIAL_FACEBOOK_CONNECTED {"from":"connect_popup"} {})"}},
    {"coins bought, and an unlisted gain reason",
        [](SupervisorTest& t, AnalyticsSupervisor&) {
            // The fields are amount, reason, then 1 for paid or 0 for free. Reason 19 is outside
            // the list and reads `purchase` although the coins are free; 18 is still listed, as
            // `tier2_gift`.
            t.post(Events::CoinsGained{500, 0, 1});
            t.post(Events::CoinsGained{10, 19, 0});
            t.post(Events::CoinsGained{3, 18, 0});
        },
        {R"(D CURRENCY_HARD_GAINED {"reason":"purchase","type":"paid","value":500} {})",
            R"(D CURRENCY_HARD_GAINED {"reason":"purchase","type":"free","value":10} {})",
            R"(D CURRENCY_HARD_GAINED {"reason":"tier2_gift","type":"free","value":3} {})"}},
    {"a hat paid with free coins first, then paid ones, through the wallet",
        [](SupervisorTest&, AnalyticsSupervisor&) {
            // Free coins are spent before paid ones, and each sort gets its own report: of the
            // price of 100, 30 are free and the other 70 paid.
            addCoins(30, 2, 0);
            addCoins(100, 0, 1);
            spendCoins(100, 3);
        },
        {R"(D CURRENCY_HARD_GAINED {"reason":"level_bonus","type":"free","value":30} {})",
            R"(D CURRENCY_HARD_GAINED {"reason":"purchase","type":"paid","value":100} {})",
            R"(D CURRENCY_HARD_SPENT {"reason":"hat","type":"free","value":30} {})",
            R"(D CURRENCY_HARD_SPENT {"reason":"hat","type":"paid","value":70} {})"}},
    {"spend items 0 and 10 restore energy",
        [](SupervisorTest& t, AnalyticsSupervisor&) {
            // Item 10 lies outside the list and falls back to the text of item 0, so the two
            // reports are equal.
            t.post(Events::CoinsSpent{20, 0, 1});
            t.post(Events::CoinsSpent{20, 10, 1});
        },
        {R"(D CURRENCY_HARD_SPENT {"reason":"restore_energy","type":"paid","value":20} {})",
            R"(D CURRENCY_HARD_SPENT {"reason":"restore_energy","type":"paid","value":20} {})"}},
    {"a refused purchase reports the full price as a number",
        [](SupervisorTest&, AnalyticsSupervisor&) { EXPECT_FALSE(spendCoins(150, 1)); },
        {R"(D CURRENCY_HARD_LACK {"reason":"main_gates","value":150} {})"}},
    {"booster gains by type, with the gain-reason names",
        [](SupervisorTest&, AnalyticsSupervisor& s) {
            // The arguments are type, amount and reason. Type 0 has a text of its own, `unknown`,
            // whereas 9 and -1 fall back to `candy_rain`.
            s.onBoostersGained(1, 3, 11);
            s.onBoostersGained(0, 1, 0);
            s.onBoostersGained(9, 2, 7);
            s.onBoostersGained(-1, 2, 7);
        },
        {R"(D BOOSTERS_HARD_GAINED {"reason":"spinner","type":"candy_rain","value":3} {})",
            R"(D BOOSTERS_HARD_GAINED {"reason":"purchase","type":"unknown","value":1} {})",
            R"(D BOOSTERS_HARD_GAINED {"reason":"achievement","type":"candy_rain","value":2} {})",
            R"(D BOOSTERS_HARD_GAINED {"reason":"achievement","type":"candy_rain","value":2} {})"}},
    {"booster spent and lacking carry the same parameters; mode 2 is 3, mode 7 unknown",
        [](SupervisorTest&, AnalyticsSupervisor& s) {
            // The pair is pack and level index: {0, 2} is sent as level 3, without the pack. Mode
            // 2 is sent as 3, and 7 has no text and becomes `unknown`. The level is text here,
            // while the ad reports send it as a number.
            s.onBoostersSpent(5, {0, 2}, 2);
            s.onBoostersLack(5, {0, 2}, 2);
            s.onBoostersSpent(4, {0, 2}, 7);
        },
        {R"(D BOOSTERS_HARD_SPENT {"level":"3","mode":"3","type":"bombs","value":1} {})",
            R"(D BOOSTERS_HARD_LACK {"level":"3","mode":"3","type":"bombs","value":1} {})",
            R"(D BOOSTERS_HARD_SPENT {"level":"3","mode":"unknown","type":"teleports","value":1} {})"}},
    {"purchases: the default price without its sign, kinds, promotion state",
        [](SupervisorTest&, AnalyticsSupervisor& s) {
            mok2::analytics::AnalyticsSources& sources = mok2::analytics::analyticsSources();
            // The sign is cut off and the rest written with two decimals, so $4.5 becomes 4.50;
            // `gone` has no price and is sent as 0.00.
            sources.defaultPriceText = [](const std::string& id) {
                return id == "coins_pack_2" ? std::string("$2.99") : id == "bundle" ? std::string("$4.5") : std::string();
            };
            // State 1 gives featured_iap true, state 2 gives false.
            sources.storePromotionState = [](const std::string& id) { return id == "coins_pack_2" ? 1 : 2; };
            s.onInAppPurchaseContentProvided("coins_pack_2", 0);
            s.onInAppPurchaseContentProvided("bundle", 1);
            // Kind 3 is not in the product list; the purchase is still reported, with the type
            // `unknown`.
            s.onInAppPurchaseContentProvided("gone", 3);
        },
        {R"(D SHOP_PURCHASE_ADDED {"featured_iap":true,"pack_id":"coins_pack_2","price":"2.99","type":"coins"} {})",
            R"(D SHOP_PURCHASE_ADDED {"featured_iap":false,"pack_id":"bundle","price":"4.50","type":"bundle"} {})",
            R"(D SHOP_PURCHASE_ADDED {"featured_iap":false,"pack_id":"gone","price":"0.00","type":"unknown"} {})"}},
};
INSTANTIATE_TEST_SUITE_P(Economy, AnalyticsReportsTest, ::testing::ValuesIn(kEconomyCases), caseName);

// The place decides the consumer as well as the type: place 8, the hat, goes with the ordinary
// reports, and the other places used here go to Sponsorship. The banner id is sent as text.
const ReportCase kSponsorshipCases[] = {
    {"shop banner shown goes to Sponsorship only, its id as text",
        [](SupervisorTest&, AnalyticsSupervisor& s) { s.onSponsorshipShown(2, 17); },
        {R"(S SPONSORSHIP_OBJECT_SHOWN {"banner_id":"17","type":"shop_banner"} {})"}},
    {"places 0, 9 and -1 are the daily gift's banner; a negative id keeps its sign",
        [](SupervisorTest&, AnalyticsSupervisor& s) {
            // Place 0 is the daily gift's banner itself; 9 and -1 lie outside the table and fall
            // back to it.
            s.onSponsorshipPressed(0, 1);
            s.onSponsorshipPressed(9, 1);
            s.onSponsorshipPressed(-1, -3);
        },
        {R"(S SPONSORSHIP_OBJECT_PRESSED {"banner_id":"1","type":"daily_gift_banner"} {})",
            R"(S SPONSORSHIP_OBJECT_PRESSED {"banner_id":"1","type":"daily_gift_banner"} {})",
            R"(S SPONSORSHIP_OBJECT_PRESSED {"banner_id":"-3","type":"daily_gift_banner"} {})"}},
    {"places 1 and 7",
        [](SupervisorTest&, AnalyticsSupervisor& s) {
            s.onSponsorshipShown(1, 4);
            s.onSponsorshipShown(7, 4);
        },
        {R"(S SPONSORSHIP_OBJECT_SHOWN {"banner_id":"4","type":"daily_gift_reward"} {})",
            R"(S SPONSORSHIP_OBJECT_SHOWN {"banner_id":"4","type":"hero_map"} {})"}},
    {"place 8 goes with the ordinary reports",
        [](SupervisorTest&, AnalyticsSupervisor& s) { s.onSponsorshipPressed(8, 4); },
        {R"(D SPONSORSHIP_OBJECT_PRESSED {"banner_id":"4","type":"hat"} {})"}},
    {"hats without a sponsorship with hat images send nothing",
        [](SupervisorTest&, AnalyticsSupervisor& s) {
            // There are two ways to have no hat banner: no source set by the row, then a source
            // that returns an empty optional. Neither sends a report.
            s.onHatShown();
            mok2::analytics::analyticsSources().sponsoredHatBannerId = [] { return std::optional<int32_t>(); };
            s.onHatShown();
        },
        {}},
    {"each hat shown during a sponsorship with hat images is one impression",
        [](SupervisorTest&, AnalyticsSupervisor& s) {
            mok2::analytics::analyticsSources().sponsoredHatBannerId = [] { return std::optional<int32_t>(31); };
            // Nothing is held back as a repeat: two showings give two equal lines.
            s.onHatShown();
            s.onHatShown();
        },
        {R"(D SPONSORSHIP_OBJECT_SHOWN {"banner_id":"31","type":"hat"} {})",
            R"(D SPONSORSHIP_OBJECT_SHOWN {"banner_id":"31","type":"hat"} {})"}},
    {"restored progress, every time",
        [](SupervisorTest&, AnalyticsSupervisor& s) {
            s.onProgressRestored();
            s.onProgressRestored();
        },
        {"D LAUNCH_PROGRESS_RESTORED {} {}", "D LAUNCH_PROGRESS_RESTORED {} {}"}},
};
INSTANTIATE_TEST_SUITE_P(Sponsorship, AnalyticsReportsTest, ::testing::ValuesIn(kSponsorshipCases), caseName);

TEST_F(SupervisorTest, AHatImpressionReachesEveryListenerOfSponsorshipImpressions)
{
    mok2::analytics::analyticsSources().sponsoredHatBannerId = [] { return std::optional<int32_t>(31); };
    // Declared before the subscription, so the vector that the callback writes to is destroyed
    // after it.
    std::vector<std::pair<int32_t, int32_t>> heard;
    NX3::Subscription listener = NX3::getEventBus(services)->subscribeVoid<Events::Sponsorship::Shown>(
        [&heard](const Events::Sponsorship::Shown& e) { heard.emplace_back(e.place, e.bannerId); });
    // The hat event comes back on the bus as a sponsorship impression, place 8 with banner 31. The
    // listener above hears it although it never subscribed to hats, and the report still goes out
    // once.
    post(mok2::hats::events::Shown{});
    EXPECT_EQ(heard, (std::vector<std::pair<int32_t, int32_t>>{{8, 31}}));
    EXPECT_EQ(delivered(), (std::vector<std::string>{R"(D SPONSORSHIP_OBJECT_SHOWN {"banner_id":"31","type":"hat"} {})"}));
}


// Serves both ad events, which have these fields in common. They are set by name, so the result
// does not depend on the order in which the events declare them.
template <typename E>
E adEvent(int32_t type, int32_t location, int32_t reason, int32_t bannerKind, std::string bannerId = {})
{
    E event;
    event.type = type;
    event.location = location;
    event.reason = reason;
    event.bannerKind = bannerKind;
    event.bannerId = std::move(bannerId);
    return event;
}

// The events their owners post reach the reports through the bus alone.
const ReportCase kPostedCases[] = {
    {"an ad-network banner seen; its press is the network's",
        [](SupervisorTest& t, AnalyticsSupervisor&) {
            t.post(adEvent<Events::AdsAdWatched>(0, 1, 0, 0));
            t.post(adEvent<Events::AdsAdPressed>(0, 1, 0, 0));
        },
        {R"(D ADS_AD_WATCHED {"location":"mmenu","reason":"autoad","type":"banner"} {})"}},
    {"a context built from four values is another promotion: nothing",
        [](SupervisorTest& t, AnalyticsSupervisor&) { t.post(Events::AdsAdWatched{}); }, {}},
    {"a sponsorship banner pressed, its id kept",
        [](SupervisorTest& t, AnalyticsSupervisor&) { t.post(adEvent<Events::AdsAdPressed>(6, 3, 0, 2, "5")); },
        {R"(S SPONSORSHIP_OBJECT_PRESSED {"banner_id":"5","type":"custom"} {})"}},
    {"a started level counts and gives the ads their pack and level",
        [](SupervisorTest& t, AnalyticsSupervisor& s) {
            setLastPlayedPackAndLevel({1, 4});
            // Posted with default contents: the ad report below takes pack 1 and level 5 from the
            // stored last played level, set one line earlier.
            t.post(Events::Game::LevelStarted{});
            t.post(adEvent<Events::AdsAdPressed>(3, 0, 0, 1, "77"));
            EXPECT_EQ(s.levelsStartedInSession.get(), 1);
            EXPECT_EQ(s.levelsStartedTotal.get(), 1);
        },
        {R"(D ADS_AD_PRESSED {"banner_id":"77","level":5,"location":"none","pack":1,"reason":"autoad","type":"interstitial"} {})"}},
    {"the level screen's end of a level, read from the game state; a start drops the last level's win",
        [](SupervisorTest& t, AnalyticsSupervisor&) {
            winLevel(t, 0);
            playLevel(t, 0);
            // Outcome 1, start reason 2 and 4 ropes read lost, restart and 4. The score is 0 and
            // not the 4200 of the win, which the second start dropped, and bombs is 1 and not 2
            // because `playLevel` cleared the counters.
            t.post(Events::Game::LevelCompleted{1, 2, 4});
        },
        {R"(D GAME_LEVEL_COMPLETED {"already_won":false,"balloons":0,"bombs":1,"candies_eaten":0,"coin_fruits_bonus":0,"hard_level":false,"level":7,"mode":1,"powerups":1,"reason":"lost","result":0,"ropes_cut":4,"score":0,"start_reason":"restart","teleports":0} {})"}},
    {"energy for coins, and by time (not reported)",
        [](SupervisorTest& t, AnalyticsSupervisor&) {
            t.post(mok2::events::EnergyAdded{5, 25, 0});
            t.post(mok2::events::EnergyAdded{5, 25, 2});
        },
        {R"(D ENERGY_ENERGY_RESTORED {"amount":"0.20","reason":"coins"} {})"}},
    {"boosters gained, spent and lacking",
        [](SupervisorTest& t, AnalyticsSupervisor&) {
            t.post(Events::BoostersGained{1, 3, 11});
            // The event has pack and level index as separate fields, 0 and 2, followed by the
            // mode; the reports equal those of the direct handler calls.
            t.post(Events::BoostersSpent{5, 0, 2, 2});
            t.post(Events::BoostersLack{5, 0, 2, 2});
        },
        {R"(D BOOSTERS_HARD_GAINED {"reason":"spinner","type":"candy_rain","value":3} {})",
            R"(D BOOSTERS_HARD_SPENT {"level":"3","mode":"3","type":"bombs","value":1} {})",
            R"(D BOOSTERS_HARD_LACK {"level":"3","mode":"3","type":"bombs","value":1} {})"}},
    {"a booster spent in a challenge carries the level's mode",
        [](SupervisorTest& t, AnalyticsSupervisor&) {
            playLevel(t, 2);
            // Spending through the helper is enough for the report, as the row posts no
            // BoostersSpent itself. Level 7 and mode 3 come from what `playLevel` set up, index 6
            // in mode 2. The power-ups used there leave no report of their own.
            PurchaseHelper::spendAmount(PurchaseHelper::makeItemId("bombs"), 1);
        },
        {R"(D BOOSTERS_HARD_SPENT {"level":"7","mode":"3","type":"bombs","value":1} {})"}},
    {"a purchase's contents granted",
        [](SupervisorTest& t, AnalyticsSupervisor&) {
            mok2::analytics::analyticsSources().defaultPriceText = [](const std::string&) { return std::string("$2.99"); };
            t.post(Events::InAppPurchaseContentProvided{"coins_pack_2", 0});
        },
        {R"(D SHOP_PURCHASE_ADDED {"featured_iap":false,"pack_id":"coins_pack_2","price":"2.99","type":"coins"} {})"}},
    {"a restore's product reported as a restore, never as a purchase",
        [](SupervisorTest& t, AnalyticsSupervisor&) {
            mok2::analytics::analyticsSources().defaultPriceText = [](const std::string&) { return std::string("$4.99"); };
            // The third field marks a restore. The report then has another name and carries
            // neither featured_iap nor the price set above.
            t.post(Events::InAppPurchaseContentProvided{"bundle", 1, true});
        },
        {R"(D SHOP_PURCHASE_RESTORED {"pack_id":"bundle","type":"bundle"} {})"}},
    {"sponsorship art shown and pressed at the store, the mission panel and the daily gift",
        [](SupervisorTest& t, AnalyticsSupervisor&) {
            // A view and a press differ in the event name alone. Place 2 is `shop_banner`, 3
            // `shop_gift`, 4 `mission_banner` and 0 `daily_gift_banner`.
            t.post(Events::Sponsorship::Shown{2, 17});
            t.post(Events::Sponsorship::Pressed{3, 17});
            t.post(Events::Sponsorship::Shown{4, 9});
            t.post(Events::Sponsorship::Pressed{0, 9});
        },
        {R"(S SPONSORSHIP_OBJECT_SHOWN {"banner_id":"17","type":"shop_banner"} {})",
            R"(S SPONSORSHIP_OBJECT_PRESSED {"banner_id":"17","type":"shop_gift"} {})",
            R"(S SPONSORSHIP_OBJECT_SHOWN {"banner_id":"9","type":"mission_banner"} {})",
            R"(S SPONSORSHIP_OBJECT_PRESSED {"banner_id":"9","type":"daily_gift_banner"} {})"}},
    {"a hat shown: nothing without the sponsorship's hat images, an impression with them",
        [](SupervisorTest& t, AnalyticsSupervisor&) {
            // Posted while the row has set no banner source, so it sends nothing; the one expected
            // line comes from the second event.
            t.post(mok2::hats::events::Shown{});
            mok2::analytics::analyticsSources().sponsoredHatBannerId = [] { return std::optional<int32_t>(31); };
            t.post(mok2::hats::events::Shown{});
        },
        {R"(D SPONSORSHIP_OBJECT_SHOWN {"banner_id":"31","type":"hat"} {})"}},
    {"progress restored from the cloud",
        [](SupervisorTest& t, AnalyticsSupervisor&) { t.post(mok2::cloud::events::ProgressRestored{}); },
        {"D LAUNCH_PROGRESS_RESTORED {} {}"}},
};
INSTANTIATE_TEST_SUITE_P(Posted, AnalyticsReportsTest, ::testing::ValuesIn(kPostedCases), caseName);

// The handlers of different events keep their own subscriber lists, so the order init subscribes them in shows
// nowhere: all the cases above in one run give each case's reports, each once, as when run alone (the delayed
// manager's queues decide the order between kinds), and a supervisor that was made but never initialised hears
// nothing.
TEST_F(SupervisorTest, ReportsDoNotDependOnTheSubscriptionOrder)
{
    // Lives through the whole run: if its constructor subscribed to the bus, reports would come
    // twice and the lists would differ in length.
    AnalyticsSupervisor silent(services);
    Lines expected;
    // The rows share one fixture here, so stored values, sources and counters carry over and their
    // order matters: the banner view without pack and level, and the check for exactly one started
    // level, have to come before the rows that use `playLevel`.
    for (const ReportCase& c : kPostedCases) {
        c.act(*this, *supervisor);
        expected.insert(expected.end(), c.delivered.begin(), c.delivered.end());
    }
    Lines seen = delivered();
    // Sorting drops the order between the lines but keeps repeats, so a report that is missing or
    // sent twice still fails the comparison.
    std::sort(seen.begin(), seen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
}

} // namespace
